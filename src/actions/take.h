// Taking, wearing, dropping and removing things.
#pragma once

#include "game/game.h"

namespace zelt {

void GetAll(Game& g);
void GetThing(Game& g);
void WearAll(Game& g);
void WearThing(Game& g);
void DropAll(Game& g);
void DropThing(Game& g);  // also REMOVE of one thing
void RemoveAll(Game& g);

}  // namespace zelt
