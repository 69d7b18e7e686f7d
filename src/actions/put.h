// Putting things into containers and next to, under, on or behind other things.
#pragma once

#include "game/game.h"

namespace zelt {

void PutThing(Game& g);

}  // namespace zelt
