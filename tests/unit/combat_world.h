// A small world for the fighting and talking tests: two rooms, a few things, a troll, a dog and a guard.
#pragma once

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "console/strings.h"
#include "parser/parser.h"
#include "support/test_game.h"
#include "world/queries.h"

namespace zelt::test {

// Each test builds its own copy; the int fields hold the numbers that AddRoom, AddNoun and
// AddCreature return and stay 0 until the constructor assigns them.
struct CombatWorld {
  TestGame tg;
  int hall = 0, cellar = 0;
  int gun = 0, rock = 0, water = 0, box = 0, chest = 0, lamp = 0, bottle = 0, sword = 0, coat = 0, pebble = 0;
  int troll = 0, dog = 0, guard = 0;

  // Rooms come first so that things can be placed in the hall, and the chest comes before the
  // pebble because the pebble's location is the chest's number. RecountPlaces runs last so every
  // place counter matches the locations set above.
  CombatWorld() {
    World& w = tg.world();
    hall = AddRoom(w, "Hall");
    cellar = AddRoom(w, "Cellar");
    gun = AddNoun(w, "GUN", kPlayer);
    Noun(gun).CanShoot = true;
    Noun(gun).Shots = 2;
    rock = AddNoun(w, "ROCK", kPlayer);
    water = AddNoun(w, "WATER", kPlayer);
    Noun(water).Drinkable = true;
    box = AddNoun(w, "BOX", hall);
    Noun(box).Closable = Noun(box).IsOpen = true;
    // A box of size 1 is far smaller than the rock the thing-throwing rows make heavy.
    Noun(box).Size = 1;
    chest = AddNoun(w, "CHEST", kPlayer);
    Noun(chest).Closable = true;
    lamp = AddNoun(w, "LAMP", kPlayer);
    bottle = AddNoun(w, "BOTTLE", kPlayer);
    sword = AddNoun(w, "SWORD", kPlayer);
    // The only worn thing; the coat-throwing test expects WornCount to reach 0 once it is thrown.
    coat = AddNoun(w, "COAT", kWorn);
    pebble = AddNoun(w, "PEBBLE", chest);
    troll = AddCreature(w, "TROLL", hall);
    Creature(troll).Hostile = true;
    // Gender 2 gives the "he/him" wording in the throw tests, 1 gives the guard "she", and the
    // dog, left unset, is "it".
    Creature(troll).Gender = 2;
    Creature(troll).Weapon = static_cast<GameInt>(sword);
    Creature(troll).AttackThreshold = 3;
    dog = AddCreature(w, "DOG", hall);
    guard = AddCreature(w, "GUARD", hall);
    Creature(guard).Gender = 1;
    w.CurrentRoom = static_cast<GameInt>(hall);
    RecountPlaces(w);
  }

  World& world() { return tg.world(); }
  // The returned pointer is dereferenced without a check, so n must be a number the world has.
  NounRecord& Noun(int n) { return *tg.world().Noun(n); }
  CreatureRecord& Creature(int n) { return *tg.world().Creature(n); }

  // Sets the sentence as the parser leaves it: the four words, the typed verb and the resolved numbers.
  void Sentence(std::string_view verb, std::string_view noun, std::string_view prep = "",
                std::string_view object = "", std::string_view typed = "") {
    auto& s = tg.game.sentence;
    s.VerbWord = verb;
    s.NounWord = noun;
    s.PrepWord = prep;
    s.ObjectWord = object;
    // The typed verb defaults to the verb word and is then lowercased, so THROW is stored as
    // "throw" and quoted that way in replies.
    s.TypedVerb = typed.empty() ? verb : typed;
    for (std::size_t i = 0; i < s.TypedVerb.size(); ++i) s.TypedVerb[i] = LowerChar(s.TypedVerb[i]);
    // Both numbers are cleared before resolving, so nothing from an earlier Sentence on this world
    // is left behind.
    s.NounNumber = s.ObjectNumber = 0;
    s.NounNumber = ResolveNoun(tg.game, noun);
    s.ObjectNumber = ResolveNoun(tg.game, object);
  }

  // Every place counter equals the number of nouns located there.
  ::testing::AssertionResult CountersRight() {
    World& w = world();
    // Counts by brute force, scanning every noun's location for place p.
    auto count = [&](int p) {
      int k = 0;
      for (int n = kFirstNoun; n <= w.LastNoun(); ++n) k += w.Noun(n)->Location == p;
      return k;
    };
    std::string wrong;
    // Appends each place whose stored counter differs from the scanned count, so the failure
    // message lists all of them.
    auto check = [&](int p) {
      if (ThingCountOf(w, p) != count(p)) wrong += " " + std::to_string(p);
    };
    // The places that can hold things are the player, the worn slot, every room, every noun acting
    // as a container and every creature.
    check(kPlayer);
    check(kWorn);
    for (int r = kFirstRoom; r <= w.LastRoom(); ++r) check(r);
    for (int n = kFirstNoun; n <= w.LastNoun(); ++n) check(n);
    for (int c = kFirstCreature; c <= w.LastCreature(); ++c) check(c);
    if (wrong.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "wrong counters at" << wrong;
  }
};

}  // namespace zelt::test
