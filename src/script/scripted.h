// The game's scripted commands: matching a sentence and running token lists.
#pragma once

#include "game/game.h"

namespace zelt {

// One pass over the commands indexed for the verb (or the addressee); the words may be rewritten.
void RunScriptedCommands(Game& g, Word& verb, Word& noun, Word& object);

}  // namespace zelt
