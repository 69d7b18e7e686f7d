// The game author's test commands and the order form.
#pragma once

#include "game/game.h"

namespace zelt {

// Whether the whole normalised line is one of the test commands.
bool IsDebugCommand(std::string_view line);
void RunDebugCommand(Game& g, std::string_view line);

}  // namespace zelt
