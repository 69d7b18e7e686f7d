// The game packer: a game's source description in JSON becomes the game files.
#pragma once

#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace zelt::pack {

// A fault in the source; the message names the field that is wrong.
struct PackError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Writes outBase + ".DA1" ... ".D$$" (and ".TTL", ".INS" when the source has them).
void PackGame(const nlohmann::json& source, const std::string& outBase);

}  // namespace zelt::pack
