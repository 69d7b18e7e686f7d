// Fuzz target: arbitrary typed input played against the demo game in plain mode, from start-up to
// the end of the input.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "control/program.h"
#include "harness.h"

namespace {

namespace fs = std::filesystem;

// The demo game's files, found once.
const std::vector<fs::path>& DemoFiles() {
  static const std::vector<fs::path> files = [] {
    std::vector<fs::path> found;
    fs::path demo(ZELT_DEMO_GAME);
    for (const auto& entry : fs::directory_iterator(demo.parent_path()))
      if (entry.path().stem() == demo.filename()) found.push_back(entry.path());
    return found;
  }();
  return files;
}

const std::string& ScratchDirectory() {
  static const std::string dir = zelt::fuzz::MakeScratchDirectory("zelt-fuzz-play");
  return dir;
}

// A folder holding only the demo game, new for every input: the saves and the transcript one input
// makes are never seen by the next, so what an input does depends on that input alone.
std::string FreshGameFolder() {
  fs::path run = fs::path(ScratchDirectory()) / "run";
  fs::remove_all(run);
  fs::create_directory(run);
  for (const fs::path& file : DemoFiles()) {
    std::error_code linked;
    fs::create_hard_link(file, run / file.filename(), linked);
    if (linked) fs::copy_file(file, run / file.filename());
  }
  return run.string();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelt;
  const std::string folder = FreshGameFolder();
  Options options;
  options.game = folder + "/" + fs::path(ZELT_DEMO_GAME).filename().string();
  options.plain = true;
  options.seed = 7;
  options.printerPath = folder + "/printer.txt";
  CountingScreen screen;
  fuzz::BytesKeyboard keys(std::string_view(reinterpret_cast<const char*>(data), size));
  Printer printer(options.printerPath);
  Game game(screen, keys, printer, options);
  RunProgram(game);
  return 0;
}
