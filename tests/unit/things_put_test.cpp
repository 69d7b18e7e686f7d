// PUT: into containers, next to things with position phrases, and the refusals.
#include "actions/put.h"

#include "things_world.h"
#include "world/texts.h"

namespace zelt::test {
namespace {

using PutTest = ThingsWorld;

// The last Thing argument is the one compared with the box's. Anything at 9 fits a box of 10 and
// 10 does not, however much the box already holds. A carried pea and a bean lying in the hall both
// go in.
TEST_F(PutTest, ContainerTakesOnlySmallerThingsWhateverItHolds) {
  int box = Thing("BOX", hall, " ", 5, 10);
  N(box).Closable = N(box).IsOpen = true;
  int pea = Thing("PEA", kPlayer, " ", 1, 9);
  int bean = Thing("BEAN", hall, " ", 1, 9);
  int brick = Thing("BRICK", kPlayer, " ", 1, 10);
  EXPECT_EQ(Do(PutThing, "PUT", "PEA", "IN", "BOX"), "You have put the pea in the box.\n");
  // The typed verb "place" does not change this reply, which echoes the preposition INTO as given.
  EXPECT_EQ(Do(PutThing, "PUT", "BEAN", "INTO", "BOX", "place"), "You have put the bean into the box.\n");
  EXPECT_EQ(Do(PutThing, "PUT", "BRICK", "INSIDE", "BOX"), "The brick won't fit inside the box!\n");
  EXPECT_EQ(N(pea).Location, box);
  EXPECT_EQ(N(bean).Location, box);
  EXPECT_EQ(N(brick).Location, kPlayer);
  EXPECT_EQ(N(box).ThingCount, 2);
  EXPECT_TRUE(CountersMatchLocations(w));
}

// Each refusal leaves every noun where it was, and the counters stay true. Putting a thing in
// itself echoes the typed verb. Then come a closed box, a non-container rock, absent cups on
// either side, an immovable statue, a creature on either side, and ALL on either side.
TEST_F(PutTest, ContainerRefusals) {
  int box = Thing("BOX", hall, " ", 5, 10);
  N(box).Closable = true;
  int rock = Thing("ROCK", hall, " ", 5, 50);
  int coin = Thing("COIN", kPlayer);
  N(coin).Position = "kept";
  int statue = Thing("STATUE", hall);
  N(statue).Movable = false;
  int cups = Thing("CUPS", yard);
  N(cups).Plural = true;
  int troll = AddCreature(w, "TROLL", hall);
  EXPECT_EQ(Do(PutThing, "PUT", "BOX", "IN", "BOX"), "Sorry, but it is impossible to put the box in itself!\n");
  EXPECT_EQ(Do(PutThing, "PLACE", "BOX", "IN", "BOX", "place"),
            "Sorry, but it is impossible to place the box in itself!\n");
  EXPECT_EQ(Do(PutThing, "PUT", "COIN", "IN", "BOX"), "The box isn't open!\n");
  EXPECT_EQ(Do(PutThing, "PUT", "COIN", "IN", "ROCK"), "It is impossible to put the coin in the rock\n");
  // After PutThing runs, the sentence's VerbWord holds the lowered form.
  EXPECT_EQ(g.sentence.VerbWord, "put");  // lowered for the rest of the sentence
  EXPECT_EQ(Do(PutThing, "PUT", "COIN", "IN", "CUPS"), "Sorry, but there are no cups here.\n");
  EXPECT_EQ(Do(PutThing, "PUT", "CUPS", "IN", "BOX"), "Sorry, but there are no cups here.\n");
  EXPECT_EQ(Do(PutThing, "PUT", "STATUE", "IN", "BOX"), "Sorry, but it is impossible to move the statue.\n");
  EXPECT_EQ(Do(PutThing, "PUT", "COIN", "IN", "TROLL"), "Sorry, but the troll won't let you.\n");
  EXPECT_EQ(Do(PutThing, "PUT", "TROLL", "IN", "ROCK"), "Sorry, but the troll won't let you.\n");
  EXPECT_EQ(Do(PutThing, "PUT", "ALL", "IN", "BOX"), "Not everything at once - one at a time!\n");
  EXPECT_EQ(Do(PutThing, "PUT", "COIN", "IN", "ALL"), "Not everything at once - one at a time!\n");
  EXPECT_EQ(N(coin).Location, kPlayer);
  EXPECT_EQ(C(troll).Location, hall);
  EXPECT_EQ(N(rock).Location, hall);
  EXPECT_TRUE(CountersMatchLocations(w));

  // Once the box is open, the same coin goes in.
  N(box).IsOpen = true;
  Do(PutThing, "PUT", "COIN", "IN", "BOX");
  EXPECT_EQ(N(coin).Location, box);
  EXPECT_EQ(N(coin).Position, "kept");  // PUT keeps the phrase
}

// A position phrase leaves the key in the mat's room, at hand. The phrase is stored in Position,
// the anchor number in PositionedAt, and the anchor gets HasPositioned. The room listing shows the
// phrase in brackets.
TEST_F(PutTest, PositionPhraseShowsInTheRoomListing) {
  int mat = Thing("MAT", hall);
  int key = Thing("KEY", kPlayer);
  EXPECT_EQ(Do(PutThing, "PUT", "KEY", "UNDER", "MAT"), "The key is now under the mat.\n");
  EXPECT_EQ(N(key).Location, hall);
  EXPECT_EQ(N(key).Position, "under the mat");
  EXPECT_EQ(N(key).PositionedAt, mat);
  EXPECT_TRUE(N(mat).HasPositioned);
  ListContents(g, hall, 1);
  EXPECT_EQ(tg.Output(), "  A MAT. \n  A KEY. (under the mat) \n");
  EXPECT_TRUE(CountersMatchLocations(w));

  int keys = Thing("KEYS", hall);
  N(keys).Plural = true;
  // The anchor is looked up before anything is stored, so a missing anchor gets its own reply.
  EXPECT_EQ(Do(PutThing, "PUT", "KEYS", "BESIDE", "ENORMOUSLYLONGDOORMAT"),
            "There is no enormouslylongdoormat here!\n");
  int door = Thing("ENORMOUSLYLONGDOORMAT", hall);
  EXPECT_EQ(Do(PutThing, "PUT", "KEYS", "BESIDE", "ENORMOUSLYLONGDOORMAT"),
            "The keys are now beside the enormouslylongdoormat.\n");
  // The reply uses the full name, but the stored phrase stops at 22 characters: the 11 of "beside
  // the " plus 11 of the name.
  EXPECT_EQ(N(keys).Position, "beside the enormouslyl");
  EXPECT_EQ(N(keys).PositionedAt, door);
}

// Anchor refusals: the thing itself, a carried anchor, a worn anchor, an absent anchor and a
// creature. In PUT TROLL WITH KEY the carried anchor is refused before the troll is looked at. The
// key keeps its default Position, "none".
TEST_F(PutTest, PositionRefusalsAndTheUnknownPreposition) {
  Thing("TABLE", kPlayer);
  Thing("CAPE", kWorn);
  int key = Thing("KEY", kPlayer);
  Thing("CHAIR", yard);
  int troll = AddCreature(w, "TROLL", hall);
  EXPECT_EQ(Do(PutThing, "PUT", "KEY", "ON", "KEY"), "Sorry, but it is impossible to put the key on itself!\n");
  EXPECT_EQ(Do(PutThing, "PUT", "KEY", "ON", "TABLE"), "You are carrying the table.\n");
  EXPECT_EQ(Do(PutThing, "PUT", "KEY", "BEHIND", "CAPE"), "You are wearing the cape.\n");
  EXPECT_EQ(Do(PutThing, "PUT", "KEY", "NEAR", "CHAIR"), "There is no chair here!\n");
  EXPECT_EQ(Do(PutThing, "PUT", "KEY", "BY", "TROLL"), "Sorry, but the troll won't let you.\n");
  EXPECT_EQ(Do(PutThing, "PUT", "TROLL", "WITH", "KEY"), "You are carrying the key.\n");
  EXPECT_EQ(N(key).Location, kPlayer);
  EXPECT_EQ(N(key).Position, "none");

  // OVER is not an accepted position word, so it gets the same reply as no preposition at all, and
  // ParseFailed is set.
  EXPECT_EQ(Do(PutThing, "PUT", "KEY", "OVER", "TABLE"),
            "Sorry, I don't understand what you mean.\n"
            "You need to \"put\" the \"key\" some place.\n");
  EXPECT_TRUE(g.sentence.ParseFailed);
  EXPECT_EQ(Do(PutThing, "PUT", "KEY", "", ""),
            "Sorry, I don't understand what you mean.\n"
            "You need to \"put\" the \"key\" some place.\n");
  EXPECT_EQ(C(troll).Location, hall);
}

// Sizes are chest 30, cup 10, ring 19, pearl 20 and plate 40. A thing taken from a container or
// from being worn is measured together with its anchor. The pearl gives 20 + 10 = 30, which is not
// under 30, so it is refused. The ring gives 19 + 10 = 29, so it goes into the chest.
TEST_F(PutTest, NextToAThingInAContainer) {
  int chest = Thing("CHEST", hall, " ", 5, 30);
  N(chest).IsOpen = true;
  Thing("CUP", chest, " ", 1, 10);
  int ring = Thing("RING", kWorn, " ", 1, 19);
  int bag = Thing("BAG", kPlayer, " ", 1, 50);
  N(bag).IsOpen = true;
  int pearl = Thing("PEARL", bag, " ", 1, 20);
  int plate = Thing("PLATE", kPlayer, " ", 1, 40);

  // Worn or contained things are measured: thing and anchor together must be smaller than the container.
  EXPECT_EQ(Do(PutThing, "PUT", "PEARL", "BESIDE", "CUP"), "The pearl won't fit in the chest beside the cup.\n");
  EXPECT_EQ(N(pearl).Location, bag);
  EXPECT_EQ(Do(PutThing, "PUT", "RING", "BESIDE", "CUP"), "The ring is now in the chest beside the cup.\n");
  EXPECT_EQ(N(ring).Location, chest);
  // A thing from the hands is not measured, and the short reply hides where it went.
  EXPECT_EQ(Do(PutThing, "PUT", "PLATE", "UNDER", "CUP"), "The plate is now under the cup.\n");
  EXPECT_EQ(N(plate).Location, chest);
  EXPECT_TRUE(CountersMatchLocations(w));
}

// A worn thing placed next to a room noun is not measured. The cape at 90 goes on the anvil at 90
// and lands in the hall.
TEST_F(PutTest, WornThingNextToAThingInTheRoomIsNotMeasured) {
  int anvil = Thing("ANVIL", hall, " ", 90, 90);
  int cape = Thing("CAPE", kWorn, " ", 5, 90);
  EXPECT_EQ(Do(PutThing, "PUT", "CAPE", "ON", "ANVIL"), "The cape is now on the anvil.\n");
  EXPECT_EQ(N(cape).Location, hall);
  EXPECT_EQ(N(cape).PositionedAt, anvil);
  EXPECT_TRUE(CountersMatchLocations(w));
}

// The box holds the bag, so putting the box into the bag is refused even though the bag's 50
// exceeds the box's 20. The same goes for placing the box by the coin or pin inside it. Everything
// stays where it was.
TEST_F(PutTest, AThingIsNeverPutInsideItself) {
  int box = Thing("BOX", hall, " ", 5, 20);
  N(box).IsOpen = true;
  int coin = Thing("COIN", box);
  int bag = Thing("BAG", box, " ", 1, 50);  // bigger than the box it lies in, as a game may place it
  N(bag).IsOpen = true;
  EXPECT_EQ(Do(PutThing, "PUT", "BOX", "NEAR", "COIN"), "The box won't fit in the box near the coin.\n");
  EXPECT_EQ(Do(PutThing, "PUT", "BOX", "IN", "BAG"), "The box won't fit in the bag!\n");
  int pin = Thing("PIN", bag);
  EXPECT_EQ(Do(PutThing, "PUT", "BOX", "BY", "PIN"), "The box won't fit in the bag by the pin.\n");
  EXPECT_EQ(N(box).Location, hall);
  EXPECT_EQ(N(coin).Location, box);
  EXPECT_EQ(N(pin).Location, bag);
  EXPECT_TRUE(IsAtHand(w, box));
  EXPECT_TRUE(CountersMatchLocations(w));
}

}  // namespace
}  // namespace zelt::test
