// Counters and hostile creatures, once per move.
#pragma once

#include "game/game.h"

namespace zelt {

void CreatureHostility(Game& g);

}  // namespace zelt
