// The turn loop: one input line per turn, one move per sentence.
#pragma once

#include "game/game.h"

namespace zelt {

// Plays until the game ends (or input ends), then prints the final summary.
void RunGame(Game& g);
// Plays one normalised input line; exposed for tests and benchmarks.
void PlayLine(Game& g);

}  // namespace zelt
