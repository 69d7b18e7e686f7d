// Death and resurrection, and the final summary.
#pragma once

#include "game/game.h"

namespace zelt {

void DeathAndResurrection(Game& g);
// Also the SCORE report during play.
void FinalSummary(Game& g);

}  // namespace zelt
