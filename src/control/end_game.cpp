// Placeholder until this topic lands.
#include "control/end_game.h"

namespace zelt {
void DeathAndResurrection(Game&) {}
void FinalSummary(Game&) {}
}  // namespace zelt
