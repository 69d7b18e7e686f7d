// Attacking and shooting creatures.
#pragma once

#include "game/game.h"

namespace zelt {

void AttackCreature(Game& g);
void FireGun(Game& g);

}  // namespace zelt
