// Fuzz target: a set of game files (one input split into the index, record and description files)
// loaded and played for a few moves. A broken file must end in GameFileError, nothing worse.
#include <cstddef>
#include <cstdint>
#include <string>

#include "control/program.h"
#include "game/error.h"
#include "harness.h"

namespace {

const std::string& ScratchDirectory() {
  static const std::string dir = zelt::fuzz::MakeScratchDirectory("zelt-fuzz-load");
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelt;
  const std::string base = ScratchDirectory() + "/GAME";
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> files = fuzz::SplitFiles(input);
  for (std::size_t i = 0; i < std::size(fuzz::kGameExtensions); ++i) {
    std::string path = base + std::string(fuzz::kGameExtensions[i]);
    if (i < files.size()) {
      fuzz::WriteFile(path, files[i]);
    } else {
      fuzz::RemoveFile(path);
    }
  }

  Options options;
  options.game = base;
  options.plain = true;
  options.seed = 1;
  options.printerPath = ScratchDirectory() + "/printer.txt";
  CountingScreen screen;
  // Past the introduction and the instructions, then a few moves that read the world widely.
  fuzz::BytesKeyboard keys("\nn\nLOOK\nINVENTORY\nEXAMINE ALL\nGET ALL\nNORTH\nSOUTH\nEAST\nWEST\nUP\nDOWN\nSCORE\n");
  Printer printer(options.printerPath);
  Game game(screen, keys, printer, options);
  try {
    RunProgram(game);
  } catch (const GameFileError&) {
    // The expected way out for a broken game.
  }
  return 0;
}
