// The way back from game files to a source: reading a compiled game and writing it as the packer's JSON.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/game.h"
#include "writer.h"

namespace zelt::unpack {

// A compiled game as the player loads it, with the bytes of every file it has.
struct GameImage {
  GameFiles files;
  std::unique_ptr<World> world = std::make_unique<World>();
  pack::FileImages original;  // ".DA1" ... -> bytes, for the files that exist
  std::vector<Line> lines;    // every record of the description file, unscrambled
};

// GAME as the player takes it: a path without extension, its base name in any case. Throws
// GameFileError with the player's messages for a missing or broken game.
GameImage ReadGame(const std::string& game);

// The source that packs into byte-identical files. Throws std::logic_error should the source
// not reproduce the game (a fault of this program, never of the game).
nlohmann::ordered_json Unpack(const GameImage& game);

// The source as text for a person: short lists on one line, texts one line each.
std::string SourceJson(const nlohmann::ordered_json& source);

// Game bytes as the source writes them: the PC character set's glyphs in UTF-8.
std::string SourceText(std::string_view bytes, bool keepLineBreaks = false);

}  // namespace zelt::unpack
