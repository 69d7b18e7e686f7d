// Inventory, quitting, waiting, yelling and the transcript.
#pragma once

#include "game/game.h"

namespace zelt {

void ShowInventory(Game& g);
void ConfirmQuit(Game& g);
void WaitTurn(Game& g);
void Yell(Game& g);
void StartTranscript(Game& g);
void StopTranscript(Game& g);

}  // namespace zelt
