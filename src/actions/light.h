// Lighting and putting out light sources.
#pragma once

#include <string_view>

#include "game/game.h"

namespace zelt {

void LightThing(Game& g);
void ExtinguishThing(Game& g);
// Lights (on) or puts out the thing named by word; TURN ... ON and OFF come here too.
void SwitchLight(Game& g, std::string_view word, bool on);

}  // namespace zelt
