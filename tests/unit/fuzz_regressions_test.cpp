// Regression tests for faults that fuzzing and the robustness checks found in loading and play.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "control/title.h"
#include "game/error.h"
#include "support/fixture.h"
#include "world/loader.h"

namespace zelt::test {
namespace {

// A record file without end (a device, here /dev/zero) was read until memory ran out and the
// program died of std::bad_alloc. Loading must stop with a file error or load what it needs.
TEST(FuzzRegressions, EndlessRecordFileIsNoCrash) {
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

// The same for the index file, which has no counts to stop at.
TEST(FuzzRegressions, EndlessIndexFileIsRefused) {
  std::string game = PackFixtureFile("tests/fixtures/small.json", "GAME");
  std::filesystem::remove(game + ".DA1");
  ASSERT_EQ(::symlink("/dev/zero", (game + ".DA1").c_str()), 0);
  TestGame t;
  EXPECT_THROW(LoadFixture(t, game), GameFileError);
}

// An endless title file (here /dev/zero) was read whole and ended in std::bad_alloc; only its
// first part is read now, and the credits follow as usual.
TEST(FuzzRegressions, EndlessTitleFileIsNoCrash) {
  std::string game = PackFixtureFile("tests/fixtures/small.json", "GAME");
  std::filesystem::remove(game + ".TTL");
  ASSERT_EQ(::symlink("/dev/zero", (game + ".TTL").c_str()), 0);
  TestGame t;
  LoadFixture(t, game);
  ShowTitle(t.game);
  EXPECT_NE(t.Output().find("Created using:  The Vornask 1.35"), std::string::npos);
}

// A game file that is a pipe made start-up wait for a writer for ever.
TEST(FuzzRegressions, GameFilesThatArePipesAreRefused) {
  for (const char* ext : {".DA1", ".DA3", ".D$$"}) {
    std::string game = PackFixtureFile("tests/fixtures/small.json", "GAME");
    std::filesystem::remove(game + ext);
    ASSERT_EQ(::mkfifo((game + ext).c_str(), 0600), 0);
    TestGame t;
    EXPECT_THROW(LoadFixture(t, game), GameFileError) << ext;
  }
}

}  // namespace
}  // namespace zelt::test
