// EAT and DRINK with poison, and LIGHT and EXTINGUISH.
#include "actions/eat.h"
#include "actions/light.h"

#include "things_world.h"

namespace zelt::test {
namespace {

using EatTest = ThingsWorld;
using LightTest = ThingsWorld;

// EAT ALL takes only edible nouns at hand: the carried bread, and the apple on the open plate in
// the hall. It skips the pie in the yard. An eaten noun's Location becomes 0 but it keeps its
// Position phrase, and the player's and the plate's counters drop to 0.
TEST_F(EatTest, EatAllInNumberOrderAndTheFoodIsGone) {
  EXPECT_EQ(Do(EatThing, "EAT", "ALL"), "There's nothing here to eat!\n");
  int bread = Thing("BREAD", kPlayer);
  N(bread).Edible = true;
  int pie = Thing("PIE", yard);
  N(pie).Edible = true;
  int plate = Thing("PLATE", hall);
  N(plate).IsOpen = true;
  int apple = Thing("APPLE", plate);
  N(apple).Edible = true;
  N(apple).Position = "beside the fork";
  EXPECT_EQ(Do(EatThing, "EAT", "ALL"),
            "The bread slides down your throat, and your stomach quickly is full.\n"
            "The apple slides down your throat, and your stomach quickly is full.\n");
  EXPECT_EQ(N(bread).Location, 0);
  EXPECT_EQ(N(apple).Location, 0);
  EXPECT_EQ(N(apple).Position, "beside the fork");
  EXPECT_EQ(N(pie).Location, yard);
  EXPECT_EQ(w.CarriedCount, 0);
  EXPECT_EQ(N(plate).ThingCount, 0);
  EXPECT_TRUE(CountersMatchLocations(w));
  EXPECT_FALSE(w.PlayerDead);
  // With both foods gone, a second EAT ALL finds nothing left.
  EXPECT_EQ(Do(EatThing, "EAT", "ALL"), "There's nothing here to eat!\n");
}

// Two nouns named BERRY are both eaten under ALL, one in the room and one carried. The reply names
// each only as "berry", without its adjective.
TEST_F(EatTest, NounsSharingANameAreEachConsumed) {
  int first = Thing("BERRY", hall, "RED");
  int second = Thing("BERRY", kPlayer, "BLUE");
  N(first).Edible = N(second).Edible = true;
  EXPECT_EQ(Do(EatThing, "EAT", "ALL"),
            "The berry slides down your throat, and your stomach quickly is full.\n"
            "The berry slides down your throat, and your stomach quickly is full.\n");
  EXPECT_EQ(N(first).Location, 0);
  EXPECT_EQ(N(second).Location, 0);
  EXPECT_TRUE(CountersMatchLocations(w));
}

// The well is drinkable and immovable, so drinking it leaves it in the hall. It can be drunk any
// number of times, and the hall's counter stays at 1.
TEST_F(EatTest, AWellCanBeDrunkFromAgain) {
  int well = Thing("WELL", hall);
  N(well).Drinkable = true;
  N(well).Movable = false;
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(Do(DrinkThing, "DRINK", "WELL"), "The well slides down your throat, and your stomach quickly is full.\n");
    EXPECT_EQ(N(well).Location, hall);
  }
  EXPECT_EQ(Do(DrinkThing, "DRINK", "ALL"), "The well slides down your throat, and your stomach quickly is full.\n");
  EXPECT_EQ(w.Room(hall)->ThingCount, 1);
}

// Inedible nouns and creatures get the kidding reply. Absent nouns and creatures get the not-here
// reply. Nothing is moved.
TEST_F(EatTest, RefusalsAndCreatures) {
  int rock = Thing("ROCK", hall);
  int cakes = Thing("CAKES", yard);
  N(cakes).Edible = N(cakes).Plural = true;
  int troll = AddCreature(w, "TROLL", hall);
  AddCreature(w, "OGRE", yard);
  EXPECT_EQ(Do(EatThing, "EAT", "ROCK"), "Eat the rock?  You must be kidding!\n");
  EXPECT_EQ(Do(EatThing, "EAT", "TROLL"), "Eat the troll?  You must be kidding!\n");
  EXPECT_EQ(Do(DrinkThing, "DRINK", "ROCK"), "You must be joking about drinking the rock!\n");
  // EAT uses "are" for the plural cakes, while the DRINK reply two lines down keeps "is".
  EXPECT_EQ(Do(EatThing, "EAT", "CAKES"), "The cakes are not here to eat!\n");
  EXPECT_EQ(Do(EatThing, "EAT", "OGRE"), "The ogre is not here to eat!\n");
  EXPECT_EQ(Do(DrinkThing, "DRINK", "CAKES"), "The cakes is not here to drink.\n");
  // The edible cakes are away in the yard and nothing at hand is drinkable, so DRINK ALL finds
  // nothing.
  EXPECT_EQ(Do(DrinkThing, "DRINK", "ALL"), "There's nothing here to drink!\n");
  EXPECT_EQ(N(rock).Location, hall);
  EXPECT_EQ(C(troll).Location, hall);
}

// The poison text comes after the normal swallow reply. The player is marked dead, and the berry
// is consumed like any other drink.
TEST_F(EatTest, PoisonKillsAtTheEndOfTheMeal) {
  int berry = Thing("BERRY", hall, "BLACK");
  N(berry).Drinkable = N(berry).Poisonous = true;
  EXPECT_EQ(Do(DrinkThing, "DRINK", "BERRY"),
            "The berry slides down your throat, and your stomach quickly is full.\n"
            "After only a moment, you begin to sense a bitter taste,\n"
            "and your vision blurs. In only seconds, you slip to your\n"
            "knees and your throat closes. You gasp unsuccessfully\n"
            "for air.\n");
  EXPECT_TRUE(w.PlayerDead);
  EXPECT_EQ(N(berry).Location, 0);
}

// Each of LIGHT and EXTINGUISH has an "already" reply. The plural torches switch the verb to
// "are".
TEST_F(LightTest, LightAndExtinguishWordTheirReplies) {
  int lamp = Thing("LAMP", kPlayer, "BRASS");
  N(lamp).LightSource = true;
  int torches = Thing("TORCHES", hall);
  N(torches).LightSource = N(torches).Plural = true;
  EXPECT_EQ(Do(LightThing, "LIGHT", "LAMP"), "The lamp is now lit!\n");
  EXPECT_EQ(Do(LightThing, "LIGHT", "LAMP"), "The lamp is already lit!\n");
  EXPECT_TRUE(N(lamp).IsOn);
  EXPECT_EQ(Do(ExtinguishThing, "EXTINGUISH", "LAMP"), "The lamp is now extinguished!\n");
  EXPECT_EQ(Do(ExtinguishThing, "EXTINGUISH", "LAMP"), "The lamp is not even lit!\n");
  EXPECT_FALSE(N(lamp).IsOn);
  EXPECT_EQ(Do(LightThing, "LIGHT", "TORCHES"), "The torches are now lit!\n");
  // With "put out" as the typed verb, the reply says "off" instead of "extinguished".
  EXPECT_EQ(Do(ExtinguishThing, "PUT", "TORCHES", "", "", "put out"), "The torches are now off!\n");
}

// A noun without LightSource, a creature, and ALL all get the same don't-know reply, with the word
// lowered.
TEST_F(LightTest, OnlyLightSourcesLight) {
  Thing("MAT", hall);
  AddCreature(w, "TROLL", hall);
  EXPECT_EQ(Do(LightThing, "LIGHT", "MAT"), "Sorry, I don't know how to do that with the mat\n");
  EXPECT_EQ(Do(ExtinguishThing, "EXTINGUISH", "TROLL"), "Sorry, I don't know how to do that with the troll\n");
  EXPECT_EQ(Do(LightThing, "LIGHT", "ALL"), "Sorry, I don't know how to do that with the all\n");
}

}  // namespace
}  // namespace zelt::test
