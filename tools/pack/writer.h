// Laying out a packed game as the bytes of its files, and writing them.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "world/world.h"

namespace zelt::pack {

// Bytes of the files that the source's fields leave open, kept for a byte-exact copy of a game.
struct RawParts {
  std::string indexLineEnd = "\r\n";
  std::map<int, std::string> indexLines;  // line number from 1 -> the line's exact bytes, with its end
  std::map<std::string, std::map<std::size_t, std::string>> bytes;  // extension -> offset -> bytes
};

struct PackedGame {
  std::unique_ptr<World> world = std::make_unique<World>();
  std::vector<Line> descriptions{Line()};  // record 0 never starts a text
  // A title or instructions file as lines (written with CRLF) or as the file's exact text.
  std::optional<std::vector<std::string>> title, instructions;
  std::optional<std::string> titleText, instructionsText;
  RawParts raw;
  std::vector<std::string> warnings;
  std::vector<std::size_t> commandSource;  // command i + 1 came from commands[commandSource[i]]
};

// File extension (".DA1" ...) -> bytes; a file that the game does not have is absent.
using FileImages = std::map<std::string, std::string>;

// The index file, line for line as the player reads it.
std::string IndexFileText(const World& w, const RawParts& raw, std::vector<std::string>* warnings);
// Every file of the game, raw parts applied where they still fit the fields.
FileImages LayOutGameFiles(PackedGame& game);
// Writes outBase + extension for each image and removes the game's other files of that name;
// all are written or none (what was there stays whole); throws PackError, with the system's reason,
// when a file cannot be written.
void WriteGameFiles(const FileImages& files, const std::string& outBase);

}  // namespace zelt::pack
