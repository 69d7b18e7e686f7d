// Eating and drinking.
#pragma once

#include "game/game.h"

namespace zelt {

void EatThing(Game& g);
void DrinkThing(Game& g);

}  // namespace zelt
