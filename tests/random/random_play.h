// Playing typed lines on a packed game inside the test process, from its first prompt to the end
// of the input, with what was shown and the state a save would hold; the games the random
// sequences are played on.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "random/sequences.h"

namespace zelt::test {

struct PlayResult {
  std::string output;         // everything shown after the first description
  std::string probe;          // what was shown from the probe's first line on (empty without a probe)
  std::string saved;          // the save file of the state at the end
  std::size_t undoDepth = 0;  // moves that could be taken back at the end
  bool atPrompt = false;      // the input ran out at "What Now? "
  bool atDeath = false;       // ... at the resurrection question
  bool over = false;          // the game ended before the input did
};

// Plays input (lines ended by "\n") on the game at gamePath with the random generator seeded by
// seed; when probeAt is given, the generator is seeded again with probeSeed as the byte at that
// offset is read, so that what follows draws the same whatever was drawn before.
PlayResult PlayTyped(const std::string& gamePath, std::uint32_t seed, const std::string& input,
                     std::optional<std::size_t> probeAt = std::nullopt, std::uint32_t probeSeed = 0);

// The fixture games and the demo, each packed once per test program.
struct RandomGame {
  std::string source;  // relative to the source tree
  std::string path;    // the packed game
  Vocabulary words;
};
const std::vector<RandomGame>& RandomGames();

// How many sequences a test plays per game and the first seed: ZELT_RANDOM_COUNT and
// ZELT_RANDOM_SEED change them, to search further than the usual run does.
int SequenceCount(int usual);
std::uint32_t FirstSeed();

}  // namespace zelt::test
