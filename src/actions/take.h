// Taking, wearing, dropping and removing things.
#pragma once

#include <string_view>

#include "game/game.h"

namespace zelt {

void GetAll(Game& g);
void GetThing(Game& g);
void WearAll(Game& g);
void WearThing(Game& g);
void DropAll(Game& g);
void DropThing(Game& g);  // also REMOVE of one thing
void RemoveAll(Game& g);

// Takes the thing numbered n, named by word as the player typed it.
void TakeThing(Game& g, std::string_view word, int n);
// The refusal to be taken, by the creature's mood and gender.
void RefuseToBeTaken(Game& g, std::string_view word, int creature);

}  // namespace zelt
