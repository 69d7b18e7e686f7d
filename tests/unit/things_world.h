// A two-room world for the tests of the verbs that handle things, with the sentence set as the parser leaves it.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "console/strings.h"
#include "parser/parser.h"
#include "support/test_game.h"
#include "world/queries.h"

namespace zelt::test {

struct ThingsWorld : ::testing::Test {
  TestGame tg;
  World& w = tg.world();
  Game& g = tg.game;
  int hall = AddRoom(w, "Hall");
  int yard = AddRoom(w, "Yard");

  ThingsWorld() { w.CurrentRoom = static_cast<GameInt>(hall); }

  NounRecord& N(int n) { return *w.Noun(n); }
  CreatureRecord& C(int n) { return *w.Creature(n); }

  // A noun with an adjective and weight and size, counted at its place.
  int Thing(std::string_view name, int location, std::string_view adjective = " ", int weight = 1, int size = 1) {
    int n = AddNoun(w, name, location);
    N(n).Adjective = adjective;
    N(n).Weight = static_cast<GameInt>(weight);
    N(n).Size = static_cast<GameInt>(size);
    N(n).Movable = true;
    AdjustThingCount(w, location, +1);
    return n;
  }

  // The sentence as the parser leaves it; typed is the verb as typed (the verb word when empty).
  void Say(std::string_view verb, std::string_view noun, std::string_view prep = "", std::string_view object = "",
           std::string_view typed = "") {
    Sentence& s = g.sentence;
    s.VerbWord = verb;
    s.NounWord = noun;
    s.PrepWord = prep;
    s.ObjectWord = object;
    s.TypedVerb = typed.empty() ? verb : typed;
    LowerCase(s.TypedVerb);
    s.ParseFailed = false;
    s.MatchAdjective = "";
    s.NounNumber = 0;
    s.ObjectNumber = 0;
    s.NounNumber = noun.empty() ? 0 : ResolveNoun(g, noun);
    s.ObjectNumber = object.empty() ? 0 : ResolveNoun(g, object);
  }

  // Runs a handler on the sentence and returns what it printed.
  std::string Run(void (*handler)(Game&)) {
    handler(g);
    return tg.Output();
  }
  std::string Do(void (*handler)(Game&), std::string_view verb, std::string_view noun, std::string_view prep = "",
                 std::string_view object = "", std::string_view typed = "") {
    Say(verb, noun, prep, object, typed);
    return Run(handler);
  }
};

// Every place counter equals the number of nouns located exactly there.
inline ::testing::AssertionResult CountersMatchLocations(const World& w) {
  auto count = [&](int place) {
    int k = 0;
    for (int n = kFirstNoun; n <= w.LastNoun(); ++n) k += w.Noun(n)->Location == place ? 1 : 0;
    return k;
  };
  auto check = [&](int place) -> std::string {
    int expected = count(place);
    int actual = ThingCountOf(w, place);
    if (expected == actual) return {};
    return "place " + std::to_string(place) + " counts " + std::to_string(actual) + ", holds " +
           std::to_string(expected) + "\n";
  };
  std::string faults = check(kPlayer) + check(kWorn);
  for (int r = kFirstRoom; r <= w.LastRoom(); ++r) faults += check(r);
  for (int n = kFirstNoun; n <= w.LastNoun(); ++n) faults += check(n);
  for (int c = kFirstCreature; c <= w.LastCreature(); ++c) faults += check(c);
  if (faults.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << faults;
}

}  // namespace zelt::test
