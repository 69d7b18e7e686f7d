// Death and resurrection, and the final summary.
#pragma once

#include "game/game.h"

namespace zelt {

void DeathAndResurrection(Game& g);
// Also the SCORE report during play.
void FinalSummary(Game& g);
// After the final summary, for a person only: /undo takes back the last move and /restart plays
// again (true: play goes on); Return, or the end of input, leaves (false).
bool OfferAnotherGo(Game& g);

}  // namespace zelt
