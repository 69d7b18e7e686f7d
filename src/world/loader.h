// Loading a game: the index file, the record files and the description file.
#pragma once

#include "game/game.h"

namespace zelt {

// Fills the world from the index and record files; throws GameFileError on a broken file.
void LoadWorld(World& w, const GameFiles& files);
// The whole loading step of start-up: the world, the description file, the introduction.
void LoadGame(Game& g);

}  // namespace zelt
