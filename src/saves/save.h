// Saving a game in progress and restoring it.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/game.h"

namespace zelt {

void SaveGame(Game& g);
void RestoreGame(Game& g);

// Free bytes in a directory; none when they cannot be measured (the save then just tries).
using FreeSpaceProbe = std::function<std::optional<std::uint64_t>(const std::string& dir)>;
void SaveGame(Game& g, const FreeSpaceProbe& freeBytes);

// The drive and directory question: the directory to use, g.files.directory when unchanged.
std::string AskDriveAndDirectory(Game& g);

// Lists the save files in dir; false (after saying so) when there is none.
bool ListSavedFiles(Game& g, const std::string& dir);

// The file name for a typed save name: cut at ".", at most 8 characters, ".$AV". Refused (with the
// reason for the player) when it would name a directory or is empty before its ".".
struct SaveName {
  Word file;           // set when accepted
  std::string refusal;  // set when refused
  bool empty = false;  // nothing typed: abort without a word
};
SaveName MakeSaveName(std::string_view typed);

}  // namespace zelt
