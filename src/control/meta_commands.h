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
// Plays the game again from its start, without asking first.
void RestartGame(Game& g);

// Whether a person is playing: at a terminal (both ways) or in the page, never a pipe or a script.
// What is added for a person only (hints, offers) is shown only then, and never reaches the
// transcript file.
bool PersonSession(const Game& g);
// Before the first prompt, the line that tells a person the player's commands exist.
void HintAtMetaCommands(Game& g);
// After a line the game did not understand because it asked for an undo or a restart, a line
// that points to the player's command that does it.
void PointToMetaCommand(Game& g);

}  // namespace zelt
