// Regression tests for faults that fuzzing and the robustness checks found in loading and play.
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "game/error.h"
#include "support/fixture.h"
#include "world/loader.h"

namespace zelt::test {
namespace {

// A record file without end (a device, here /dev/zero) was read until memory ran out and the
// program died of std::bad_alloc. Loading must stop with a file error or load what it needs.
// DISABLED until the loader bounds its reads: today this test would eat the machine's memory.
TEST(FuzzRegressions, DISABLED_EndlessRecordFileIsNoCrash) {
  std::string game = PackFixtureFile("tests/fixtures/small.json", "GAME");
  std::filesystem::remove(game + ".DA3");
  ASSERT_EQ(::symlink("/dev/zero", (game + ".DA3").c_str()), 0);
  TestGame t;
  try {
    LoadFixture(t, game);
  } catch (const GameFileError&) {
    // The file is refused: as good as loading only what the counts need.
  }
}

}  // namespace
}  // namespace zelt::test
