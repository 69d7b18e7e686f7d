// The whole run of the program on a given screen and keyboard: start-up, play and the end.
#pragma once

#include "game/game.h"

namespace zelt {

enum ExitCode { kExitPlayed = 0, kExitStartupFailed = 1, kExitBrokenGame = 2 };

// Runs start-up and the game; returns the exit code. Throws GameFileError for a broken game.
int RunProgram(Game& g);

}  // namespace zelt
