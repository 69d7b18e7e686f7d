// The largest legal game as a packer source, and a long session of sentences to play on it.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace zelt::bench {

// 198 rooms, 100 nouns, 100 creatures, 400 scripted commands, every text reference in use and
// over 30,000 description lines. Deterministic: the same source every time.
nlohmann::json LargestGame();

// The answers start-up asks for before the first prompt (the introduction's pause, the
// instructions question).
std::string StartupAnswers();

// `count` sentences, one per line, that play sensibly on LargestGame: a walk over the whole map
// mixed with LOOK, GET/DROP, EXAMINE, the game's own verbs and sentences that fail to parse.
// The mix repeats every few hundred sentences, so any length costs the same per sentence.
std::vector<std::string> SessionSentences(int count);

}  // namespace zelt::bench
