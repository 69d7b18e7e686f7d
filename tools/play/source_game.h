// Playing a game from its JSON source: packing it in memory and checking it on the way.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zelt::play {

struct PackedSource {
  // Extension (".DA1" ...) -> bytes; empty when the source was refused.
  std::shared_ptr<const std::map<std::string, std::string>> files;
  std::vector<std::string> errors;    // one line each, "error: PLACE: MESSAGE"
  std::vector<std::string> warnings;  // the checker's and the packer's warnings
  bool Ok() const { return files != nullptr; }
};

// Whether a game argument names a source rather than compiled files (it ends in ".json").
bool IsSourcePath(std::string_view arg);
// The game argument that names the source's game: the path without ".json", so that saves and
// the game's name follow the source's directory and stem.
std::string GameArgumentOf(std::string_view sourcePath);
// Reads, packs and checks the source; a source that cannot be read or packed gives errors only.
PackedSource PackSourceFile(const std::string& path);

}  // namespace zelt::play
