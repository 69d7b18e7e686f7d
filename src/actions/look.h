// Describing rooms, examining and reading things.
#pragma once

#include "game/game.h"

namespace zelt {

// The description step after every sentence (full, brief or dark as the move calls for).
void DescribeRoom(Game& g);
void ExamineThing(Game& g);
void ReadThing(Game& g);

}  // namespace zelt
