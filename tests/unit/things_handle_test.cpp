// TURN, PUSH, PULL, PLAY, CHANGE_LOCATIONS, the special exit and the magic word.
#include "actions/handle.h"

#include "actions/look.h"
#include "actions/thing_words.h"
#include "support/fixture.h"
#include "things_world.h"

namespace zelt::test {
namespace {

// The button has all four handling flags. It is also wearable, so it can be moved to kWorn. It is
// the hall's special key, with the yard as the special exit. The yard starts as visited so that a
// test can see a special move clear that flag.
struct HandleTest : ThingsWorld {
  int button = Thing("BUTTON", hall, "RED");
  HandleTest() {
    N(button).Pushable = N(button).Pullable = N(button).Turnable = N(button).Playable = true;
    N(button).Wearable = true;
    RoomRecord& h = *w.Room(hall);
    h.SpecialKey = static_cast<GameInt>(button);
    h.SpecialExit = static_cast<GameInt>(yard);
    w.Room(yard)->Visited = true;
  }
};

// Each handling verb, used on the key noun while the matching flag is set, moves the player to the
// yard without printing anything and clears the yard's Visited flag. A creature that follows goes
// along, and one that does not stays behind.
TEST_F(HandleTest, EveryHandlingVerbTakesTheSpecialExitWithItsFlag) {
  void (*const verbs[])(Game&) = {TurnThing, PushThing, PullThing, PlayThing, ChangeLocations};
  int dog = AddCreature(w, "DOG", hall);
  C(dog).Follows = true;
  int cat = AddCreature(w, "CAT", hall);
  for (auto verb : verbs) {
    // Player, dog and the yard's flag are reset before each verb, since the previous verb moved
    // them.
    w.CurrentRoom = static_cast<GameInt>(hall);
    MoveThing(w, dog, hall);
    w.Room(yard)->Visited = true;
    EXPECT_EQ(Do(verb, "VERB", "BUTTON"), "");
    EXPECT_EQ(w.CurrentRoom, yard);
    EXPECT_FALSE(w.Room(yard)->Visited);
    EXPECT_EQ(C(dog).Location, yard);
    EXPECT_EQ(C(cat).Location, hall);
  }
}

// With the flag off, the reply is "resists". A worn key gets "ignores" and no move, and so does
// CHANGE_LOCATIONS, which reuses the typed word. Carrying the key is enough for the move.
TEST_F(HandleTest, NoSpecialExitWithoutTheFlagOrWhenTheKeyIsWorn) {
  N(button).Pushable = false;
  EXPECT_EQ(Do(PushThing, "PUSH", "BUTTON"), "The button cleverly resists your touch.\n");
  N(button).Pushable = true;
  MoveThing(w, button, kWorn);
  EXPECT_EQ(Do(PushThing, "PUSH", "BUTTON"), "The button cleverly ignores your touch.\n");
  EXPECT_EQ(Do(ChangeLocations, "CHANGE_LOCATIONS", "BUTTON", "", "", "rub"),
            "You rub the button for a while. Nothing significant happens.\n");
  EXPECT_EQ(w.CurrentRoom, hall);
  MoveThing(w, button, kPlayer);  // carried counts
  Do(PullThing, "PULL", "BUTTON");
  EXPECT_EQ(w.CurrentRoom, yard);
}

// The loop tries a series of SpecialExit values, and for each one the push gives the ignore reply
// and the player stays in the hall. The magic word, tried with the special key cleared, also
// refuses. The typed word is trimmed and upper-cased in the reply.
TEST_F(HandleTest, ASpecialExitThatNamesNoRoomIsNoExit) {
  for (GameInt bad : {GameInt{1}, GameInt{200}, GameInt{1000}, GameInt{-5}, GameInt{150}}) {
    w.Room(hall)->SpecialExit = bad;
    EXPECT_EQ(Do(PushThing, "PUSH", "BUTTON"), "The button cleverly ignores your touch.\n") << bad;
    w.Room(hall)->SpecialKey = 0;
    EXPECT_EQ(Do(MagicWord, "MAGIC_WORD", "", "", "", " plugh "),
              "\"PLUGH\" is a great word, but it doesn't seems to have any effect here.\n");
    // The special key is restored so the next value is tried with the push able to reach the exit
    // test.
    w.Room(hall)->SpecialKey = static_cast<GameInt>(button);
    EXPECT_EQ(w.CurrentRoom, hall);
  }
}

// The magic word is refused while the room has a special key, and TypedVerb is stored upper-cased.
// With the key cleared it takes the special exit silently. From the yard, which has no exit set up
// here, it is refused again.
TEST_F(HandleTest, MagicWordOnlyWhereNoKeyNounRules) {
  EXPECT_EQ(Do(MagicWord, "MAGIC_WORD", "", "", "", "xyzzy"),
            "\"XYZZY\" is a great word, but it doesn't seems to have any effect here.\n");
  EXPECT_EQ(g.sentence.TypedVerb, "XYZZY");
  EXPECT_EQ(w.CurrentRoom, hall);
  w.Room(hall)->SpecialKey = 0;
  EXPECT_EQ(Do(MagicWord, "MAGIC_WORD", "", "", "", "xyzzy"), "");
  EXPECT_EQ(w.CurrentRoom, yard);
  EXPECT_EQ(Do(MagicWord, "MAGIC_WORD", "", "", "", "xyzzy"),
            "\"XYZZY\" is a great word, but it doesn't seems to have any effect here.\n");
}

// With no action texts on the nouns, each reply is picked by the noun's flag, or by the noun being
// a creature. A plural noun switches to "them". Missing nouns are reported. ALL, as either noun or
// object, is refused.
TEST_F(HandleTest, RepliesWithoutTexts) {
  int rope = Thing("ROPES", hall);
  N(rope).Pullable = N(rope).Plural = true;
  Thing("ROCK", hall);
  int wheel = Thing("WHEEL", hall);
  N(wheel).Turnable = true;
  Thing("BELL", yard);
  int troll = AddCreature(w, "TROLL", hall);
  EXPECT_EQ(Do(PullThing, "PULL", "ROPES"), "Pulling the ropes doesn't seem to affect them any.\n");
  EXPECT_EQ(Do(PullThing, "PULL", "ROCK"), "Pulling on the rock doesn't seem to work.\n");
  EXPECT_EQ(Do(PullThing, "PULL", "TROLL"), "Pulling the troll doesn't seem possible.\n");
  EXPECT_EQ(Do(TurnThing, "TURN", "ROCK"), "You can't seem to turn the rock.\n");
  EXPECT_EQ(Do(TurnThing, "TURN", "WHEEL"), "Turning the wheel doesn't seem to accomplish anything.\n");
  EXPECT_EQ(Do(TurnThing, "TURN", "TROLL"), "I don't know how to turn the troll\n");
  // An empty noun word falls back to the object word, and PLAY SONG ON ROCK acts on the rock in
  // the same way.
  EXPECT_EQ(Do(TurnThing, "TURN", "", "", "WHEEL"), "Turning the wheel doesn't seem to accomplish anything.\n");
  EXPECT_EQ(Do(PlayThing, "PLAY", "ROCK"), "You play with the rock for a while. Nothing significant happens.\n");
  EXPECT_EQ(Do(PlayThing, "PLAY", "TROLL"), "Playing with the troll doesn't make much sense!\n");
  EXPECT_EQ(Do(PlayThing, "PLAY", "SONG", "ON", "ROCK"),
            "You play with the rock for a while. Nothing significant happens.\n");
  EXPECT_EQ(Do(ChangeLocations, "CHANGE_LOCATIONS", "TROLL", "", "", "rub"),
            "To \"rub\" the troll doesn't make much sense!\n");
  EXPECT_EQ(Do(PushThing, "PUSH", "BELL"), "I see no bell here.\n");
  EXPECT_EQ(Do(PlayThing, "PLAY", "HARP"), "I see no harp here.\n");
  for (auto verb : {TurnThing, PushThing, PullThing}) {
    EXPECT_EQ(Do(verb, "VERB", "ALL"), "Not everything at once - one at a time!\n");
    EXPECT_EQ(Do(verb, "VERB", "ROCK", "WITH", "ALL"), "Not everything at once - one at a time!\n");
  }
  EXPECT_EQ(Do(PlayThing, "PLAY", "ALL"), "Not everything at once - one at a time!\n");
  EXPECT_EQ(Do(ChangeLocations, "CHANGE_LOCATIONS", "ALL"), "Not everything at once - one at a time!\n");
  EXPECT_EQ(C(troll).Location, hall);
  EXPECT_EQ(w.CurrentRoom, hall);
}

// The gender picks the pronoun: 0 is "it", 1 "her", 2 "him". An unlisted gender such as 7 takes
// the friendly neuter reply. Hostile chooses between the unfriendly and friendly wording.
TEST_F(HandleTest, PushingACreatureByGenderAndMood) {
  struct Case {
    int gender;
    bool hostile;
    std::string reply;
  };
  const Case cases[] = {
      {0, true, "The beast growls and snaps at your hand as you reach toward it.\n"},
      {0, false, "The beast makes a pleasant sound as you pat it gently on the head.\n"},
      {1, true, "The beast scowls and pushes your hand away as you reach toward her.\n"},
      {2, false, "The beast smiles as your hand touches him.\n"},
      {7, false, "The beast makes a pleasant sound as you pat it gently on the head.\n"},
  };
  int beast = AddCreature(w, "BEAST", hall);
  for (const Case& c : cases) {
    C(beast).Gender = static_cast<std::uint8_t>(c.gender);
    C(beast).Hostile = c.hostile;
    EXPECT_EQ(Do(PushThing, "PUSH", "BEAST"), c.reply) << c.gender;
  }
}

// For a light source that is not Turnable, TURN with ON switches it on and TURN without ON
// switches it off, each with an "already" reply. Once Turnable is set, the plain turning reply
// wins and the lamp stays off.
TEST_F(HandleTest, TurningALightSourceSwitchesIt) {
  int lamp = Thing("LAMP", hall, "BRASS");
  N(lamp).LightSource = true;
  EXPECT_EQ(Do(TurnThing, "TURN", "LAMP", "ON", "LAMP"), "The lamp is now on!\n");
  EXPECT_TRUE(N(lamp).IsOn);
  EXPECT_EQ(Do(TurnThing, "TURN", "LAMP", "ON", "LAMP"), "The lamp is already on!\n");
  EXPECT_EQ(Do(TurnThing, "TURN", "LAMP"), "The lamp is now off!\n");
  EXPECT_EQ(Do(TurnThing, "TURN", "LAMP", "OFF"), "The lamp is not even on!\n");
  N(lamp).Turnable = true;
  EXPECT_EQ(Do(TurnThing, "TURN", "LAMP", "ON", "LAMP"), "Turning the lamp doesn't seem to accomplish anything.\n");
  EXPECT_FALSE(N(lamp).IsOn);
}

// A packed game, for the handling texts and the arrival after a special move.
TEST(HandleTexts, ActionTextsAndTheSpecialArrival) {
  // The packed noun texts replace the default replies, each followed by a blank line. The vault's
  // special lines are printed when the player arrives there by the special exit, before its
  // description.
  const nlohmann::json source = nlohmann::json::parse(R"({
    "start": "hall",
    "rooms": [
      {"id": "hall", "name": "Hall", "description": ["A hall."], "special_key": "lever", "special_exit": "vault"},
      {"id": "vault", "name": "Vault", "description": ["A vault."], "special": ["The wall slides aside.", "Dust settles."]}
    ],
    "nouns": [
      {"id": "lever", "name": "LEVER", "short": "A lever.", "location": "hall", "pullable": true},
      {"id": "drum", "name": "DRUM", "short": "A drum.", "location": "hall", "pushable": true, "playable": true,
       "turnable": true, "push": ["Boom."], "play": ["Ba-dum."], "turn": ["It rolls."]}
    ]
  })");
  TestGame tg;
  LoadFixture(tg, PackFixture(source));
  Game& g = tg.game;
  World& w = g.world;
  w.CurrentRoom = w.StartRoom;
  w.LastDescribedRoom = w.StartRoom;
  w.VerboseMode = false;
  // The verb functions read only these sentence fields, so the lambda sets them directly, without
  // parsing. NounNumber is reset so each verb resolves the noun word afresh.
  auto say = [&](std::string_view verb, std::string_view noun) {
    g.sentence.VerbWord = verb;
    g.sentence.NounWord = noun;
    g.sentence.NounNumber = 0;
    g.sentence.TypedVerb = Lowered(verb);
  };
  say("PUSH", "DRUM");
  PushThing(g);
  say("PLAY", "DRUM");
  PlayThing(g);
  say("TURN", "DRUM");
  TurnThing(g);
  EXPECT_EQ(tg.Output(), "Boom.\n\nBa-dum.\n\nIt rolls.\n\n");
  // The vault's number is read back through SpecialExit because packing turns the string ids into
  // numbers.
  const int vault = w.Room(w.StartRoom)->SpecialExit;
  w.Room(vault)->Visited = true;
  say("PULL", "LEVER");
  PullThing(g);
  DescribeRoom(g);
  // Output holds only the text printed since the previous call, so the three drum replies do not
  // appear here.
  EXPECT_EQ(tg.Output(), "The wall slides aside.\nDust settles.\nA vault.\n");
  EXPECT_EQ(w.CurrentRoom, vault);
}

}  // namespace
}  // namespace zelt::test
