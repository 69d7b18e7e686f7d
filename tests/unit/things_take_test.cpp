// GET, WEAR, DROP and REMOVE: the limits of 100, the creature refusals and the ALL forms.
#include "actions/take.h"

#include "things_world.h"

namespace zelt::test {
namespace {

using TakeTest = ThingsWorld;

// Each case puts one anvil alone in the hall with nothing carried, so the reply shows the limits
// for a single thing. A weight and size of 100 are taken, while 101 weight or 101 size is refused,
// each with its own reply. The blank default adjective leaves two spaces after "the".
TEST_F(TakeTest, WeightAndSizeLimitsOfOneThing) {
  struct Case {
    int weight, size;
    std::string reply;
  };
  const Case cases[] = {
      {100, 100, "You are now carrying the  anvil.\n"},
      {101, 1, "Too heavy! You aren't strong enough to carry the anvil.\n"},
      {1, 101, "The anvil is far too bulky to carry.\n"},
  };
  for (const Case& c : cases) {
    int anvil = Thing("ANVIL", hall, " ", c.weight, c.size);
    EXPECT_EQ(Do(GetThing, "GET", "ANVIL"), c.reply) << c.weight << "/" << c.size;
    // Renaming the anvil and moving it to location 0 keeps "ANVIL" from resolving to it in the
    // next case. It also takes its weight and size out of the load, so each case starts with empty
    // hands.
    N(anvil).Name = "GONE";  // out of the way of the next case
    MoveThing(w, anvil, 0);
  }
}

// The sack gives 60 of weight and 10 of size. The stone brings the weight to exactly 100 and is
// taken, while the rock would make 101. Size is checked the same way: the sack's 10 plus the
// quilt's 91 is 101, one over.
TEST_F(TakeTest, LoadLimitsCountWhatIsCarried) {
  Thing("SACK", kPlayer, " ", 60, 10);
  int stone = Thing("STONE", hall, "GREY", 40, 10);
  int rock = Thing("ROCK", hall, " ", 41, 10);
  EXPECT_EQ(Do(GetThing, "GET", "STONE"), "You are now carrying the grey stone.\n");
  EXPECT_EQ(Do(DropThing, "DROP", "STONE"), "You drop the grey stone.\n");
  EXPECT_EQ(Do(GetThing, "GET", "ROCK"),
            "You aren't strong enough to carry your current load \n"
            "plus the rock.\n");
  // A refused take leaves the thing where it lay, and the dropped stone lands in the current room.
  EXPECT_EQ(N(rock).Location, hall);
  EXPECT_EQ(N(stone).Location, hall);

  int quilt = Thing("QUILT", hall, " ", 1, 91);
  EXPECT_EQ(Do(GetThing, "GET", "QUILT"), "Your load would be too bulky to manage if you took the quilt.\n");
  EXPECT_EQ(N(quilt).Location, hall);
  // The counters must still agree with the locations after a take, a drop and two refusals.
  EXPECT_TRUE(CountersMatchLocations(w));
}

TEST_F(TakeTest, ThingInACarriedContainerCountsTwice) {
  int bag = Thing("BAG", kPlayer, " ", 10, 20);
  N(bag).IsOpen = true;
  int gold = Thing("GOLD", bag, " ", 50, 5);
  // Carried weight is 60; taking the gold would not change it, yet 60 + 50 is over the limit.
  EXPECT_EQ(Do(GetThing, "TAKE", "GOLD"),
            "You aren't strong enough to carry your current load \n"
            "plus the gold.\n");
  // The refusal leaves the gold in the bag rather than moving it to the player.
  EXPECT_EQ(N(gold).Location, bag);
  // At 40 the check is the 50 carried plus 40, which is 90 and within the limit, so the gold moves
  // from the bag into the player's hands.
  N(gold).Weight = 40;
  EXPECT_EQ(Do(GetThing, "TAKE", "GOLD"), "You are now carrying the  gold.\n");
  EXPECT_EQ(N(gold).Location, kPlayer);
  EXPECT_TRUE(CountersMatchLocations(w));
}

// A carried cloak counts in the current load when it is worn. At 60 the check is 60 plus 60, which
// is refused. At 50 it is 50 plus 50, exactly 100, which is accepted. Once worn, its weight leaves
// the carried weight.
TEST_F(TakeTest, WearingAddsToTheCarriedTotals) {
  int cloak = Thing("CLOAK", kPlayer, "WOOL", 60, 10);
  N(cloak).Wearable = true;
  EXPECT_EQ(Do(WearThing, "WEAR", "CLOAK"),
            "You aren't strong enough to carry your current load \n"
            "plus the cloak.\n");
  EXPECT_EQ(N(cloak).Location, kPlayer);
  N(cloak).Weight = 50;
  EXPECT_EQ(Do(WearThing, "WEAR", "CLOAK"), "You are now wearing the wool cloak.\n");
  EXPECT_EQ(N(cloak).Location, kWorn);
  EXPECT_EQ(CarriedWeight(w), 0);
  // A second WEAR of a thing already worn is answered without moving it.
  EXPECT_EQ(Do(WearThing, "WEAR", "CLOAK"), "You are already wearing the wool cloak!\n");
  EXPECT_TRUE(CountersMatchLocations(w));
}

TEST_F(TakeTest, RefusalsOfOneThing) {
  int lamp = Thing("LAMP", kPlayer, "BRASS");
  int statue = Thing("STATUE", hall, "STONE");
  N(statue).Movable = false;
  N(statue).Wearable = true;
  int bell = Thing("BELL", yard);
  int hat = Thing("HAT", hall);
  int ring = Thing("RINGS", hall);
  N(ring).Plural = true;
  MoveThing(w, ring, yard);
  EXPECT_EQ(Do(GetThing, "GET", "LAMP"), "You already have the brass lamp!\n");
  // The typed verb "pick up" is the one quoted in the refusal, and the statue is refused because
  // it cannot be moved.
  EXPECT_EQ(Do(GetThing, "PICK", "STATUE", "", "", "pick up"),
            "Sorry, but it is impossible to pick up the statue.\n");
  // The bell lies in the yard, not in the current room, so it gets the same reply as a word that
  // names nothing.
  EXPECT_EQ(Do(GetThing, "GET", "BELL"), "\nSorry, but there is no bell here to get.\n");
  // A plural thing turns the reply into "there are no".
  EXPECT_EQ(Do(GetThing, "GET", "RINGS"), "\nSorry, but there are no rings here to get.\n");
  EXPECT_EQ(Do(GetThing, "GET", "UNICORN"), "\nSorry, but there is no unicorn here to get.\n");
  // WEAR's reply for a thing not here ends with one more blank line than GET's.
  EXPECT_EQ(Do(WearThing, "WEAR", "BELL"), "\nSorry, but there is no bell here to wear.\n\n");
  // The hat can be moved but is not wearable. The statue is wearable but immovable, and gets the
  // "impossible" reply instead.
  EXPECT_EQ(Do(WearThing, "WEAR", "HAT"), "Sorry, but the  hat can't be worn.\n");
  EXPECT_EQ(Do(WearThing, "WEAR", "STATUE"), "Sorry, but it is impossible to wear the statue.\n");
  // DROP only asks whether the player has the thing, so a thing in another room and an unknown
  // word get the same reply.
  EXPECT_EQ(Do(DropThing, "DROP", "BELL"), "You don't seem to have the  bell.\n");
  EXPECT_EQ(Do(DropThing, "DROP", "UNICORN"), "You don't seem to have the  unicorn.\n");
  // None of the refusals moved anything.
  EXPECT_EQ(N(bell).Location, yard);
  EXPECT_EQ(N(hat).Location, hall);
  EXPECT_EQ(N(lamp).Location, kPlayer);
}

// The replies follow the gender: 2 gives "he", 1 gives "she", and the cat, with no gender set
// here, is "it". The hostile creatures scowl or snarl and refuse, while the nymph slips from the
// player's grasp. WEAR gets the same treatment as GET.
TEST_F(TakeTest, CreaturesSlipAwayByMoodAndGender) {
  int troll = AddCreature(w, "TROLL", hall);
  C(troll).Hostile = true;
  C(troll).Gender = 2;
  int nymph = AddCreature(w, "NYMPH", hall);
  C(nymph).Gender = 1;
  int cat = AddCreature(w, "CAT", hall);
  C(cat).Hostile = true;
  EXPECT_EQ(Do(GetThing, "GET", "TROLL"),
            "As you reach out to take the troll, he scowls\n"
            "at you. He doesn't seem to want to cooperate.\n");
  EXPECT_EQ(Do(GetThing, "GET", "CAT"),
            "As you reach out to take the cat, it snarls\n"
            "at you. It doesn't seem to want to cooperate.\n");
  EXPECT_EQ(Do(WearThing, "WEAR", "NYMPH"),
            "As you reach for her, the nymph seems happy to be touched\n"
            "but as soon as she realizes that you want to take \n"
            "her, she slips from your grasp.\n");
  EXPECT_EQ(Do(DropThing, "DROP", "TROLL"), "You don't seem to have the no_adj troll.\n");
  // None of the handlers moved the troll out of the hall.
  EXPECT_EQ(C(troll).Location, hall);
}

TEST_F(TakeTest, DoorRepliesAndWinningTake) {
  EXPECT_EQ(Do(GetThing, "GET", "DOOR"), "The doorway won't budge.\n");
  // With no locked door the hall's exit is called a doorway, and setting LockedDoor changes the
  // word to "door".
  w.Room(hall)->LockedDoor = true;
  EXPECT_EQ(Do(GetThing, "GET", "DOOR"), "The door won't budge.\n");

  int crown = Thing("CROWN", hall, "GOLDEN");
  N(crown).WinOnTake = true;
  // At weight 101 the take is refused and the room's WinsGame flag stays clear, so only a take
  // that succeeds wins.
  N(crown).Weight = 101;
  Do(GetThing, "GET", "CROWN");
  EXPECT_FALSE(w.Room(hall)->WinsGame);
  N(crown).Weight = 1;
  EXPECT_EQ(Do(GetThing, "GET", "CROWN"), "You are now carrying the golden crown.\n");
  // The flag is set on the current room, the hall, and the yard is left alone.
  EXPECT_TRUE(w.Room(hall)->WinsGame);
  EXPECT_FALSE(w.Room(yard)->WinsGame);
}

TEST_F(TakeTest, TakingReleasesPositionsAndDroppingKeepsThem) {
  int mat = Thing("MAT", hall);
  int key = Thing("KEY", hall);
  N(key).Position = "under the mat";
  N(key).PositionedAt = static_cast<GameInt>(mat);
  N(mat).HasPositioned = true;
  // Taking the mat frees what was positioned at it. The key's position becomes "none" and 0, and
  // the mat no longer has anything positioned.
  Do(GetThing, "GET", "MAT");
  EXPECT_EQ(N(key).Position, "none");
  EXPECT_EQ(N(key).PositionedAt, 0);
  EXPECT_FALSE(N(mat).HasPositioned);

  N(key).Position = "on the mat";
  // Taking the positioned thing itself also resets its position.
  Do(GetThing, "GET", "KEY");
  EXPECT_EQ(N(key).Position, "none");
  // Dropping leaves whatever position was set, here the made-up value "kept".
  N(key).Position = "kept";
  EXPECT_EQ(Do(DropThing, "DROP", "KEY"), "You drop the  key.\n");
  EXPECT_EQ(N(key).Position, "kept");
}

TEST_F(TakeTest, GettingAWornThingMovesItToTheHands) {
  int coat = Thing("COAT", kWorn, "RED", 30, 30);
  // A worn coat named by GET passes from the worn counter to the carried one, instead of being
  // refused as already held.
  EXPECT_EQ(Do(GetThing, "GET", "COAT"), "You are now carrying the red coat.\n");
  EXPECT_EQ(N(coat).Location, kPlayer);
  EXPECT_EQ(w.WornCount, 0);
  EXPECT_EQ(w.CarriedCount, 1);
}

TEST_F(TakeTest, DropAndRemoveQuoteTheTypedVerb) {
  int hat = Thing("HAT", kWorn, "FELT");
  int cup = Thing("CUP", hall);
  N(cup).IsOpen = true;
  int pin = Thing("PIN", cup);
  // The pin was counted in the cup before the cup moved, so the pin is in a carried container but
  // not held directly.
  MoveThing(w, cup, kPlayer);
  // REMOVE runs through DropThing. It puts the worn hat in the current room and quotes the typed
  // verb.
  EXPECT_EQ(Do(DropThing, "REMOVE", "HAT", "", "", "take off"), "You take off the felt hat.\n");
  EXPECT_EQ(N(hat).Location, hall);
  // A thing inside a carried container is not one the player has, so DROP refuses it and the pin
  // stays in the cup.
  EXPECT_EQ(Do(DropThing, "DROP", "PIN", "", "", "put down"), "You don't seem to have the  pin.\n");
  EXPECT_EQ(N(pin).Location, cup);
  EXPECT_TRUE(CountersMatchLocations(w));
}

TEST_F(TakeTest, GetAllTakesWhatLiesHereInNumberOrder) {
  // An empty hall and a hall holding only an immovable statue give the same reply.
  EXPECT_EQ(Do(GetAll, "GET", "ALL"), "There is nothing here that can be taken!\n");
  int statue = Thing("STATUE", hall);
  N(statue).Movable = false;
  EXPECT_EQ(Do(GetAll, "GET", "ALL"), "There is nothing here that can be taken!\n");

  int box = Thing("BOX", hall, " ", 5, 20);
  N(box).IsOpen = true;
  Thing("GEM", box);  // inside: not selected
  Thing("APPLE", hall, "RED");
  Thing("ANVIL", hall, " ", 99);
  Thing("FEATHER", hall, "WHITE");
  Thing("BEAD", yard);
  // Things are tried in noun number order, and only those lying directly in the hall. The box (5)
  // plus the gem inside it (1) makes 6, and the apple makes 7. The anvil would make 106 and is
  // refused, and the feather brings the total to 8. The statue and the yard's bead get no line.
  EXPECT_EQ(Do(GetAll, "GET", "ALL"),
            "You are now carrying the  box.\n"
            "You are now carrying the red apple.\n"
            "You aren't strong enough to carry your current load \n"
            "plus the anvil.\n"
            "You are now carrying the white feather.\n");
  // After ALL, the sentence is left naming the last thing tried, adjective included.
  EXPECT_EQ(g.sentence.NounWord, "FEATHER");
  EXPECT_EQ(g.sentence.MatchAdjective, "WHITE");
  // Only the box, the apple and the feather are held directly; the gem travels inside the box.
  EXPECT_EQ(w.CarriedCount, 3);
  EXPECT_TRUE(CountersMatchLocations(w));
}

TEST_F(TakeTest, WearAllIgnoresWhatIsInHand) {
  int cloak = Thing("CLOAK", kPlayer, "BLACK");
  N(cloak).Wearable = true;
  // WEAR ALL looks only at what lies in the room, so a wearable cloak already in hand is not
  // chosen.
  EXPECT_EQ(Do(WearAll, "WEAR", "ALL"), "There is nothing here that can be worn!\n");
  int hat = Thing("HAT", hall, "TALL");
  N(hat).Wearable = true;
  int boots = Thing("BOOTS", hall);
  N(boots).Wearable = true;
  N(boots).Movable = false;
  // The immovable boots are wearable, so WEAR ALL tries them and reports the refusal.
  EXPECT_EQ(Do(WearAll, "WEAR", "ALL"),
            "You are now wearing the tall hat.\n"
            "Sorry, but it is impossible to wear the boots.\n");
  EXPECT_EQ(N(cloak).Location, kPlayer);
  EXPECT_EQ(N(hat).Location, kWorn);
}

TEST_F(TakeTest, DropAllAndRemoveAll) {
  // With nothing held or worn, each ALL form gives its own reply.
  EXPECT_EQ(Do(DropAll, "DROP", "ALL"), "You weren't carrying anything!\n");
  EXPECT_EQ(Do(RemoveAll, "REMOVE", "ALL"), "You weren't wearing anything!\n");
  Thing("SWORD", kPlayer, "SHARP");
  Thing("SHIELD", kPlayer);
  Thing("HELMET", kWorn, "IRON");
  // Things are dropped in noun number order, and each lands in the hall.
  EXPECT_EQ(Do(DropAll, "DROP", "ALL"),
            "You drop the sharp sword.\n"
            "You drop the  shield.\n");
  EXPECT_EQ(Do(RemoveAll, "REMOVE", "ALL", "", "", "take off"), "You take off the iron helmet.\n");
  EXPECT_EQ(w.CarriedCount, 0);
  EXPECT_EQ(w.WornCount, 0);
  // The hall's count includes all three things now lying there, the removed helmet among them.
  EXPECT_EQ(w.Room(hall)->ThingCount, 3);
}

}  // namespace
}  // namespace zelt::test
