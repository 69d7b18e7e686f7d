// Talking to and asking creatures.
#pragma once

#include "game/game.h"

namespace zelt {

void TellCreature(Game& g);
void AskCreature(Game& g);

}  // namespace zelt
