// Writing a packed game: the index file, the record files, the description file and the text files.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "world/world.h"

namespace zelt::pack {

struct PackedGame {
  std::unique_ptr<World> world = std::make_unique<World>();
  std::vector<Line> descriptions{Line()};  // record 0 never starts a text
  std::optional<std::vector<std::string>> title;
  std::optional<std::vector<std::string>> instructions;
};

// The index file, line for line as the player reads it, with CRLF line ends.
std::string IndexFileText(const World& w);
// Writes outBase + ".DA1" ...; throws PackError when a file cannot be written.
void WriteGameFiles(const PackedGame& game, const std::string& outBase);

}  // namespace zelt::pack
