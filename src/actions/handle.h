// Turning, pushing, pulling and playing things; the special exit and the magic word.
#pragma once

#include "game/game.h"

namespace zelt {

void TurnThing(Game& g);
void PushThing(Game& g);
void PullThing(Game& g);
void PlayThing(Game& g);
void ChangeLocations(Game& g);
void MagicWord(Game& g);
// Moves the player through the current room's special exit; does nothing when that names no room.
void SpecialMove(Game& g);

}  // namespace zelt
