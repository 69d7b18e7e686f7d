// Fuzz target: a save file read into the loaded demo game; when it is accepted, the restored game
// is played for a few moves, so values the reading let through are used for real.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "control/turn_loop.h"
#include "harness.h"
#include "saves/save_file.h"
#include "script/substitute.h"
#include "world/loader.h"

namespace {

// The demo game, loaded once; each input starts from a copy of its world.
struct Demo {
  Demo() {
    std::filesystem::path p(ZELT_DEMO_GAME);
    files.directory = p.parent_path().string();
    files.GameName = p.filename().string();
    files.GameId = files.GameName;
    files.GameId += ".DAT";
    zelt::LoadWorld(world, files);
    records = static_cast<long>(std::filesystem::file_size(files.PathOf(".D$$")) / 81);
  }
  zelt::GameFiles files;
  zelt::World world;
  long records = 0;
};

const Demo& TheDemo() {
  static const Demo demo;
  return demo;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace zelt;
  const Demo& demo = TheDemo();
  std::string_view text(reinterpret_cast<const char*>(data), size);
  SaveFileReading reading = ReadSaveFile(text, demo.world, demo.files.GameId.view(), demo.records);
  if (reading.status != SaveFileStatus::Ok) return 0;

  CountingScreen screen;
  fuzz::BytesKeyboard keys("LOOK\nINVENTORY\nSCORE\nEXAMINE ALL\nGET ALL\nDROP ALL\nNORTH\nSOUTH\nEAST\nWEST\nUP\nDOWN\n");
  Printer printer("");
  Options options;
  options.plain = true;
  Game game(screen, keys, printer, options);
  game.files = demo.files;
  game.world = demo.world;
  ApplySavedGame(reading.game, game.world);
  game.descriptions.Open(game.files.PathOf(".D$$"));
  game.substitute = SubstituteLine;
  RunGame(game);
  return 0;
}
