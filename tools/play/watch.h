// zelt --watch: plays a source and, whenever it is saved, repacks it and replays what was typed.
#pragma once

#include <string>

#include "game/options.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/screen.h"

namespace zelt::play {

// Plays the source (options.game names it) on the screen and keyboard. When a typed line is
// complete and the source has been saved since it was last packed, the source is packed and
// checked again; a sound source replaces the game and everything typed so far is replayed into
// it unseen, so the author stands where they stood, and the first reply that changed is named.
// A source that no longer packs is reported and play goes on in the game as it was. The watcher's
// messages go to the screen when a person plays, else to standard error; never to the printer.
// Returns the exit code as RunProgram does; note receives a line for standard error.
int PlayWatched(const std::string& sourcePath, Options options, Screen& screen, Keyboard& keyboard, Printer& printer,
                std::string* note);

}  // namespace zelt::play
