// The command line, the game-file check and the start-up sequence.
#pragma once

#include <string>
#include <vector>

#include "game/game.h"

namespace zelt {

Options ParseCommandLine(const std::vector<std::string>& args);
void PrintUsage(GameOutput& out);
std::string HelpText();

enum class FileCheck { Ok, NoDirectory, NotCompiled };
// Splits the game argument into directory and name and checks that the compiled game is there.
FileCheck CheckGameFiles(Game& g);

}  // namespace zelt
