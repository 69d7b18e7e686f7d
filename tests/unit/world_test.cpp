// The score rule, and where things effectively are: containers, worn things, creatures, counters, listings.
#include <algorithm>

#include <gtest/gtest.h>

#include "support/fixture.h"
#include "support/test_game.h"
#include "world/queries.h"
#include "world/texts.h"

namespace zelt {
namespace {

using test::AddCreature;
using test::AddNoun;
using test::AddRoom;
using test::RecountPlaces;
using test::TestGame;

// Each test starts with two rooms, Hall and Vault, and the player in the hall.
struct WorldTest : ::testing::Test {
  void SetUp() override {
    hall = AddRoom(w(), "Hall");
    vault = AddRoom(w(), "Vault");
    w().CurrentRoom = static_cast<GameInt>(hall);
  }
  World& w() { return tg.world(); }
  // Counters are recounted after each added noun because listings and scoring read those counters,
  // not the locations themselves.
  int Noun(const char* name, int location, int points = 0) {
    int n = AddNoun(w(), name, location);
    w().Noun(n)->Points = static_cast<GameInt>(points);
    RecountPlaces(w());
    return n;
  }
  TestGame tg;
  int hall = 0;
  int vault = 0;
};

// The score adds the points of visited rooms, the bonus, and things at hand: carried, worn, in the
// current room, or creatures there. Here that is 3 + 7 + 10 + 20 + 40 + 200 = 280. The vault's 100
// is left out because the vault was not visited.
TEST_F(WorldTest, ScoreCountsVisitedRoomsBonusAndThingsAtHand) {
  w().Room(hall)->Points = 3;
  w().Room(vault)->Points = 100;
  w().Room(hall)->Visited = true;
  w().BonusScore = 7;
  Noun("RING", kPlayer, 10);
  Noun("HAT", kWorn, 20);
  Noun("CUP", hall, 40);
  Noun("BONE", vault, 80);  // neither at hand nor in the treasure room
  int troll = AddCreature(w(), "TROLL", hall);
  w().Creature(troll)->Points = 200;
  int ghost = AddCreature(w(), "GHOST", vault);
  w().Creature(ghost)->Points = 400;
  EXPECT_EQ(w().CurrentScore(), 3 + 7 + 10 + 20 + 40 + 200);
}

// Things effectively in the treasure room score even though the player is elsewhere, and a closed
// box hides what it holds. Once the box is open the gem makes 5 + 50 = 55.
TEST_F(WorldTest, TreasureRoomScoresThingsLookingThroughOpenContainers) {
  w().TreasureRoom = static_cast<GameInt>(vault);
  int box = Noun("BOX", vault);
  Noun("GEM", box, 50);
  Noun("GOLD", vault, 5);
  EXPECT_EQ(w().CurrentScore(), 5);  // the gem is inside the closed box
  w().Noun(box)->IsOpen = true;
  EXPECT_EQ(w().CurrentScore(), 55);
  // Carried in the treasure room, a thing scores once.
  w().CurrentRoom = static_cast<GameInt>(vault);
  EXPECT_EQ(w().CurrentScore(), 55);
  MoveThing(w(), box, kPlayer);
  EXPECT_EQ(w().CurrentScore(), 55);
}

// A treasure room number that is not a room (0, a noun, the player, an unused number or a negative
// one) makes nothing score by place.
TEST_F(WorldTest, ATreasureRoomThatIsNoRoomScoresNothingByPlace) {
  Noun("DUST", 0, 5);  // nowhere
  int box = Noun("BOX", vault);
  Noun("GEM", box, 50);  // effectively in the closed box
  for (int treasure : {0, box, kPlayer, 150, 1000, -3}) {
    w().TreasureRoom = static_cast<GameInt>(treasure);
    EXPECT_EQ(w().CurrentScore(), 0) << "treasure room " << treasure;
  }
  // The player's own place scores through the at-hand rule only: nothing is carried here.
  w().TreasureRoom = static_cast<GameInt>(vault);
  w().Noun(box)->IsOpen = true;
  EXPECT_EQ(w().CurrentScore(), 50);
}

// A room named "none" still counts when visited. Its 30000 points plus the 30000 bonus go past
// 32767, so the score is compared against Wrap16(60000) rather than 60000.
TEST_F(WorldTest, ScoreCountsPlaceholdersAndWrapsIn16Bits) {
  w().Room(hall)->Name = "none";
  w().Room(hall)->Points = 30000;
  w().Room(hall)->Visited = true;
  w().BonusScore = 30000;
  EXPECT_EQ(w().CurrentScore(), Wrap16(60000));
}

// The possible score adds the points of rooms, nouns and creatures whose name is not "none": 1 +
// 10 + 100 = 111, leaving out 2, 20 and 200. A negative MaxScore is ignored, and a positive one
// replaces the sum.
TEST_F(WorldTest, PossibleScoreIsMaxScoreOrTheNamedEntitiesPoints) {
  w().Room(hall)->Points = 1;
  w().Room(vault)->Points = 2;
  w().Room(vault)->Name = "none";
  Noun("RING", 0, 10);
  int none = Noun("THING", 0, 20);
  w().Noun(none)->Name = "none";
  int troll = AddCreature(w(), "TROLL", 0);
  w().Creature(troll)->Points = 100;
  int shade = AddCreature(w(), "none", 0);
  w().Creature(shade)->Points = 200;
  EXPECT_EQ(w().PossibleScore(), 111);
  w().MaxScore = -5;
  EXPECT_EQ(w().PossibleScore(), 111);
  w().MaxScore = 42;
  EXPECT_EQ(w().PossibleScore(), 42);
}

// Inside an open carried box the lamp is at hand. Once the box is closed it is no longer at hand,
// but its outermost holder is still the player, and its weight still counts, so the load stays 4 +
// 3 = 7.
TEST_F(WorldTest, ThingsInAnOpenBoxAreWhereTheBoxIs) {
  int box = Noun("BOX", kPlayer);
  int lamp = Noun("LAMP", box);
  w().Noun(box)->Weight = 4;
  w().Noun(lamp)->Weight = 3;
  w().Noun(box)->IsOpen = true;
  EXPECT_EQ(EffectivePlace(w(), lamp), kPlayer);
  EXPECT_TRUE(IsAtHand(w(), lamp));
  EXPECT_EQ(CarriedWeight(w()), 7);

  w().Noun(box)->IsOpen = false;
  EXPECT_EQ(EffectivePlace(w(), lamp), box);
  EXPECT_FALSE(IsAtHand(w(), lamp));
  EXPECT_EQ(OutermostHolder(w(), lamp), kPlayer);
  EXPECT_EQ(CarriedWeight(w()), 7);
  EXPECT_EQ(LocationOf(w(), lamp), box);
}

// A worn coat and whatever is in it are at hand, but they add nothing to the carried weight or
// size.
TEST_F(WorldTest, WornThingsAreAtHandButNotInTheLoad) {
  int coat = Noun("COAT", kWorn);
  int pocket = Noun("PEBBLE", coat);
  w().Noun(coat)->Weight = 9;
  w().Noun(coat)->Size = 9;
  w().Noun(pocket)->Weight = 1;
  w().Noun(coat)->IsOpen = true;
  EXPECT_EQ(EffectivePlace(w(), coat), kWorn);
  EXPECT_TRUE(IsAtHand(w(), coat));
  EXPECT_EQ(EffectivePlace(w(), pocket), kWorn);
  EXPECT_EQ(OutermostHolder(w(), pocket), kWorn);
  EXPECT_EQ(CarriedWeight(w()), 0);
  EXPECT_EQ(CarriedSize(w()), 0);
}

// A thing held by a creature is effectively with the creature, and its outermost holder is the
// creature's room. A room itself has no location and gives 0.
TEST_F(WorldTest, ThingsHeldByACreatureAreInItsRoom) {
  int troll = AddCreature(w(), "TROLL", vault);
  int club = Noun("CLUB", troll);
  EXPECT_EQ(EffectivePlace(w(), club), troll);
  EXPECT_EQ(OutermostHolder(w(), club), vault);
  EXPECT_EQ(OutermostHolder(w(), troll), vault);
  EXPECT_FALSE(IsAtHand(w(), club));
  EXPECT_EQ(w().Creature(troll)->ThingCount, 1);
  EXPECT_EQ(LocationOf(w(), troll), vault);
  EXPECT_EQ(LocationOf(w(), hall), 0);
}

// Each move takes the thing off its old place's counter and adds it to the new one's: carried,
// box, worn, then room.
TEST_F(WorldTest, MoveThingKeepsThePlaceCounters) {
  int lamp = Noun("LAMP", 0);
  int box = Noun("BOX", hall);
  EXPECT_TRUE(MoveThing(w(), lamp, kPlayer));
  EXPECT_EQ(w().CarriedCount, 1);
  EXPECT_TRUE(MoveThing(w(), lamp, box));
  EXPECT_EQ(w().CarriedCount, 0);
  EXPECT_EQ(w().Noun(box)->ThingCount, 1);
  EXPECT_TRUE(MoveThing(w(), lamp, kWorn));
  EXPECT_EQ(w().WornCount, 1);
  EXPECT_EQ(w().Noun(box)->ThingCount, 0);
  EXPECT_TRUE(MoveThing(w(), lamp, 0));
  EXPECT_EQ(w().WornCount, 0);
  EXPECT_EQ(w().Room(hall)->ThingCount, 1);

  // Creatures move without touching any counter; numbers of nothing are refused.
  int troll = AddCreature(w(), "TROLL", hall);
  EXPECT_TRUE(MoveThing(w(), troll, vault));
  EXPECT_EQ(w().Creature(troll)->Location, vault);
  EXPECT_EQ(w().Room(hall)->ThingCount, 1);
  EXPECT_EQ(w().Room(vault)->ThingCount, 0);
  // Refused numbers: nothing, the player, a room, numbers with no noun or creature, and the worn
  // place. A refusal leaves the counters as they were.
  for (int nothing : {0, kPlayer, hall, 250, 399, kWorn}) EXPECT_FALSE(MoveThing(w(), nothing, hall));
  EXPECT_EQ(w().Room(hall)->ThingCount, 1);
}

// Moving a thing clears its own position and any position that another thing holds relative to it,
// setting each text to "none" and each reference to 0.
TEST_F(WorldTest, MoveThingReleasesPositions) {
  int table = Noun("TABLE", hall);
  int cup = Noun("CUP", hall);
  w().Noun(table)->HasPositioned = true;
  w().Noun(table)->Position = "by the door";
  w().Noun(cup)->PositionedAt = static_cast<GameInt>(table);
  w().Noun(cup)->Position = "on the table";
  MoveThing(w(), table, kPlayer);
  EXPECT_EQ(w().Noun(table)->Position, "none");
  EXPECT_FALSE(w().Noun(table)->HasPositioned);
  EXPECT_EQ(w().Noun(cup)->PositionedAt, 0);
  EXPECT_EQ(w().Noun(cup)->Position, "none");
}

// The listing is depth first. Each level indents two more spaces and names its container in
// parentheses, and a placed thing shows its position. The closed chest hides the map, and the
// ghost whose description holds "invisible" is left out along with what it holds.
TEST_F(WorldTest, ListContentsIndentsOpenContainersDepthFirst) {
  int box = Noun("BOX", hall);
  int bag = Noun("BAG", box);
  Noun("COIN", bag);
  Noun("LAMP", hall);
  int chest = Noun("CHEST", hall);
  Noun("MAP", chest);  // the chest is closed
  int ghost = Noun("GHOST", hall);
  w().Noun(ghost)->ShortDescription = "invisible ghost";
  Noun("SHEET", ghost);
  w().Noun(ghost)->IsOpen = true;
  w().Noun(box)->IsOpen = true;
  w().Noun(bag)->IsOpen = true;
  w().Noun(chest)->Position = "behind the door";
  ListContents(tg.game, hall, 1);
  EXPECT_EQ(tg.Output(),
            "  A BOX. \n"
            "    A BAG. (in the box) \n"
            "      A COIN. (in the bag) \n"
            "  A LAMP. \n"
            "  A CHEST. (behind the door) \n");
  // Each listed line counts towards the page pause, so five lines give five.
  EXPECT_EQ(tg.game.out.LinesSincePause, 5);
}

// AddNoun without a recount leaves the hall's counter at 0, and the listing then shows nothing.
TEST_F(WorldTest, ListContentsTrustsThePlaceCounter) {
  AddNoun(w(), "LAMP", hall);  // located here, but the counter says 0
  ListContents(tg.game, hall, 1);
  EXPECT_EQ(tg.Output(), "");
}

// After the jar goes into the pot that is already in the jar, every query must still end. Neither
// thing is at hand, weighed or scored.
TEST_F(WorldTest, ACycleOfOpenContainersEnds) {
  int a = Noun("JAR", hall);
  int b = Noun("POT", a);
  w().Noun(a)->IsOpen = true;
  w().Noun(b)->IsOpen = true;
  // The jar is put inside the pot, which is inside the jar.
  MoveThing(w(), a, b);
  EXPECT_TRUE(EffectivePlace(w(), a) == a || EffectivePlace(w(), a) == b);
  GameInt holder = OutermostHolder(w(), a);
  EXPECT_NE(holder, kPlayer);
  EXPECT_FALSE(IsAtHand(w(), a));
  EXPECT_EQ(CarriedWeight(w()), 0);
  EXPECT_EQ(w().CurrentScore(), 0);
  // The listing goes round the cycle a bounded number of times, pausing at every full page.
  tg.keys.input = std::string(20, '\n');
  ListContents(tg.game, a, 1);
  std::string listed = tg.Output();
  EXPECT_NE(listed.find("  A POT. \n    A JAR. (in the pot) \n"), std::string::npos);
  EXPECT_LT(std::count(listed.begin(), listed.end(), '\n'), 200);
}

// Only a creature whose description, apart from spaces, is the word alone is hidden. "invisible
// ghost" still shows, and the troll in the other room is not listed.
TEST_F(WorldTest, ListCreaturesHidesOnlyTheWholeWordInvisible) {
  int ghost = AddCreature(w(), "GHOST", hall);
  w().Creature(ghost)->ShortDescription = "invisible ghost";
  int shade = AddCreature(w(), "SHADE", hall);
  w().Creature(shade)->ShortDescription = "  Invisible ";
  AddCreature(w(), "TROLL", vault);
  ListCreatures(tg.game, hall);
  EXPECT_EQ(tg.Output(), "  invisible ghost\n");
}

// A single-space adjective gives an empty text, while the test game's default gives "no_adj".
// Names and adjectives come back in lower case, and a room has no adjective.
TEST_F(WorldTest, NamesAndAdjectivesInLowerCase) {
  int lamp = Noun("LAMP", hall);
  EXPECT_EQ(AdjectiveText(w(), lamp), "no_adj");
  w().Noun(lamp)->Adjective = " ";
  EXPECT_EQ(AdjectiveText(w(), lamp), "");
  w().Noun(lamp)->Adjective = "BRASS";
  EXPECT_EQ(AdjectiveText(w(), lamp), "brass");
  EXPECT_EQ(AdjectiveText(w(), hall), "");
  EXPECT_EQ(NameText(w(), lamp), "lamp");
  EXPECT_EQ(NameText(w(), hall), "hall");
  EXPECT_EQ(NameText(w(), 0), "");
}

// The kind is decided by number and by how many rooms, nouns and creatures exist, so 200 becomes a
// noun only once a noun has been added. Both 1 and 1000 count as the player.
TEST_F(WorldTest, KindsAreDecidedByTheCounts) {
  EXPECT_EQ(w().KindOf(1), Kind::Player);
  EXPECT_EQ(w().KindOf(1000), Kind::Player);
  EXPECT_EQ(w().KindOf(hall), Kind::Room);
  EXPECT_EQ(w().KindOf(vault + 1), Kind::Nothing);
  EXPECT_EQ(w().KindOf(200), Kind::Nothing);  // no nouns yet
  EXPECT_EQ(w().Noun(200), nullptr);
  Noun("LAMP", hall);
  EXPECT_EQ(w().KindOf(200), Kind::Noun);
  EXPECT_EQ(w().KindOf(300), Kind::Nothing);
  EXPECT_EQ(w().Creature(300), nullptr);
  EXPECT_EQ(w().KindOf(0), Kind::Nothing);
  EXPECT_EQ(w().KindOf(-1), Kind::Nothing);
}

// Texts of a packed game: the fallbacks and the contents listing of an open noun.
TEST(WorldTexts, MissingTextsFallBack) {
  nlohmann::json src = nlohmann::json::parse(R"({
    "rooms": [{"id": "hall", "name": "Hall"}],
    "messages": {"2": ["Two."]},
    "nouns": [{"id": "box", "name": "BOX", "short": "A box.", "location": "hall", "is_open": true},
              {"name": "PIN", "short": "A pin.", "location": "box"}],
    "creatures": [{"name": "CAT", "short": "A cat.", "location": "hall"}]
  })");
  TestGame t;
  test::LoadFixture(t, test::PackFixture(src));
  // Message 7 does not exist, so a missing-message line is printed in its place.
  ShowText(t.game, "MESSAGE", 7);
  ShowText(t.game, "MESSAGE", 2);
  // The open box's description is followed by an indented listing of what it holds.
  ShowText(t.game, "NOUN_DESCR", 200);
  ShowText(t.game, "CREATURE_DESCR", 300);
  // Only one room exists, so room 2 falls back, as do room 150 and the unknown kind.
  ShowText(t.game, "ROOM_DESCR", 2);
  ShowText(t.game, "ROOM_DESCR", 150);
  ShowText(t.game, "WHATEVER", 2);
  EXPECT_EQ(t.Output(),
            "MESSAGE 7 is missing from .MSG file!\n"
            "Two.\n"
            "A box.\n"
            "    A pin. (in the box) \n"
            "A cat.\n"
            "Sorry, I can't describe that.\n"
            "Sorry, I can't describe that.\n"
            "Sorry, I can't describe that.\n");
}

}  // namespace
}  // namespace zelt
