// Throwing things at creatures and at other things.
#pragma once

#include "game/game.h"
#include "world/text.h"

namespace zelt {

// THROW with the sentence's noun, preposition and object.
void ThrowThing(Game& g);
// Throwing the thing named by thing at (into, across, to) the one named by target.
void ThrowThing(Game& g, Word thing, Word prep, Word target);

}  // namespace zelt
