// Moving through exits, listing exits, and creatures that follow.
#pragma once

#include "game/game.h"

namespace zelt {

void MoveInDirection(Game& g, std::string_view direction);
void ListExits(Game& g, int room);
void MoveFollowers(World& w, int fromRoom, int toRoom);

}  // namespace zelt
