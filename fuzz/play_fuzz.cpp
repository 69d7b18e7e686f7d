// Fuzz target: arbitrary typed input played against the demo game in plain mode, from start-up to
// the end of the input.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "control/program.h"
#include "harness.h"

namespace {

// The run's own directory: the printer transcript and any save files the input makes go there.
const std::string& ScratchDirectory() {
  static const std::string dir = [] {
    std::string d = zelt::fuzz::MakeScratchDirectory("zelt-fuzz-play");
    if (::chdir(d.c_str()) != 0) throw std::runtime_error("cannot enter " + d);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelt;
  Options options;
  options.game = ZELT_DEMO_GAME;
  options.plain = true;
  options.seed = 7;
  options.printerPath = ScratchDirectory() + "/printer.txt";
  fuzz::NullScreen screen;
  fuzz::BytesKeyboard keys(std::string_view(reinterpret_cast<const char*>(data), size));
  Printer printer(options.printerPath);
  Game game(screen, keys, printer, options);
  RunProgram(game);
  return 0;
}
