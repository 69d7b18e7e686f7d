// Fuzz target: arbitrary typed input played against the demo game in plain mode, from start-up to
// the end of the input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "control/program.h"
#include "harness.h"

namespace {

// A copy of the demo game in the run's own directory, so the printer transcript and the save files
// that the input makes land there and not beside the build's demo game.
const std::string& ScratchDirectory() {
  static const std::string dir = [] {
    namespace fs = std::filesystem;
    std::string d = zelt::fuzz::MakeScratchDirectory("zelt-fuzz-play");
    fs::path demo(ZELT_DEMO_GAME);
    for (const auto& entry : fs::directory_iterator(demo.parent_path())) {
      if (entry.path().stem() == demo.filename()) fs::copy_file(entry.path(), fs::path(d) / entry.path().filename());
    }
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelt;
  Options options;
  options.game = ScratchDirectory() + "/" + std::filesystem::path(ZELT_DEMO_GAME).filename().string();
  options.plain = true;
  options.seed = 7;
  options.printerPath = ScratchDirectory() + "/printer.txt";
  CountingScreen screen;
  fuzz::BytesKeyboard keys(std::string_view(reinterpret_cast<const char*>(data), size));
  Printer printer(options.printerPath);
  Game game(screen, keys, printer, options);
  RunProgram(game);
  return 0;
}
