// Saving a game in progress and restoring it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"

namespace zelt {

void SaveGame(Game& g);
void RestoreGame(Game& g);

// Free bytes in a directory; none when they cannot be measured (the save then just tries).
using FreeSpaceProbe = std::function<std::optional<std::uint64_t>(const std::string& dir)>;
void SaveGame(Game& g, const FreeSpaceProbe& freeBytes);

// The drive and directory question: the directory the player named, none when unchanged.
std::optional<std::string> AskDriveAndDirectory(Game& g);

// Where SAVE writes when the player names no directory: --save-dir when given, else the game's
// directory when this user can write there, else the per-user place (created when first needed).
std::string DefaultSaveDirectory(const Game& g);
// Where RESTORE looks when the player names no directory: that place, then the game's directory.
std::vector<std::string> DefaultRestoreDirectories(const Game& g);

// Lists the save files of the directories as one list (AUTOSAVE among them when asked); false (after saying so) when there is none.
bool ListSavedFiles(Game& g, const std::vector<std::string>& dirs, bool withAutosave = false);
bool ListSavedFiles(Game& g, const std::string& dir);

// The autosave of a game: the one file where a stopped game is kept, in the per-user place under
// the game's name and an identity taken from its directory, so that no other game and no save of
// the player's can share it. Restored once, it is renamed so that start-up no longer offers it.
struct AutosavePlace {
  std::string dir, fresh, restored;
};
AutosavePlace AutosavePlaceOf(const Game& g);
// The file name the player restores the autosave by (typed: AUTOSAVE).
inline constexpr std::string_view kAutosaveFile = "AUTOSAVE.$AV";
inline constexpr std::string_view kAutosaveKept = "The game was kept as an autosave: RESTORE with the name AUTOSAVE continues it.";

// When a stop (a signal, or Ctrl-C confirmed) ended a game in progress, keeps it as the autosave,
// before anything more is tried on a screen that may be gone. Returns the line to tell the player,
// empty when nothing was saved.
std::string AutosaveOnStop(Game& g);
// The end of the input in play: the autosave when a stop caused it, then the line end a confirmed
// QUIT would have left, and what became of the game.
void AutosaveAtEndOfInput(Game& g);
// Whether an autosave of this game waits that the player has not restored.
bool AutosaveExists(const Game& g);
// The autosave RESTORE AUTOSAVE takes (restored before or not); none when there is none.
std::optional<std::string> AutosaveToRestore(const Game& g);
// After a restore from path: an autosave restored is no longer offered at start-up.
void MarkAutosaveRestored(const Game& g, const std::string& path);

// The file name for a typed save name: cut at ".", at most 8 characters, ".$AV". Refused (with the
// reason for the player) when it would name a directory or is empty before its ".".
struct SaveName {
  Word file;           // set when accepted
  std::string refusal;  // set when refused
  bool empty = false;  // nothing typed: abort without a word
};
SaveName MakeSaveName(std::string_view typed);

}  // namespace zelt
