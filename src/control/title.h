// The title screen, the credits and the instructions.
#pragma once

#include "game/game.h"

namespace zelt {

void PrintCentred(Game& g, std::string_view text);
void ShowTitle(Game& g);
// The colours the title would set, without showing it (a game resumed from a save).
void ApplyTitleColours(Game& g);
void OfferInstructions(Game& g);

}  // namespace zelt
