// The whole run of the program on a given screen and keyboard: start-up, play and the end.
#pragma once

#include "game/game.h"

namespace zelt {

// A game stopped by a signal exits with 128 + the signal's number.
enum ExitCode {
  kExitPlayed = 0,
  kExitStartupFailed = 1,
  kExitBrokenGame = 2,
  kExitOutputLost = 3,  // the screen's output could not be written
  kExitUnexpected = 4,  // an error nothing else handled (out of memory)
};

// Runs start-up and the game; returns the exit code. Throws GameFileError for a broken game and
// ScreenLost when the output is gone. note, when given, receives a line for standard error.
int RunProgram(Game& g, std::string* note = nullptr);

}  // namespace zelt
