// A small world with an in-memory command table for the scripted-command tests.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "parser/parser.h"
#include "script/scripted.h"
#include "support/test_game.h"
#include "world/queries.h"

namespace zelt::test {

// Token words used throughout. Flag 1 is set and flag 2 clear, so "kIsSet, kSet" is a true
// condition and "kIsSet, kClear" a false one; ShowMessage prints a mark for a message without text.
inline constexpr int kIsSet = 57, kSet = 1, kClear = 2, kNot = 90, kOr = 91, kShow = 148;

struct ScriptWorld {
  TestGame tg;
  int hall = 0, cellar = 0, attic = 0;
  int lamp = 0, box = 0, key = 0, sword = 0, coin = 0;
  int troll = 0;

  ScriptWorld() {
    World& w = tg.world();
    hall = AddRoom(w, "Hall");
    cellar = AddRoom(w, "Cellar");
    attic = AddRoom(w, "Attic");
    lamp = AddNoun(w, "LAMP", kPlayer);
    box = AddNoun(w, "BOX", hall);
    key = AddNoun(w, "KEY", box);
    sword = AddNoun(w, "SWORD", cellar);
    coin = AddNoun(w, "COIN", kPlayer);
    troll = AddCreature(w, "TROLL", hall);
    w.CurrentRoom = static_cast<GameInt>(hall);
    w.SetFlag(1, true);
    RecountPlaces(w);
  }

  World& world() { return tg.world(); }
  Game& game() { return tg.game; }
  NounRecord& Noun(int n) { return *world().Noun(n); }

  // Appends a command; returns its number.
  int Add(std::string_view verb, std::string_view noun, std::string_view object, std::initializer_list<int> tokens,
          int redirect = 0) {
    CommandRecord c;
    c.RedirectVerb = static_cast<GameInt>(redirect);
    c.MatchVerb = verb;
    c.MatchNoun = noun;
    c.MatchObject = object;
    std::size_t k = 0;
    for (int t : tokens) {
      if (k < c.Tokens.size()) c.Tokens[k++] = static_cast<GameInt>(t);
    }
    World& w = world();
    w.commands.push_back(c);
    w.CommandCount = static_cast<GameInt>(w.commands.size());
    w.HasScriptedCommands = true;
    return w.CommandCount;
  }
  void Index(int v, int first, int last) {
    world().VerbCommandIndex[static_cast<std::size_t>(v)] = {static_cast<GameInt>(first), static_cast<GameInt>(last)};
  }

  // The words the pass was called with, as a redirection may leave them.
  Word verb, noun, object;
  // One pass with these words (pass 1 is "ANY" three times).
  void Run(std::string_view v = "ANY", std::string_view n = "ANY", std::string_view o = "ANY") {
    verb = v;
    noun = n;
    object = o;
    RunScriptedCommands(tg.game, verb, noun, object);
  }
  std::string Output() { return tg.Output(); }
};

// What ShowMessage prints for message m when the game has no text for it: a visible mark that an action ran.
inline std::string Shown(int m) { return "MESSAGE " + std::to_string(m) + " is missing from .MSG file!\n"; }

}  // namespace zelt::test
