// Fuzz target: a game's JSON source packed and checked as zelt-pack and zelt-check do. A faulty
// source must end in PackError with a message, nothing worse.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "check_game.h"
#include "packer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelt;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    nlohmann::json source = pack::ParseSourceText(text, "fuzz.json");
    pack::PackedGame game = pack::PackSource(source);
    pack::FileImages files = pack::LayOutGameFiles(game);
    for (const check::Finding& f : check::CheckPackedSource(source, game, "fuzz.json")) {
      if (check::Describe(f).empty()) __builtin_trap();
    }
  } catch (const pack::PackError& e) {
    // The expected way out for a faulty source; every fault carries its message.
    for (const std::string& fault : pack::FaultsOf(e)) {
      if (fault.empty()) __builtin_trap();
    }
  }
  return 0;
}
