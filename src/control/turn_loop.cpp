// Placeholder until this topic lands.
#include "control/turn_loop.h"

namespace zelt {
void RunGame(Game&) {}
void PlayLine(Game&) {}
}  // namespace zelt
