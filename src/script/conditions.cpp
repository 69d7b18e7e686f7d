// The condition tokens of the scripted commands: tests of the world, the sentence and the player's answers.
#include "actions/dispatch.h"
#include "parser/parser.h"
#include "script/ask.h"
#include "script/interpreter.h"
#include "world/queries.h"

namespace zelt {
namespace {

// A number that names no noun (or no creature) makes every test of its fields false, the negative
// ones included: there is no record to read.
template <class Field>
bool NounField(const World& w, int n, Field test) {
  const NounRecord* noun = w.Noun(n);
  return noun != nullptr && test(*noun);
}

// Counters and variables outside 0..25 make their conditions false.
template <class Test>
bool CounterTest(const World& w, int i, Test test) {
  return i >= 0 && i < 26 && test(w.Counters[static_cast<std::size_t>(i)]);
}
template <class Test>
bool VariableTest(const World& w, int i, Test test) {
  return i >= 0 && i < 26 && test(w.Variables[static_cast<std::size_t>(i)]);
}

bool CarriesPointsAtLeast(const World& w, int points) {
  for (int n = kFirstNoun; n <= w.LastNoun(); ++n) {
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
  const int noun = s.NounNumber;
  const int here = w.CurrentRoom;
  switch (code) {
    case 0: return here == p1;
    case 1: return here > p1;
    case 2: return here < p1;
    case 3: return w.NewRoomFlag;
    case 4: return w.FirstTurn;
    case 5: return w.CarriedCount > 0;
    case 6: return w.CarriedCount < 1;
    case 7: return w.WornCount > 0;
    case 8: return CarriesPointsAtLeast(w, p1);
    case 9: return w.WornCount < 1;
    case 10: return CarriedWeight(w) == p1;
    case 11: return CarriedWeight(w) > p1;
    case 12: return CarriedWeight(w) < p1;
    case 13: return IsAtHand(w, p1);
    case 14: return EffectivePlace(w, p1) == kWorn;
    case 15: return EffectivePlace(w, p1) == kPlayer;
    case 16: return EffectivePlace(w, p1) == 0;
    case 17: return EffectivePlace(w, p1) != 0;
    case 18: return EffectivePlace(w, p1) == here;
    case 19: return LocationOf(w, p1) == p2;
    case 20: return EffectivePlace(w, p1) == EffectivePlace(w, p2);
    case 21: return NounField(w, p1, [](const NounRecord& n) { return n.IsOn; });
    case 22: return NounField(w, p1, [](const NounRecord& n) { return !n.IsOn; });
    case 23: {
      const CreatureRecord* c = w.Creature(p1);
      return c != nullptr && c->Follows;
    }
    case 24: return NounField(w, p1, [](const NounRecord& n) { return n.IsOpen; });
    case 25: return NounField(w, p1, [](const NounRecord& n) { return !n.IsOpen; });
    case 26: return NounField(w, p1, [](const NounRecord& n) { return n.Locked; });
    case 27: return NounField(w, p1, [](const NounRecord& n) { return !n.Locked; });
    case 28: return NounField(w, p1, [](const NounRecord& n) { return n.Edible; });
    case 29: return NounField(w, p1, [](const NounRecord& n) { return n.Drinkable; });
    case 30: return NounField(w, p1, [](const NounRecord& n) { return n.Poisonous; });
    case 31: return NounField(w, p1, [](const NounRecord& n) { return n.Movable; });
    case 32: return IsAtHand(w, noun);
    case 33: return EffectivePlace(w, noun) == kWorn;
    case 34: return EffectivePlace(w, noun) == kPlayer;
    case 35: return EffectivePlace(w, noun) == 0;
    case 36: return EffectivePlace(w, noun) != 0;
    case 37: return EffectivePlace(w, noun) == here;
    case 38: return LocationOf(w, noun) == p1;
    case 39: return NounField(w, noun, [](const NounRecord& n) { return n.IsOn; });
    case 40: return NounField(w, noun, [](const NounRecord& n) { return !n.IsOn; });
    case 41: return NounField(w, noun, [](const NounRecord& n) { return n.IsOpen; });
    case 42: return NounField(w, noun, [](const NounRecord& n) { return !n.IsOpen; });
    case 43: return NounField(w, noun, [](const NounRecord& n) { return n.Locked; });
    case 44: return NounField(w, noun, [](const NounRecord& n) { return !n.Locked; });
    case 45: return NounField(w, noun, [](const NounRecord& n) { return n.Edible; });
    case 46: return NounField(w, noun, [](const NounRecord& n) { return n.Drinkable; });
    case 47: return NounField(w, noun, [](const NounRecord& n) { return n.Poisonous; });
    case 48: return NounField(w, noun, [](const NounRecord& n) { return n.Movable; });
    case 49: return NounField(w, noun, [&](const NounRecord& n) { return n.Points == p1; });
    case 50: return NounField(w, noun, [&](const NounRecord& n) { return n.Points > p1; });
    case 51: return NounField(w, noun, [&](const NounRecord& n) { return n.Points < p1; });
    case 52: return NounField(w, noun, [&](const NounRecord& n) { return n.Weight == p1; });
    case 53: return NounField(w, noun, [&](const NounRecord& n) { return n.Weight > p1; });
    case 54: return NounField(w, noun, [&](const NounRecord& n) { return n.Weight < p1; });
    case 55: return RoomIsLit(w);
    case 56: {
      const RoomRecord* room = w.Room(here);
      return room != nullptr && room->LightNeeded >= 1;
    }
    case 57: return p1 >= 0 && p1 < 256 && w.Flag(p1);
    case 58: return p1 >= 0 && p1 < 256 && !w.Flag(p1);
    case 59: return w.CurrentScore() == p1;
    case 60: return w.CurrentScore() > p1;
    case 61: return w.CurrentScore() < p1;
    case 62: return g.world.TypedNumber == p1;
    case 63: return g.world.TypedNumber > p1;
    case 64: return g.world.TypedNumber < p1;
    case 65: return g.world.AnswerMatched;
    case 66: return !g.world.AnswerMatched;
    case 67: return w.Turns == p1;
    case 68: return w.Turns > p1;
    case 69: return w.Turns < p1;
    case 70: return CounterTest(w, p1, [&](GameInt c) { return c == p2; });
    case 71: return CounterTest(w, p1, [&](GameInt c) { return c > p2; });
    case 72: return CounterTest(w, p1, [&](GameInt c) { return c < p2; });
    case 73: return VariableTest(w, p1, [&](GameInt v) { return v == p2; });
    case 74: return VariableTest(w, p1, [&](GameInt v) { return v > p2; });
    case 75: return VariableTest(w, p1, [&](GameInt v) { return v < p2; });
    case 76:
      return VariableTest(w, p2, [&](GameInt other) {
        return VariableTest(w, p1, [&](GameInt v) { return v < other; });
      });
    case 77:
      // A range that ends below 0 draws 0.
      return VariableTest(w, p1, [&](GameInt v) { return v < g.Random(0, p2); });
    case 78: return s.Addressee != 0 && IsAtHand(w, s.Addressee);
    case 79: return s.Addressee == p1;
    case 80: return noun == p1;
    case 81: return s.ObjectNumber == p1;
    case 82: return ThingCountOf(w, p1) > 0;
    case 83: return g.Random(0, 99) < p1;
    case 84: return AskYesOrNo(g) == 'Y';
    case 85: return AskYesOrNo(g) == 'N';
    case 86: return IsDirectionVerb(s.VerbWord);
    case 87: return IsCreatureWord(w, s.NounWord);
    case 88: return IsCreatureWord(w, s.ObjectWord);
    case 89: return IsAtHand(w, s.ObjectNumber);
    default: return false;  // not a condition; the interpreter never asks
  }
}

}  // namespace zelt
