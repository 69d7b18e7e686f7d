// Commands to the player program: lines starting with "/", which never reach the game.
#pragma once

#include "game/game.h"

namespace zelt {

// Whether a typed line is for the player program (its first non-blank character is "/").
bool IsMetaCommand(const Line& typed);
// Carries out a meta command; no move is counted and the game's commands never see it.
void RunMetaCommand(Game& g, const Line& typed);

// Takes back up to n moves, says so and describes the room as a restore does; false, after saying
// so, when there was no move to take back.
bool UndoMoves(Game& g, int n);
// A meta command typed as the answer to the resurrection question: /undo (or /undo N) takes the
// death back (true); anything else is refused with a word why.
bool UndoAsAnswer(Game& g, const Line& typed);
// The start of the game, kept so that it can be played again from the beginning.
void KeepGameStart(Game& g);

}  // namespace zelt
