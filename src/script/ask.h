// The questions the scripted commands put to the player: yes or no, a number, and the game's own questions.
#pragma once

#include "game/game.h"

namespace zelt {

// Asks "Please answer Yes or No: "; the first character of the reply in upper case, 0 for an empty one.
char AskYesOrNo(Game& g);
// Asks until the reply holds a number from low to high and stores it as the typed number.
void AskNumber(Game& g, GameInt low, GameInt high);
// Asks question q of the game and records whether the reply matched its answer.
void AskQuestion(Game& g, int q);

}  // namespace zelt
