// Showing variables, counters and the sentence's words inside game texts.
#pragma once

#include "game/game.h"

namespace zelt {

void SubstituteLine(Game& g, Line& line);

}  // namespace zelt
