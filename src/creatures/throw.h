// Throwing things at creatures and at other things.
#pragma once

#include "game/game.h"

namespace zelt {

void ThrowThing(Game& g);

}  // namespace zelt
