// Lighting and putting out light sources.
#pragma once

#include "game/game.h"

namespace zelt {

void LightThing(Game& g);
void ExtinguishThing(Game& g);

}  // namespace zelt
