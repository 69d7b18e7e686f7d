// Opening, closing, locking and unlocking doors and containers.
#pragma once

#include "game/game.h"

namespace zelt {

void OpenThing(Game& g);
void CloseThing(Game& g);
void LockThing(Game& g);
void UnlockThing(Game& g);

}  // namespace zelt
