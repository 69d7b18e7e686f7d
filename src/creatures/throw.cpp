// Throwing things at creatures and at other things; thrown liquids always evaporate.
#include "creatures/throw.h"

#include <array>
#include <string>

#include "actions/dispatch.h"
#include "actions/take.h"
#include "creatures/creature_words.h"
#include "parser/parser.h"
#include "world/queries.h"

namespace zelt {

using creatures::Lower;

namespace {

// THROW accepts only these prepositions. ThrowThing compares the typed preposition with each one
// using the Word == comparison, so any other preposition is refused before either target path
// runs.
constexpr std::array<std::string_view, 6> kThrowPrepositions = {"INTO", "INSIDE", "IN", "ACROSS", "TO", "AT"};

void Say(Game& g, const std::string& line) { g.out.WriteLine(line); }

// This is false for any number without a noun record, so a creature or an unknown number never
// counts as a liquid.
bool IsDrinkable(const World& w, int t) {
  const NounRecord* n = w.Noun(t);
  return n != nullptr && n->Drinkable;
}

// The thing counts as in hand when its effective place is the player or worn.
bool InHand(const World& w, int t) {
  const GameInt place = EffectivePlace(w, t);
  return place == kPlayer || place == kWorn;
}

// A liquid leaves the game; its positions are kept as they were.
void Evaporate(World& w, int t) {
  NounRecord* n = w.Noun(t);
  if (n == nullptr) return;
  AdjustThingCount(w, n->Location, -1);
  n->Location = 0;
}

// The thing lands beside the target, in whatever holds it; positions are kept as they were.
void LandBeside(World& w, int t, GameInt place) {
  NounRecord* n = w.Noun(t);
  if (n == nullptr) {
    MoveThing(w, t, place);
    return;
  }
  AdjustThingCount(w, n->Location, -1);
  AdjustThingCount(w, place, +1);
  n->Location = place;
}

// The checks run in order: the thing must be in hand, and the creature must be in the current
// room. The outcome then depends on three facts: hostile, whether the thing is the creature's own
// Weapon, and whether it is drinkable. A friendly creature hit by a non-weapon liquid is unharmed.
// The creature's own weapon makes it vanish whether hostile or not. A hostile creature hit by
// anything else gets one more TimesAttacked.
void AtCreature(Game& g, const Word& thingWord, const Word& prep, const Word& targetWord) {
  World& w = g.world;
  const std::string thing = Lower(thingWord), target = Lower(targetWord);
  const GameInt thingNumber = ResolveNoun(g, thingWord);
  const GameInt creatureNumber = ResolveCreature(g, targetWord);
  if (!InHand(w, thingNumber)) {
    Say(g, "You don't have the " + thing + ".");
    return;
  }
  CreatureRecord* c = w.Creature(creatureNumber);
  if (c == nullptr || c->Location != w.CurrentRoom) {
    Say(g, "Sorry, but there is no " + target + " here to " + g.sentence.TypedVerb.str() + " " + Lower(prep) + ".");
    return;
  }
  const Pronouns& p = PronounsFor(c->Gender);
  const std::string cap(p.SubjectCap), subject(p.Subject), object(p.Object), cry(p.Cry);
  const bool isWeapon = c->Weapon == thingNumber;
  const bool liquid = IsDrinkable(w, thingNumber);
  // The weapon test comes first. So a drinkable thing that is also the creature's Weapon skips
  // this branch and destroys the creature further down.
  if (!c->Hostile && !isWeapon && liquid) {
    Say(g, "The " + thing + " soars through the air and splashes onto the " + target + ".");
    Say(g, "The " + target + " shakes off the " + thing + ", which evaporates quickly.");
    Say(g, "The " + target + " seems quite puzzled by your actions, but still doesn't");
    Say(g, "seem hostile.");
    Evaporate(w, thingNumber);
    return;
  }
  Say(g, "The " + thing + " soars through the air toward the " + target + ".");
  Say(g, "It's a direct hit!");
  if (c->Hostile && isWeapon) {
    Say(g, "The " + target + " " + cry + " angrily and writhes in agony as");
    Say(g, subject + " fades away in a cloud of green smoke.");
    // Location 0 takes the creature out of the game, and the weapon falls to the floor of the
    // current room.
    c->Location = 0;
    MoveThing(w, thingNumber, w.CurrentRoom);
  } else if (c->Hostile && !liquid) {
    Say(g, "Unfortunately, the " + thing + " merely bounces off the " + target + "'s" + " head,");
    Say(g, "and appears to make " + object + " quite angry.");
    MoveThing(w, thingNumber, w.CurrentRoom);
    // The attack count goes up by one, passed through Wrap16. The thrown thing stays in the room.
    c->TimesAttacked = Wrap16(c->TimesAttacked + 1);
  } else if (c->Hostile) {
    Say(g, "The " + thing + " splashes against the " + target + " soaking " + object + " and");
    Say(g, "clearly angering " + object + ". Although the " + thing + " evaporates quickly,");
    Say(g, "the " + target + " doesn't seem to like you.");
    // A liquid thrown at a hostile creature still evaporates, but it is counted as an attack.
    Evaporate(w, thingNumber);
    c->TimesAttacked = Wrap16(c->TimesAttacked + 1);
  } else if (isWeapon) {
    Say(g, "The " + target + " " + cry + " and gives you a puzzled look, as if");
    Say(g, subject + " couldn't understand why you would want to hurt " + object + ".");
    Say(g, cap + " writhes in agony and fades away in a cloud of white smoke,");
    Say(g, "but never seems even a bit angry; only confused, upset, and perhaps betrayed.");
    c->Location = 0;
    MoveThing(w, thingNumber, w.CurrentRoom);
  } else {
    Say(g, "The " + target + " " + cry + " and gives you a puzzled look,");
    Say(g, "clearly confused by your actions. " + cap + " retreats a");
    Say(g, "few inches, watching you more carefully than before, but");
    Say(g, "still doesn't seem hostile.");
    MoveThing(w, thingNumber, w.CurrentRoom);
  }
}

// The checks run in order: the thing is not thrown at itself, the thing is in hand, and the
// target's effective place is the current room. Liquids then evaporate, with wording that depends
// on whether the target is open. Solid things go into an open target, or land beside a closed one.
void AtThing(Game& g, const Word& thingWord, const Word& prep, const Word& targetWord) {
  World& w = g.world;
  const std::string thing = Lower(thingWord), target = Lower(targetWord);
  const GameInt thingNumber = ResolveNoun(g, thingWord);
  const GameInt targetNumber = ResolveNoun(g, targetWord);
  // Two words that resolve to the same number, e.g. THROW BOX AT BOX, are refused before the hand
  // check.
  if (thingNumber == targetNumber) {
    Say(g, "Sorry, but it is impossible to " + g.sentence.TypedVerb.str() + " the " + thing + " " + Lower(prep) +
               " itself!");
    return;
  }
  if (!InHand(w, thingNumber)) {
    Say(g, "You don't have the " + thing + ".");
    return;
  }
  if (EffectivePlace(w, targetNumber) != w.CurrentRoom) {
    Say(g, "There " + std::string(IsAre(w, targetNumber)) + " no " + target + " here.");
    return;
  }
  const std::string itThem(ItThem(w, targetNumber));
  const NounRecord* targetNoun = w.Noun(targetNumber);
  const bool open = targetNoun != nullptr && targetNoun->IsOpen;
  const std::string soars = "The " + thing + " soars through the air toward the " + target + ", and ";
  if (IsDrinkable(w, thingNumber)) {
    if (open) {
      Say(g, soars + "sloshes");
      Say(g, "into and around " + itThem + ". For a moment, everything is soaked with " + thing + ",");
    } else {
      Say(g, soars + "splashes");
      Say(g, "against " + itThem + ". For a moment, everything is soaked with " + thing + ",");
    }
    Say(g, "but the liquid quickly evaporates.");
    Evaporate(w, thingNumber);
    return;
  }
  Say(g, soars + "lands");
  if (open) {
    Say(g, "in " + itThem + " with a \"thunk.\"");
    MoveThing(w, thingNumber, targetNumber);
  } else {
    Say(g, "with a \"thud\" next to " + itThem + ".");
    // Here the thing lands in whatever directly holds the target (LocationOf), which may be a
    // container rather than the room.
    LandBeside(w, thingNumber, LocationOf(w, targetNumber));
  }
}

}  // namespace

// This overload passes the sentence's own words on to the four-word form.
void ThrowThing(Game& g) { ThrowThing(g, g.sentence.NounWord, g.sentence.PrepWord, g.sentence.ObjectWord); }

void ThrowThing(Game& g, Word thing, Word prep, Word target) {
  // "ALL" on either side is refused before the preposition is looked at.
  if (target == "ALL" || thing == "ALL") {
    g.out.WriteLine(creatures::kOneAtATime);
    return;
  }
  // With no preposition, THROW X is handled by DropThing. DropThing is given only the game, not
  // the words passed here.
  if (prep.empty()) {
    DropThing(g);
    return;
  }
  bool known = false;
  // known becomes true on the first match and stays true.
  for (std::string_view p : kThrowPrepositions) known = known || prep == p;
  if (!known) {
    g.out.WriteLine(" I don't understand what you mean.");
    return;
  }
  // The target word alone decides the path. A creature word goes to AtCreature, anything else to
  // AtThing.
  if (IsCreatureWord(g.world, target)) {
    AtCreature(g, thing, prep, target);
  } else {
    AtThing(g, thing, prep, target);
  }
}

}  // namespace zelt
