// Throwing things at creatures and at other things.
#include <gtest/gtest.h>

#include <vector>

#include "creatures/throw.h"
#include "unit/combat_world.h"

namespace zelt::test {
namespace {

// Fills the sentence with "throw" as the typed verb unless another is given, runs the throw and
// returns what it printed; the second throw in PronounsAndCriesFollowTheCreature expects only its
// own lines, so each call sees only that throw's text.
std::string Throw(CombatWorld& cw, std::string_view thing, std::string_view prep, std::string_view target,
                  std::string_view typed = "throw") {
  cw.Sentence("THROW", thing, prep, target, typed);
  ThrowThing(cw.tg.game);
  return cw.tg.Output();
}

// Every refusal must leave every noun where it was, the troll unattacked and the place counters
// right. The elf is added in the cellar so that ACROSS ELF names a creature that exists but is not
// in the hall.
TEST(Throw, Refusals) {
  struct Case {
    const char* thing;
    const char* prep;
    const char* target;
    // OVER and ON are refused with a reply that starts with a space, and two unknown words (FOO
    // INTO BAR) still get the "itself" reply, so that check comes before any check that the thing
    // exists.
    const char* reply;
  } cases[] = {
      {"ALL", "AT", "TROLL", "Not everything at once - one at a time!"},
      {"ROCK", "AT", "ALL", "Not everything at once - one at a time!"},
      {"LAMP", "OVER", "WALL", " I don't understand what you mean."},
      {"LAMP", "ON", "BOX", " I don't understand what you mean."},
      {"BOTTLE", "AT", "BOTTLE", "Sorry, but it is impossible to throw the bottle at itself!"},
      {"FOO", "INTO", "BAR", "Sorry, but it is impossible to throw the foo into itself!"},
      {"PEBBLE", "AT", "BOX", "You don't have the pebble."},  // inside the closed chest the player holds
      {"BOX", "AT", "LAMP", "You don't have the box."},
      {"ROCK", "AT", "CHEST", "There is no chest here."},  // a carried target is not in the room
      {"ROCK", "TO", "COAT", "There is no coat here."},
      {"PEBBLE", "AT", "TROLL", "You don't have the pebble."},
      {"DOG", "AT", "TROLL", "You don't have the dog."},
      {"ROCK", "ACROSS", "ELF", "Sorry, but there is no elf here to throw across."},
  };
  for (const auto& c : cases) {
    CombatWorld cw;
    AddCreature(cw.world(), "ELF", cw.cellar);
    // Snapshot of every noun's location, taken after the elf is added, so any move made by a
    // refused throw shows up below.
    std::vector<GameInt> before;
    for (int n = kFirstNoun; n <= cw.world().LastNoun(); ++n) before.push_back(cw.Noun(n).Location);
    EXPECT_EQ(Throw(cw, c.thing, c.prep, c.target), std::string(c.reply) + "\n")
        << c.thing << " " << c.prep << " " << c.target;
    for (int n = kFirstNoun; n <= cw.world().LastNoun(); ++n) {
      // The vector is filled from kFirstNoun upward, so noun n sits at index n - kFirstNoun.
      EXPECT_EQ(cw.Noun(n).Location, before[static_cast<std::size_t>(n - kFirstNoun)]) << n;
    }
    EXPECT_EQ(cw.Creature(cw.troll).TimesAttacked, 0);
    EXPECT_TRUE(cw.CountersRight());
  }
}

// The dog is moved to the cellar, so the throw is refused, and the reply quotes the typed verb
// "cast" rather than THROW; the rock stays carried.
TEST(Throw, AnAbsentCreatureQuotesTheVerbAsTyped) {
  CombatWorld cw;
  cw.Creature(cw.dog).Location = static_cast<GameInt>(cw.cellar);
  EXPECT_EQ(Throw(cw, "ROCK", "AT", "DOG", "cast"), "Sorry, but there is no dog here to cast at.\n");
  EXPECT_EQ(cw.Noun(cw.rock).Location, kPlayer);
}

// Every row of the table for throwing at a creature; the troll is a he, the guard a she, the dog an it.
TEST(Throw, AtACreature) {
  // All rows but the peaceful liquid one open with this flight and hit, with the troll as the
  // target.
  const std::string soars = "The rock soars through the air toward the troll.\nIt's a direct hit!\n";
  struct Case {
    const char* label;
    bool hostile;
    bool weapon;
    bool liquid;
    std::string lines;
    // Location 0 means the thing evaporated; a landed thing ends up in the hall.
    bool thingStays;  // lands in the room; otherwise it is gone
    // When true the troll's location becomes 0.
    bool creatureGone;
    // Only the two hostile rows whose thing is not the troll's weapon count an attack; its own
    // weapon makes the troll vanish with no attack counted.
    int timesAttacked;
  } cases[] = {
      {"hostile, its weapon", true, true, false,
       soars +
           "The troll screams angrily and writhes in agony as\n"
           "he fades away in a cloud of green smoke.\n",
       true, true, 0},
      {"hostile, its weapon, a liquid", true, true, true,
       soars +
           "The troll screams angrily and writhes in agony as\n"
           "he fades away in a cloud of green smoke.\n",
       true, true, 0},
      {"hostile", true, false, false,
       soars +
           "Unfortunately, the rock merely bounces off the troll's head,\n"
           "and appears to make him quite angry.\n",
       true, false, 1},
      {"hostile, a liquid", true, false, true,
       soars +
           "The rock splashes against the troll soaking him and\n"
           "clearly angering him. Although the rock evaporates quickly,\n"
           "the troll doesn't seem to like you.\n",
       false, false, 1},
      {"peaceful, its weapon", false, true, false,
       soars +
           "The troll screams and gives you a puzzled look, as if\n"
           "he couldn't understand why you would want to hurt him.\n"
           "He writhes in agony and fades away in a cloud of white smoke,\n"
           "but never seems even a bit angry; only confused, upset, and perhaps betrayed.\n",
       true, true, 0},
      {"peaceful, its weapon, a liquid", false, true, true,
       soars +
           "The troll screams and gives you a puzzled look, as if\n"
           "he couldn't understand why you would want to hurt him.\n"
           "He writhes in agony and fades away in a cloud of white smoke,\n"
           "but never seems even a bit angry; only confused, upset, and perhaps betrayed.\n",
       true, true, 0},
      {"peaceful", false, false, false,
       soars +
           "The troll screams and gives you a puzzled look,\n"
           "clearly confused by your actions. He retreats a\n"
           "few inches, watching you more carefully than before, but\n"
           "still doesn't seem hostile.\n",
       true, false, 0},
      {"peaceful, a liquid", false, false, true,
       "The rock soars through the air and splashes onto the troll.\n"
       "The troll shakes off the rock, which evaporates quickly.\n"
       "The troll seems quite puzzled by your actions, but still doesn't\n"
       "seem hostile.\n",
       false, false, 0},
  };
  for (const auto& c : cases) {
    CombatWorld cw;
    CreatureRecord& troll = cw.Creature(cw.troll);
    // The weapon is the rock for the "its weapon" rows and otherwise the sword. Those two rows
    // with a liquid print the same text, and the rock stays in the hall, so the weapon case is
    // chosen before the liquid case.
    troll.Hostile = c.hostile;
    troll.Weapon = static_cast<GameInt>(c.weapon ? cw.rock : cw.sword);
    // Drinkable is what makes the rock behave as a liquid here.
    cw.Noun(cw.rock).Drinkable = c.liquid;
    // A phrase that a landing would reset to "none", so the check below shows whether the rock was
    // moved.
    cw.Noun(cw.rock).Position = "beside the lamp";
    EXPECT_EQ(Throw(cw, "ROCK", "AT", "TROLL"), c.lines) << c.label;
    // For example, "hostile, a liquid" expects 0 because the rock evaporates, while "hostile"
    // expects the hall.
    EXPECT_EQ(cw.Noun(cw.rock).Location, c.thingStays ? cw.hall : 0) << c.label;
    EXPECT_EQ(troll.Location, c.creatureGone ? 0 : cw.hall) << c.label;
    EXPECT_EQ(troll.TimesAttacked, c.timesAttacked) << c.label;
    // Only a thing that lands is moved as every move is; an evaporated one keeps its phrase.
    EXPECT_EQ(cw.Noun(cw.rock).Position, c.thingStays ? "none" : "beside the lamp") << c.label;
    EXPECT_TRUE(cw.CountersRight()) << c.label;
  }
}

// The same world serves both throws: the guard (gender 1) gets "She" and "She retreats", the dog
// (no gender set) gets "it". The water is drinkable, so against the now-hostile dog it evaporates
// to location 0 and counts one attack.
TEST(Throw, PronounsAndCriesFollowTheCreature) {
  CombatWorld cw;
  EXPECT_EQ(Throw(cw, "LAMP", "AT", "GUARD"),
            "The lamp soars through the air toward the guard.\n"
            "It's a direct hit!\n"
            "The guard screams and gives you a puzzled look,\n"
            "clearly confused by your actions. She retreats a\n"
            "few inches, watching you more carefully than before, but\n"
            "still doesn't seem hostile.\n");
  cw.Creature(cw.dog).Hostile = true;
  EXPECT_EQ(Throw(cw, "WATER", "AT", "DOG"),
            "The water soars through the air toward the dog.\n"
            "It's a direct hit!\n"
            "The water splashes against the dog soaking it and\n"
            "clearly angering it. Although the water evaporates quickly,\n"
            "the dog doesn't seem to like you.\n");
  EXPECT_EQ(cw.Noun(cw.water).Location, 0);
  EXPECT_EQ(cw.Creature(cw.dog).TimesAttacked, 1);
  EXPECT_TRUE(cw.CountersRight());
}

// The coat starts worn; thrown at the dog it lands in the hall and WornCount falls from 1 to 0, so
// the worn counter is kept in step with the move.
TEST(Throw, AWornThingCanBeThrown) {
  CombatWorld cw;
  Throw(cw, "COAT", "AT", "DOG");
  EXPECT_EQ(cw.Noun(cw.coat).Location, cw.hall);
  EXPECT_EQ(cw.world().WornCount, 0);
  EXPECT_TRUE(cw.CountersRight());
}

// The world gives the troll the sword as its weapon, so throwing the sword makes the troll vanish
// (location 0) while the sword itself stays in the hall.
TEST(Throw, TheTrollsOwnWeaponMakesItVanishAndStaysInTheRoom) {
  CombatWorld cw;
  const std::string out = Throw(cw, "SWORD", "AT", "TROLL");
  EXPECT_NE(out.find("he fades away in a cloud of green smoke.\n"), std::string::npos);
  EXPECT_EQ(cw.Creature(cw.troll).Location, 0);
  EXPECT_EQ(cw.Noun(cw.sword).Location, cw.hall);
  EXPECT_TRUE(cw.CountersRight());
}

// Every row of the table for throwing at a thing. The box lies open in the room, the crate closed.
TEST(Throw, AtAThing) {
  struct Case {
    const char* label;
    bool liquid;
    bool open;
    const char* lines;
    // True only for the liquid rows, where the rock ends at location 0.
    bool gone;
  } cases[] = {
      {"liquid, closed", true, false,
       "The rock soars through the air toward the box, and splashes\n"
       "against it. For a moment, everything is soaked with rock,\n"
       "but the liquid quickly evaporates.\n",
       true},
      {"liquid, open", true, true,
       "The rock soars through the air toward the box, and sloshes\n"
       "into and around it. For a moment, everything is soaked with rock,\n"
       "but the liquid quickly evaporates.\n",
       true},
      {"solid, closed", false, false,
       "The rock soars through the air toward the box, and lands\n"
       "with a \"thud\" next to it.\n",
       false},
      {"solid, open", false, true,
       "The rock soars through the air toward the box, and lands\n"
       "in it with a \"thunk.\"\n",
       false},
  };
  for (const auto& c : cases) {
    CombatWorld cw;
    cw.Noun(cw.rock).Drinkable = c.liquid;
    // Because the "solid, open" row still lands the rock inside the box, no capacity check is
    // applied when landing in an open box.
    cw.Noun(cw.rock).Weight = cw.Noun(cw.rock).Size = 50;  // far more than the box holds
    // The box is Closable in the world, so setting IsOpen false gives a real closed box.
    cw.Noun(cw.box).IsOpen = c.open;
    EXPECT_EQ(Throw(cw, "ROCK", "INTO", "BOX"), c.lines) << c.label;
    // A liquid is gone (0), a solid goes into an open box, and otherwise it lands next to the box
    // in the hall.
    const int landed = c.gone ? 0 : c.open ? cw.box : cw.hall;
    EXPECT_EQ(cw.Noun(cw.rock).Location, landed) << c.label;
    EXPECT_TRUE(cw.CountersRight()) << c.label;
  }
}

// A thing thrown at a target lands in the target's holder, not in the room: the lamp aimed at the
// crate ends up in the box. RecountPlaces runs after the additions so the counters agree before
// any throw.
TEST(Throw, LandingNextToAThingInsideAnotherPutsItInTheSameHolder) {
  CombatWorld cw;
  World& w = cw.world();
  const int crate = AddNoun(w, "CRATE", cw.box);  // closed, inside the open box in the room
  const int bricks = AddNoun(w, "BRICKS", cw.hall);
  // Plural makes the landing line end "next to them".
  w.Noun(bricks)->Plural = true;
  RecountPlaces(w);
  EXPECT_EQ(Throw(cw, "LAMP", "AT", "CRATE"),
            "The lamp soars through the air toward the crate, and lands\n"
            "with a \"thud\" next to it.\n");
  EXPECT_EQ(cw.Noun(cw.lamp).Location, cw.box);
  EXPECT_EQ(Throw(cw, "ROCK", "AT", "BRICKS"),
            "The rock soars through the air toward the bricks, and lands\n"
            "with a \"thud\" next to them.\n");
  // Once the bricks are carried they no longer count as being here, so the bottle's throw is
  // refused and nothing else moves.
  MoveThing(w, bricks, kPlayer);
  EXPECT_EQ(Throw(cw, "BOTTLE", "AT", "BRICKS"), "There are no bricks here.\n");
  EXPECT_EQ(w.Noun(crate)->Location, cw.box);
  EXPECT_TRUE(cw.CountersRight());
}

TEST(Throw, AtACreatureNamedLikeANounWhenTheNounWins) {
  // The word names a creature, so the throw aims at a creature; but the toy dog at hand is chosen.
  CombatWorld cw;
  // The player carries a noun also called DOG while the creature DOG is sent to the cellar; the
  // counters are recounted after both changes.
  AddNoun(cw.world(), "DOG", kPlayer);
  cw.Creature(cw.dog).Location = static_cast<GameInt>(cw.cellar);
  RecountPlaces(cw.world());
  // The reply is still the creature's "no dog here" refusal, and the rock stays carried.
  EXPECT_EQ(Throw(cw, "ROCK", "AT", "DOG"), "Sorry, but there is no dog here to throw at.\n");
  EXPECT_EQ(cw.Noun(cw.rock).Location, kPlayer);
}

}  // namespace
}  // namespace zelt::test
