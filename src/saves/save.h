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

// Lists the save files of the directories as one list; false (after saying so) when there is none.
bool ListSavedFiles(Game& g, const std::vector<std::string>& dirs);
bool ListSavedFiles(Game& g, const std::string& dir);

// When a hang-up or terminate signal ended the game, saves it as AUTOSAVE in the default place,
// before anything more is tried on a screen that may be gone. Returns the line to tell the player,
// empty when nothing was saved.
std::string AutosaveOnStop(Game& g);
// Whether an AUTOSAVE of this game waits in the default places.
bool AutosaveExists(const Game& g);

// The file name for a typed save name: cut at ".", at most 8 characters, ".$AV". Refused (with the
// reason for the player) when it would name a directory or is empty before its ".".
struct SaveName {
  Word file;           // set when accepted
  std::string refusal;  // set when refused
  bool empty = false;  // nothing typed: abort without a word
};
SaveName MakeSaveName(std::string_view typed);

}  // namespace zelt
