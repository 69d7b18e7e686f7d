// Attacking creatures with bare hands or a weapon, and shooting them.
#include "creatures/combat.h"

#include <string>

#include "creatures/creature_words.h"
#include "creatures/throw.h"
#include "parser/parser.h"
#include "world/queries.h"

namespace zelt {

using creatures::Lower;

namespace {

void Say(Game& g, const std::string& line) { g.out.WriteLine(line); }

// This is used when the noun is not a creature word, and also when ResolveCreature finds no
// creature. It quotes TypedVerb, the verb as the player typed it.
void NoLivingTarget(Game& g) {
  Say(g, "It would really make more sense to specify some living thing");
  Say(g, "to " + g.sentence.TypedVerb.str() + ". Hostility really requires a target of some sort.");
}

// Grabbing a hostile creature adds to TimesAttacked, which CreatureHostility compares with
// AttackThreshold to trigger an attack. A peaceful creature only reacts, and nothing changes.
void BareHands(Game& g, CreatureRecord& c, const std::string& target) {
  const Pronouns& p = PronounsFor(c.Gender);
  const std::string cap(p.SubjectCap);
  Say(g, "[With your bare hands]");
  Say(g, "You grab the " + target + " with your hands and attempt to");
  if (c.Hostile) {
    Say(g, "strangle " + std::string(p.Object) + ". " + cap + " slips easily from your grasp and");
    Say(g, std::string(p.Growl) + " at you, preparing to respond with an attack. ");
    Say(g, "You leap out of way just in time.");
    g.out.BlankLine();
    c.TimesAttacked = Wrap16(c.TimesAttacked + 1);
    return;
  }
  Say(g, "strangle " + std::string(p.Object) + ". " + cap + " writhes in your fingers, and slips");
  Say(g, "free, scratching you in the process. " + cap + " crawls away");
  Say(g, "from you, gasping for breath.");
  Say(g, " The " + target + " seems puzzled and confused by your");
  Say(g, "actions, and seems upset, but not hostile.");
}

// The shot itself, once gun and target are known to be here; the gun has a shot left.
void Shoot(Game& g, int gunNumber, NounRecord& gun, CreatureRecord& c, const std::string& target,
           const std::string& weapon) {
  // There are four outcomes, depending on hostility and on whether this gun is the creature's
  // Weapon. Hostile with another gun, it is wounded and its attack count rises. Hostile with its
  // weapon, or peaceful with its weapon, it is removed (Location 0). Peaceful with another gun, it
  // is only wounded.
  const Pronouns& p = PronounsFor(c.Gender);
  const std::string cap(p.SubjectCap), subject(p.Subject), object(p.Object), cry(p.Cry);
  const bool isWeapon = c.Weapon == gunNumber;
  Say(g, "You aim the " + weapon + " at the " + target + " and pull the trigger.");
  Say(g, "It's a direct hit!");
  if (c.Hostile && !isWeapon) {
    Say(g, "The " + target + " " + cry + " angrily, and falls to the floor");
    Say(g, "for a moment. Then " + subject + " leaps up and eyes you quite");
    Say(g, "angrily. Though wounded, " + subject + " seems no less dangerous");
    Say(g, "or hostile.");
    c.TimesAttacked = Wrap16(c.TimesAttacked + 1);
  } else if (c.Hostile) {
    Say(g, "The " + target + " " + cry + " angrily, and writhes in agony and ");
    Say(g, "fades away in a cloud of green smoke.");
    c.Location = 0;
  } else if (isWeapon) {
    Say(g, "The " + target + " " + cry + " and gives you a puzzled look");
    Say(g, "as if " + subject + " couldn't understand why you would want");
    Say(g, "to hurt " + object + ". " + cap + " writhes in agony and fades away in a cloud ");
    Say(g, "of white smoke, but never seems even a bit angry; only confused, upset,");
    Say(g, "and perhaps betrayed.");
    c.Location = 0;
  } else {
    Say(g, "The " + target + " is knocked back by the force of the shot, and " + cry);
    Say(g, "as " + subject + " falls to the floor. After a moment,");
    Say(g, subject + " rises, wounded and confused by your unexpected actions.");
    Say(g, cap + " retreats a few inches, watching you more carefully than ");
    Say(g, "before, but still doesn't seem hostile.");
  }
  // A shot is spent in all four outcomes. FireWeapon has already made sure at least one is left.
  gun.Shots = Wrap16(gun.Shots - 1);
}

}  // namespace

void AttackCreature(Game& g) {
  const Sentence& s = g.sentence;
  const Word noun = s.NounWord, prep = s.PrepWord, object = s.ObjectWord;
  // ALL is refused before any word is resolved.
  if (object == "ALL" || noun == "ALL") {
    g.out.WriteLine(creatures::kOneAtATime);
    return;
  }
  if (!IsCreatureWord(g.world, noun)) {
    NoLivingTarget(g);
    return;
  }
  const GameInt target = ResolveCreature(g, noun);
  // An object is looked up only after WITH; any other preposition means no weapon (0).
  const GameInt weapon = prep == "WITH" ? ResolveNoun(g, object) : 0;
  // A gun named with WITH sends the words on to FireWeapon, which repeats its own checks. For
  // example, "ATTACK TROLL WITH PISTOL" becomes FireWeapon(TROLL, WITH, PISTOL).
  if (const NounRecord* gun = g.world.Noun(weapon); gun != nullptr && gun->CanShoot) {
    FireWeapon(g, noun, prep, object);
    return;
  }
  // Any other thing numbered kFirstNoun or above turns the attack into a throw. For example,
  // "ATTACK TROLL WITH ROCK" plays as throwing ROCK AT TROLL.
  if (weapon >= kFirstNoun) {
    ThrowThing(g, object, "AT", noun);
    return;
  }
  CreatureRecord* c = g.world.Creature(target);
  if (c == nullptr) {
    // The word names a noun as well, and the noun won: there is no creature to grab.
    NoLivingTarget(g);
    return;
  }
  // A bare-hand attack does not check where the creature is.
  BareHands(g, *c, Lower(noun));
}

void FireGun(Game& g) { FireWeapon(g, g.sentence.NounWord, g.sentence.PrepWord, g.sentence.ObjectWord); }

void FireWeapon(Game& g, Word noun, Word prep, Word object) {
  if (object == "ALL" || noun == "ALL") {
    g.out.WriteLine(creatures::kOneAtATime);
    return;
  }
  // "SHOOT PISTOL AT TROLL" arrives as noun PISTOL, preposition AT and object TROLL. The swap
  // gives noun TROLL, preposition WITH and object PISTOL, the same as "SHOOT TROLL WITH PISTOL".
  if (prep == "AT") {
    std::swap(noun, object);
    prep = "WITH";
  }
  const std::string target = Lower(noun), weapon = Lower(object);
  // A preposition or object of at most one character counts as not given.
  const bool unnamed = prep.size() <= 1 || object.size() <= 1;
  if (!IsCreatureWord(g.world, noun)) {
    Say(g, "It would really make more sense to specify some living");
    Say(g, "creature. Hostility really requires a target of some sort.");
    return;
  }
  if (!IsThingWord(g.world, object) || prep.size() <= 1) {
    if (unnamed) {
      Say(g, "You need to specify what you want to use to shoot at the " + target + "!");
    } else {
      Say(g, "Using the " + weapon + " to kill the " + target + " doesn't make much sense!");
    }
    return;
  }
  World& w = g.world;
  const GameInt targetNumber = ResolveCreature(g, noun);
  const GameInt gunNumber = ResolveNoun(g, object);
  if (unnamed) {
    Say(g, "You need to specify what you want to use to shoot at the " + target + "!");
    return;
  }
  // The gun counts as present when EffectivePlace puts it in the current room or with the player
  // (kPlayer).
  const GameInt gunPlace = EffectivePlace(w, gunNumber);
  if (gunPlace != w.CurrentRoom && gunPlace != kPlayer) {
    Say(g, "Sorry, but there is no " + weapon + " here.");
    return;
  }
  NounRecord* gun = w.Noun(gunNumber);
  if (gun == nullptr || !gun->CanShoot) {
    Say(g, "You can't seem to get the " + weapon + " to shoot!");
    return;
  }
  if (gun->Shots < 1) {
    Say(g, "The " + weapon + " seems to be empty!");
    return;
  }
  CreatureRecord* c = w.Creature(targetNumber);
  // The target must be in the current room. Unlike the creature attacks in CreatureHostility,
  // shooting does not depend on the light.
  if (c == nullptr || c->Location != w.CurrentRoom) {
    Say(g, "There is no " + target + " here.");
    return;
  }
  // A gun lying in the room is first moved to the player, then fired.
  if (gunPlace == w.CurrentRoom) {
    Say(g, "You reach down to get the " + weapon + ".  You fumble and almost drop it.");
    MoveThing(w, gunNumber, kPlayer);
  }
  Shoot(g, gunNumber, *gun, *c, target, weapon);
}

}  // namespace zelt
