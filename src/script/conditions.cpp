// The condition tokens of the scripted commands: tests of the world, the sentence and the player's answers.
#include "actions/dispatch.h"
#include "parser/parser.h"
#include "script/ask.h"
#include "script/interpreter.h"
#include "script/tokens.h"
#include "world/queries.h"

namespace zelt {
namespace {

// A number that names no noun (or no creature) makes every test of its fields false, the negative
// ones included: there is no record to read.
template <class Field>
bool NounField(const World& w, int n, Field test) {
  const NounRecord* noun = w.Noun(n);
  // A number with no noun record makes the test false.
  return noun != nullptr && test(*noun);
}

// Counters and variables outside 0..25 make their conditions false.
template <class Test>
bool CounterTest(const World& w, int i, Test test) {
  // The index is checked before the array is read, so an invalid index never reaches test.
  return i >= 0 && i < 26 && test(w.Counters[static_cast<std::size_t>(i)]);
}
template <class Test>
bool VariableTest(const World& w, int i, Test test) {
  return i >= 0 && i < 26 && test(w.Variables[static_cast<std::size_t>(i)]);
}

bool CarriesPointsAtLeast(const World& w, int points) {
  // Only nouns whose direct location is the player count; the scan returns at the first match.
  for (int n = kFirstNoun; n <= w.LastNoun(); ++n) {
    // Every noun number from kFirstNoun to LastNoun is dereferenced without a null check.
    const NounRecord& noun = *w.Noun(n);
    if (noun.Location == kPlayer && noun.Points >= points) return true;
  }
  return false;
}

}  // namespace

bool TestCondition(ScriptRun& run, int code, GameInt p1, GameInt p2) {
  Game& g = run.g;
  World& w = g.world;
  const Sentence& s = g.sentence;
  // The noun and the current room are read once on entry, so every condition below sees the same
  // values.
  const int noun = s.NounNumber;
  const int here = w.CurrentRoom;
  switch (static_cast<Tok>(code)) {
    case Tok::InRoom: return here == p1;
    // Room numbers are compared as numbers, so above and below depend on how the rooms are
    // numbered.
    case Tok::InRoomAbove: return here > p1;
    case Tok::InRoomBelow: return here < p1;
    case Tok::RoomIsNew: return w.NewRoomFlag;
    case Tok::IsFirstTurn: return w.FirstTurn;
    // CarriesSomething and CarriesNothing read the kept CarriedCount rather than scanning the
    // nouns.
    case Tok::CarriesSomething: return w.CarriedCount > 0;
    case Tok::CarriesNothing: return w.CarriedCount < 1;
    case Tok::WearsSomething: return w.WornCount > 0;
    case Tok::CarriesPointsAtLeast: return CarriesPointsAtLeast(w, p1);
    case Tok::WearsNothing: return w.WornCount < 1;
    // LoadIs, LoadAbove and LoadBelow recompute CarriedWeight each time they are tested.
    case Tok::LoadIs: return CarriedWeight(w) == p1;
    case Tok::LoadAbove: return CarriedWeight(w) > p1;
    case Tok::LoadBelow: return CarriedWeight(w) < p1;
    case Tok::ThingIsAtHand: return IsAtHand(w, p1);
    case Tok::ThingIsWorn: return EffectivePlace(w, p1) == kWorn;
    case Tok::ThingIsCarried: return EffectivePlace(w, p1) == kPlayer;
    case Tok::ThingIsNowhere: return EffectivePlace(w, p1) == 0;
    case Tok::ThingIsSomewhere: return EffectivePlace(w, p1) != 0;
    case Tok::ThingIsInRoom: return EffectivePlace(w, p1) == here;
    // Uses LocationOf, as NounIsLocatedAt does, while the other place tests use EffectivePlace.
    case Tok::ThingIsLocatedAt: return LocationOf(w, p1) == p2;
    // Two things that are both nowhere have place 0 and count as together.
    case Tok::ThingsAreTogether: return EffectivePlace(w, p1) == EffectivePlace(w, p2);
    case Tok::ThingIsOn: return NounField(w, p1, [](const NounRecord& n) { return n.IsOn; });
    case Tok::ThingIsOff: return NounField(w, p1, [](const NounRecord& n) { return !n.IsOn; });
    case Tok::ThingFollows: {
      const CreatureRecord* c = w.Creature(p1);
      // A number with no creature record is never following.
      return c != nullptr && c->Follows;
    }
    case Tok::ThingIsOpen: return NounField(w, p1, [](const NounRecord& n) { return n.IsOpen; });
    case Tok::ThingIsClosed: return NounField(w, p1, [](const NounRecord& n) { return !n.IsOpen; });
    case Tok::ThingIsLocked: return NounField(w, p1, [](const NounRecord& n) { return n.Locked; });
    case Tok::ThingIsUnlocked: return NounField(w, p1, [](const NounRecord& n) { return !n.Locked; });
    case Tok::ThingIsEdible: return NounField(w, p1, [](const NounRecord& n) { return n.Edible; });
    case Tok::ThingIsDrinkable: return NounField(w, p1, [](const NounRecord& n) { return n.Drinkable; });
    case Tok::ThingIsPoisonous: return NounField(w, p1, [](const NounRecord& n) { return n.Poisonous; });
    case Tok::ThingIsMovable: return NounField(w, p1, [](const NounRecord& n) { return n.Movable; });
    case Tok::NounIsAtHand: return IsAtHand(w, noun);
    case Tok::NounIsWorn: return EffectivePlace(w, noun) == kWorn;
    case Tok::NounIsCarried: return EffectivePlace(w, noun) == kPlayer;
    case Tok::NounIsNowhere: return EffectivePlace(w, noun) == 0;
    case Tok::NounIsSomewhere: return EffectivePlace(w, noun) != 0;
    case Tok::NounIsInRoom: return EffectivePlace(w, noun) == here;
    case Tok::NounIsLocatedAt: return LocationOf(w, noun) == p1;
    case Tok::NounIsOn: return NounField(w, noun, [](const NounRecord& n) { return n.IsOn; });
    case Tok::NounIsOff: return NounField(w, noun, [](const NounRecord& n) { return !n.IsOn; });
    case Tok::NounIsOpen: return NounField(w, noun, [](const NounRecord& n) { return n.IsOpen; });
    case Tok::NounIsClosed: return NounField(w, noun, [](const NounRecord& n) { return !n.IsOpen; });
    case Tok::NounIsLocked: return NounField(w, noun, [](const NounRecord& n) { return n.Locked; });
    case Tok::NounIsUnlocked: return NounField(w, noun, [](const NounRecord& n) { return !n.Locked; });
    case Tok::NounIsEdible: return NounField(w, noun, [](const NounRecord& n) { return n.Edible; });
    case Tok::NounIsDrinkable: return NounField(w, noun, [](const NounRecord& n) { return n.Drinkable; });
    case Tok::NounIsPoisonous: return NounField(w, noun, [](const NounRecord& n) { return n.Poisonous; });
    case Tok::NounIsMovable: return NounField(w, noun, [](const NounRecord& n) { return n.Movable; });
    case Tok::NounPointsAre: return NounField(w, noun, [&](const NounRecord& n) { return n.Points == p1; });
    case Tok::NounPointsAbove: return NounField(w, noun, [&](const NounRecord& n) { return n.Points > p1; });
    case Tok::NounPointsBelow: return NounField(w, noun, [&](const NounRecord& n) { return n.Points < p1; });
    case Tok::NounWeightIs: return NounField(w, noun, [&](const NounRecord& n) { return n.Weight == p1; });
    case Tok::NounWeightAbove: return NounField(w, noun, [&](const NounRecord& n) { return n.Weight > p1; });
    case Tok::NounWeightBelow: return NounField(w, noun, [&](const NounRecord& n) { return n.Weight < p1; });
    case Tok::IsLight: return RoomIsLit(w);
    case Tok::RoomNeedsLight: {
      const RoomRecord* room = w.Room(here);
      // A room needs light when its LightNeeded is 1 or more; a number with no room record needs
      // none.
      return room != nullptr && room->LightNeeded >= 1;
    }
    // A flag number outside 0..255 makes both FlagIsSet and FlagIsClear false.
    case Tok::FlagIsSet: return p1 >= 0 && p1 < 256 && w.Flag(p1);
    case Tok::FlagIsClear: return p1 >= 0 && p1 < 256 && !w.Flag(p1);
    case Tok::ScoreIs: return w.CurrentScore() == p1;
    case Tok::ScoreAbove: return w.CurrentScore() > p1;
    case Tok::ScoreBelow: return w.CurrentScore() < p1;
    // TypedNumber is the last number accepted by AskNumber.
    case Tok::NumberIs: return g.world.TypedNumber == p1;
    case Tok::NumberAbove: return g.world.TypedNumber > p1;
    case Tok::NumberBelow: return g.world.TypedNumber < p1;
    // AskQuestion clears AnswerMatched before any check, so a question numbered out of range, or
    // one that is "NONE", leaves the answer wrong.
    case Tok::AnswerIsRight: return g.world.AnswerMatched;
    case Tok::AnswerIsWrong: return !g.world.AnswerMatched;
    case Tok::TurnsAre: return w.Turns == p1;
    case Tok::TurnsAbove: return w.Turns > p1;
    case Tok::TurnsBelow: return w.Turns < p1;
    case Tok::CounterIs: return CounterTest(w, p1, [&](GameInt c) { return c == p2; });
    case Tok::CounterAbove: return CounterTest(w, p1, [&](GameInt c) { return c > p2; });
    case Tok::CounterBelow: return CounterTest(w, p1, [&](GameInt c) { return c < p2; });
    case Tok::VariableIs: return VariableTest(w, p1, [&](GameInt v) { return v == p2; });
    case Tok::VariableAbove: return VariableTest(w, p1, [&](GameInt v) { return v > p2; });
    case Tok::VariableBelow: return VariableTest(w, p1, [&](GameInt v) { return v < p2; });
    // Tests whether variable p1 is below variable p2, and is false if either index is out of
    // range. For example, with variable 3 = 2 and variable 4 = 5, p1 3 and p2 4 pass.
    case Tok::VariableBelowVariable:
      return VariableTest(w, p2, [&](GameInt other) {
        return VariableTest(w, p1, [&](GameInt v) { return v < other; });
      });
    case Tok::VariableBelowRandom:
      // A range that ends below 0 draws 0.
      return VariableTest(w, p1, [&](GameInt v) { return v < g.Random(0, p2); });
    // Addressee 0 means no one was addressed and never counts as at hand.
    case Tok::AddresseeIsAtHand: return s.Addressee != 0 && IsAtHand(w, s.Addressee);
    case Tok::AddresseeIs: return s.Addressee == p1;
    case Tok::NounIs: return noun == p1;
    case Tok::ObjectIs: return s.ObjectNumber == p1;
    case Tok::PlaceHasThings: return ThingCountOf(w, p1) > 0;
    // p1 acts as a percentage: 0 or less never passes, and 100 or more always does.
    case Tok::Chance: return g.Random(0, 99) < p1;
    // Each of these tests asks the player anew. A reply whose first letter is neither Y nor N, or
    // an empty reply (0), fails both.
    case Tok::PlayerSaysYes: return AskYesOrNo(g) == 'Y';
    case Tok::PlayerSaysNo: return AskYesOrNo(g) == 'N';
    case Tok::VerbIsDirection: return IsDirectionVerb(s.VerbWord);
    case Tok::NounIsCreatureWord: return IsCreatureWord(w, s.NounWord);
    case Tok::ObjectIsCreatureWord: return IsCreatureWord(w, s.ObjectWord);
    case Tok::ObjectIsAtHand: return IsAtHand(w, s.ObjectNumber);
    default: return false;  // not a condition; the interpreter never asks
  }
}

}  // namespace zelt
