// Saving a game in progress and restoring it.
#pragma once

#include "game/game.h"

namespace zelt {

void SaveGame(Game& g);
void RestoreGame(Game& g);

}  // namespace zelt
