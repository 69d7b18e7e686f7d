// Attacking with bare hands and with weapons, and shooting.
#include <gtest/gtest.h>

#include "creatures/combat.h"
#include "creatures/hostility.h"
#include "unit/combat_world.h"

namespace zelt::test {
namespace {

TEST(Attack, RefusesAllAndTargetsThatAreNotAlive) {
  CombatWorld cw;
  cw.Sentence("ATTACK", "ALL");
  // Output() returns only what was printed since its last call. Each later expectation therefore
  // sees one command's text alone.
  AttackCreature(cw.tg.game);
  cw.Sentence("ATTACK", "TROLL", "WITH", "ALL");
  AttackCreature(cw.tg.game);
  // The fifth Sentence argument is the word the player typed, and it shows in the reply ("to
  // hit").
  cw.Sentence("ATTACK", "LAMP", "", "", "hit");
  AttackCreature(cw.tg.game);
  EXPECT_EQ(cw.tg.Output(),
            "Not everything at once - one at a time!\n"
            "Not everything at once - one at a time!\n"
            "It would really make more sense to specify some living thing\n"
            "to hit. Hostility really requires a target of some sort.\n");
}

TEST(Attack, BareHandsProvokeOnlyAHostileCreature) {
  CombatWorld cw;
  cw.Sentence("ATTACK", "TROLL", "", "", "kill");
  AttackCreature(cw.tg.game);
  EXPECT_EQ(cw.tg.Output(),
            "[With your bare hands]\n"
            "You grab the troll with your hands and attempt to\n"
            "strangle him. He slips easily from your grasp and\n"
            "scowls at you, preparing to respond with an attack. \n"
            "You leap out of way just in time.\n"
            "\n");
  // The hostile troll's attack is counted. The dog below is not hostile: it only gets the puzzled
  // reply, and its count stays 0.
  EXPECT_EQ(cw.Creature(cw.troll).TimesAttacked, 1);

  cw.Sentence("ATTACK", "DOG", "", "", "fight");
  AttackCreature(cw.tg.game);
  EXPECT_EQ(cw.tg.Output(),
            "[With your bare hands]\n"
            "You grab the dog with your hands and attempt to\n"
            "strangle it. It writhes in your fingers, and slips\n"
            "free, scratching you in the process. It crawls away\n"
            "from you, gasping for breath.\n"
            " The dog seems puzzled and confused by your\n"
            "actions, and seems upset, but not hostile.\n");
  EXPECT_EQ(cw.Creature(cw.dog).TimesAttacked, 0);
}

TEST(Attack, AHostileGenderOutsideTheTablesSpeaksAsAnAnimal) {
  CombatWorld cw;
  // Gender 7 is outside the pronoun tables: the reply uses "it" and the animal's "snarls".
  cw.Creature(cw.troll).Gender = 7;
  cw.Sentence("ATTACK", "TROLL");
  AttackCreature(cw.tg.game);
  EXPECT_NE(cw.tg.Output().find("strangle it. It slips easily from your grasp and\nsnarls at you"), std::string::npos);
}

TEST(Attack, AWordNamingANounFirstFindsNoCreatureToGrab) {
  CombatWorld cw;
  // With a carried noun DOG and the creature DOG moved to the cellar, the noun is chosen.
  // Attacking it gets the "no living thing" reply, and the real dog is untouched.
  AddNoun(cw.world(), "DOG", kPlayer);  // a toy dog at hand, the real one elsewhere: the toy is chosen
  cw.Creature(cw.dog).Location = static_cast<GameInt>(cw.cellar);
  RecountPlaces(cw.world());
  cw.Sentence("ATTACK", "DOG");
  AttackCreature(cw.tg.game);
  EXPECT_EQ(cw.tg.Output(),
            "It would really make more sense to specify some living thing\n"
            "to attack. Hostility really requires a target of some sort.\n");
  EXPECT_EQ(cw.Creature(cw.dog).TimesAttacked, 0);
}

TEST(Attack, ProvokedUntilTheThresholdThenTheTrollKills) {
  CombatWorld cw;
  // With threshold 2, the first attack and hostility pass leave the player alive. The second pass,
  // after the second attack, kills.
  cw.Creature(cw.troll).AttackThreshold = 2;
  cw.Sentence("ATTACK", "TROLL");
  AttackCreature(cw.tg.game);
  CreatureHostility(cw.tg.game);
  EXPECT_FALSE(cw.world().PlayerDead);
  cw.tg.Output();
  cw.Sentence("ATTACK", "TROLL");
  AttackCreature(cw.tg.game);
  CreatureHostility(cw.tg.game);
  EXPECT_TRUE(cw.world().PlayerDead);
  EXPECT_NE(cw.tg.Output().find("The troll seems to calm down for a moment,\nbut suddenly attacks.\n"),
            std::string::npos);
}

TEST(Attack, WithAGunShootsAndWithAnythingElseThrows) {
  CombatWorld shot, attack;
  shot.Sentence("FIRE", "TROLL", "WITH", "GUN", "shoot");
  FireGun(shot.tg.game);
  attack.Sentence("ATTACK", "TROLL", "WITH", "GUN");
  AttackCreature(attack.tg.game);
  // ATTACK WITH GUN must print exactly what FIRE prints. It spends one of the gun's two shots and
  // counts one attack on the troll.
  EXPECT_EQ(attack.tg.Output(), shot.tg.Output());
  EXPECT_EQ(attack.Noun(attack.gun).Shots, 1);
  EXPECT_EQ(attack.Creature(attack.troll).TimesAttacked, 1);

  CombatWorld cw;
  cw.Sentence("ATTACK", "TROLL", "WITH", "ROCK");
  AttackCreature(cw.tg.game);
  EXPECT_EQ(cw.tg.Output(),
            "The rock soars through the air toward the troll.\n"
            "It's a direct hit!\n"
            "Unfortunately, the rock merely bounces off the troll's head,\n"
            "and appears to make him quite angry.\n");
  // The thrown rock ends up in the hall, and the place counters must agree with the move.
  EXPECT_EQ(cw.Noun(cw.rock).Location, cw.hall);
  EXPECT_TRUE(cw.CountersRight());

  // A creature as the weapon is thrown too, and cannot be, since nobody carries it.
  cw.Sentence("ATTACK", "TROLL", "WITH", "DOG");
  AttackCreature(cw.tg.game);
  EXPECT_EQ(cw.tg.Output(), "You don't have the dog.\n");
  // The refusal leaves the troll's count at the 1 from the rock.
  EXPECT_EQ(cw.Creature(cw.troll).TimesAttacked, 1);
}

TEST(Fire, OddRecordValuesAreHarmless) {
  CombatWorld cw;
  CreatureRecord& troll = cw.Creature(cw.troll);
  // Each field is set to a value no game would use. Firing must still print a reply without
  // failing.
  troll.Weapon = 12345;  // names nothing
  troll.Gender = 200;
  troll.TimesAttacked = 32767;
  cw.Noun(cw.gun).Shots = -32768;
  cw.Sentence("FIRE", "TROLL", "WITH", "GUN");
  FireGun(cw.tg.game);
  // A negative shot count reads as empty.
  EXPECT_EQ(cw.tg.Output(), "The gun seems to be empty!\n");
  cw.Noun(cw.gun).Shots = 32767;
  cw.Sentence("FIRE", "TROLL", "WITH", "GUN");
  FireGun(cw.tg.game);
  EXPECT_NE(cw.tg.Output().find("The troll screeches angrily, and falls to the floor\nfor a moment. Then it leaps"),
            std::string::npos);
  // From 32767 the shot count drops to 32766. The attack count at 32767 wraps to -32768, and the
  // troll stays in the hall.
  EXPECT_EQ(cw.Noun(cw.gun).Shots, 32766);
  EXPECT_EQ(troll.TimesAttacked, -32768);
  EXPECT_EQ(troll.Location, cw.hall);
}

TEST(Fire, RefusalsChangeNothing) {
  struct Case {
    const char* noun;
    const char* prep;
    const char* object;
    const char* typed;
    const char* reply;
  } cases[] = {
      {"ALL", "WITH", "GUN", "fire", "Not everything at once - one at a time!"},
      {"LAMP", "WITH", "GUN", "fire",
       "It would really make more sense to specify some living\n"
       "creature. Hostility really requires a target of some sort."},
      // FIRE AT TROLL: the parser repeats the noun as the object.
      {"TROLL", "AT", "TROLL", "fire", "Using the troll to kill the troll doesn't make much sense!"},
      {"TROLL", "", "", "shoot", "You need to specify what you want to use to shoot at the troll!"},
      {"TROLL", "WITH", "", "shoot", "You need to specify what you want to use to shoot at the troll!"},
      {"TROLL", "WITH", "FLUTE", "fire", "Using the flute to kill the troll doesn't make much sense!"},
      {"TROLL", "WITH", "7", "fire", "You need to specify what you want to use to shoot at the troll!"},
      {"TROLL", "WITH", "17", "fire", "Sorry, but there is no 17 here."},
      {"TROLL", "WITH", "LAMP", "fire", "You can't seem to get the lamp to shoot!"},
      {"LAMP", "AT", "TROLL", "fire", "You can't seem to get the lamp to shoot!"},
  };
  // Every case uses a fresh world and must leave the gun carried with its 2 shots and the troll
  // unattacked.
  for (const auto& c : cases) {
    CombatWorld cw;
    cw.Sentence("FIRE", c.noun, c.prep, c.object, c.typed);
    FireGun(cw.tg.game);
    EXPECT_EQ(cw.tg.Output(), std::string(c.reply) + "\n") << c.noun << " " << c.prep << " " << c.object;
    EXPECT_EQ(cw.Noun(cw.gun).Shots, 2);
    EXPECT_EQ(cw.Noun(cw.gun).Location, kPlayer);
    EXPECT_EQ(cw.Creature(cw.troll).TimesAttacked, 0);
  }
}

TEST(Fire, AGunThatIsNotHereCostsNoShot) {
  CombatWorld cw;
  World& w = cw.world();
  auto fire = [&] {
    cw.Sentence("FIRE", "GUN", "AT", "TROLL");
    FireGun(cw.tg.game);
    return cw.tg.Output();
  };
  // A worn gun, a gun in a closed chest that is carried, and a gun in another room are all "not
  // here", and none of them costs a shot.
  MoveThing(w, cw.gun, kWorn);
  EXPECT_EQ(fire(), "Sorry, but there is no gun here.\n");
  MoveThing(w, cw.gun, cw.chest);  // closed, though carried
  EXPECT_EQ(fire(), "Sorry, but there is no gun here.\n");
  MoveThing(w, cw.gun, cw.cellar);
  EXPECT_EQ(fire(), "Sorry, but there is no gun here.\n");
  EXPECT_EQ(cw.Noun(cw.gun).Shots, 2);
}

TEST(Fire, OneShotLeftThenEmpty) {
  CombatWorld cw;
  // From one shot: the first firing uses it and counts the attack. The second finds the gun empty
  // and changes neither the shots nor the count.
  cw.Noun(cw.gun).Shots = 1;
  cw.Sentence("FIRE", "TROLL", "WITH", "GUN");
  FireGun(cw.tg.game);
  EXPECT_EQ(cw.Noun(cw.gun).Shots, 0);
  cw.tg.Output();
  cw.Sentence("FIRE", "TROLL", "WITH", "GUN");
  FireGun(cw.tg.game);
  EXPECT_EQ(cw.tg.Output(), "The gun seems to be empty!\n");
  EXPECT_EQ(cw.Noun(cw.gun).Shots, 0);
  EXPECT_EQ(cw.Creature(cw.troll).TimesAttacked, 1);
}

TEST(Fire, AGunOnTheFloorIsPickedUpOnlyWhenTheTargetIsHere) {
  CombatWorld cw;
  World& w = cw.world();
  // With the troll in the cellar, the gun stays in the open box with both shots. Once the troll is
  // back in the hall, the gun is picked up, its Position is reset to "none", and one shot is
  // spent.
  MoveThing(w, cw.gun, cw.box);  // open, in the room
  cw.Creature(cw.troll).Location = static_cast<GameInt>(cw.cellar);
  cw.Sentence("SHOOT", "TROLL", "WITH", "GUN", "shoot");
  FireGun(cw.tg.game);
  EXPECT_EQ(cw.tg.Output(), "There is no troll here.\n");
  EXPECT_EQ(cw.Noun(cw.gun).Location, cw.box);
  EXPECT_EQ(cw.Noun(cw.gun).Shots, 2);

  cw.Creature(cw.troll).Location = static_cast<GameInt>(cw.hall);
  cw.Noun(cw.gun).Position = "under the box";
  cw.Sentence("SHOOT", "TROLL", "WITH", "GUN", "shoot");
  FireGun(cw.tg.game);
  const std::string start =
      "You reach down to get the gun.  You fumble and almost drop it.\n"
      "You aim the gun at the troll and pull the trigger.\n"
      "It's a direct hit!\n";
  EXPECT_EQ(cw.tg.Output().substr(0, start.size()), start);
  EXPECT_EQ(cw.Noun(cw.gun).Location, kPlayer);
  EXPECT_EQ(cw.Noun(cw.gun).Position, "none");
  EXPECT_EQ(cw.Noun(cw.gun).Shots, 1);
  EXPECT_TRUE(cw.CountersRight());
}

// Every row of the shooting table, with the pronouns and cries of each gender.
TEST(Fire, Outcomes) {
  struct Case {
    bool hostile;
    bool weapon;
    int gender;
    const char* lines;
    int timesAttacked;
    bool gone;
  } cases[] = {
      {true, false, 2,
       "The troll screams angrily, and falls to the floor\n"
       "for a moment. Then he leaps up and eyes you quite\n"
       "angrily. Though wounded, he seems no less dangerous\n"
       "or hostile.\n",
       1, false},
      {true, true, 0,
       "The troll screeches angrily, and writhes in agony and \n"
       "fades away in a cloud of green smoke.\n",
       0, true},
      {false, true, 1,
       "The troll screams and gives you a puzzled look\n"
       "as if she couldn't understand why you would want\n"
       "to hurt her. She writhes in agony and fades away in a cloud \n"
       "of white smoke, but never seems even a bit angry; only confused, upset,\n"
       "and perhaps betrayed.\n",
       0, true},
      {false, false, 2,
       "The troll is knocked back by the force of the shot, and screams\n"
       "as he falls to the floor. After a moment,\n"
       "he rises, wounded and confused by your unexpected actions.\n"
       "He retreats a few inches, watching you more carefully than \n"
       "before, but still doesn't seem hostile.\n",
       0, false},
  };
  // Each row starts from a fresh world. A troll whose weapon is the gun vanishes to location 0 and
  // its attack count stays 0. A troll armed with the sword stays in the hall, and only a hostile
  // one has the attack counted.
  for (const auto& c : cases) {
    CombatWorld cw;
    CreatureRecord& troll = cw.Creature(cw.troll);
    troll.Hostile = c.hostile;
    troll.Gender = static_cast<std::uint8_t>(c.gender);
    troll.Weapon = static_cast<GameInt>(c.weapon ? cw.gun : cw.sword);
    cw.Sentence("FIRE", "GUN", "AT", "TROLL");
    FireGun(cw.tg.game);
    EXPECT_EQ(cw.tg.Output(),
              "You aim the gun at the troll and pull the trigger.\n"
              "It's a direct hit!\n" +
                  std::string(c.lines))
        << c.hostile << c.weapon;
    EXPECT_EQ(troll.TimesAttacked, c.timesAttacked);
    // A troll that fades away ends at location 0, not in any room.
    EXPECT_EQ(troll.Location, c.gone ? 0 : cw.hall);
    EXPECT_EQ(cw.Noun(cw.gun).Shots, 1);
    EXPECT_EQ(cw.Noun(cw.gun).Location, kPlayer);
  }
}

}  // namespace
}  // namespace zelt::test
