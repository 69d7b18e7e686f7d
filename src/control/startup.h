// The command line, the game-file check and the start-up sequence.
#pragma once

#include <string>
#include <vector>

#include "game/game.h"

namespace zelt {

Options ParseCommandLine(const std::vector<std::string>& args);
void PrintUsage(GameOutput& out);
std::string HelpText(bool sourcePlay);

enum class FileCheck { Ok, NoDirectory, NotCompiled };
// Splits the game argument into directory and name and checks that the compiled game is there.
// When it is not, note (if given) says where and what was looked for.
FileCheck CheckGameFiles(Game& g, std::string* note = nullptr);
// Why the game argument cannot name a game (a control character would split the identity line of
// its save files); empty when it can.
std::string GameNameProblem(const std::string& game);

}  // namespace zelt
