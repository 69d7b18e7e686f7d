// The game packer: a game's source description in JSON becomes the game files.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "source_json.h"
#include "writer.h"

namespace zelt::pack {

// A fault in the source; the message names the field that is wrong. A source with several faults
// throws one PackError holding all of them (what() is the first).
struct PackError : std::runtime_error {
  using std::runtime_error::runtime_error;
  explicit PackError(const std::vector<std::string>& all) : std::runtime_error(all.at(0)), faults(all) {}
  std::vector<std::string> faults;
};

// Every fault of an error, one message each.
std::vector<std::string> FaultsOf(const PackError& e);

// The game a source describes: its world, its description lines and the parts kept raw.
PackedGame PackSource(const nlohmann::json& source);
// The bytes of every file of the game; the warnings say which raw parts no longer fit.
FileImages PackToImages(const nlohmann::json& source, std::vector<std::string>* warnings);
// Writes outBase + ".DA1" ... ".D$$" (and ".TTL", ".INS" when the source has them).
void PackGame(const nlohmann::json& source, const std::string& outBase);

}  // namespace zelt::pack
