// Random command sequences for a game, from its own words: the same seed gives the same lines on
// every machine, so a failing sequence replays from its seed alone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/world.h"

namespace zelt::test {

// The words a player of this game could type.
struct Vocabulary {
  std::vector<std::string> verbs;      // built-in verbs, their synonyms and the game's own verbs
  std::vector<std::string> things;     // nouns and creatures: names, synonyms, adjective + name
  std::vector<std::string> creatures;  // creature names, to address them
};

Vocabulary VocabularyOf(const World& w);

// count typed lines: sentences of the game's words with ALL, IT, AND and THEN, answers to
// questions, numbers, junk, AGAIN and now and then /undo or /redo. Nothing that saves, restores,
// restarts or writes the transcript: those reach outside the game.
std::vector<std::string> RandomLines(const Vocabulary& words, std::uint32_t seed, std::size_t count);

// The lines that take a game from its title to the first prompt (the title's pause, declining the
// instructions), for the game at gamePath (a path without extension).
std::vector<std::string> PreludeLines(const World& w, const std::string& gamePath);

// Lines as typed input, each ended by a line end.
std::string Typed(const std::vector<std::string>& lines);

}  // namespace zelt::test
