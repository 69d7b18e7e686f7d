// Game file names.
#include "game/game.h"

#include "console/strings.h"
#include "platform/files.h"

namespace zelt {

std::string GameFiles::PathOf(std::string_view extension) const {
  std::string name = GameName.str();
  name += extension;
  if (packed) return JoinPath(directory, name);
  if (auto found = FindFileAnyCase(directory, name)) return *found;
  return JoinPath(directory, name);
}

std::optional<std::string_view> GameFiles::PackedFile(std::string_view extension) const {
  if (!packed) return std::nullopt;
  auto it = packed->find(std::string(extension));
  if (it == packed->end()) return std::nullopt;
  return std::string_view(it->second);
}

GameFiles GameFilesFor(std::string_view game) {
  std::string arg(game);
  for (char& c : arg) {
    if (c == '\\') c = '/';
  }
  GameFiles files;
  std::string base = arg;
  if (std::size_t slash = arg.rfind('/'); slash != std::string::npos) {
    files.directory = arg.substr(0, slash + 1);
    base = arg.substr(slash + 1);
    if (files.directory.size() > 1) files.directory.pop_back();
  }
  files.GameName = base;
  TrimUpper(files.GameName);
  files.GameId = files.GameName;
  files.GameId += ".DAT";
  return files;
}

}  // namespace zelt
