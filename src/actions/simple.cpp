// Placeholder until this topic lands.
#include "actions/simple.h"

namespace zelt {
void ShowInventory(Game&) {}
void ConfirmQuit(Game&) {}
void WaitTurn(Game&) {}
void Yell(Game&) {}
void StartTranscript(Game&) {}
void StopTranscript(Game&) {}
}  // namespace zelt
