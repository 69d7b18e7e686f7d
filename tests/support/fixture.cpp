// Packing fixture games into temporary directories that the test program removes at its end.
#include "support/fixture.h"

#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <gtest/gtest.h>

#include "packer.h"
#include "world/loader.h"

namespace zelt::test {
namespace {
namespace fs = std::filesystem;

// One directory per test process, so parallel test processes never share fixtures.
fs::path ProcessRoot() { return fs::temp_directory_path() / ("zelt-tests-" + std::to_string(::getpid())); }

// Registered as a gtest global environment, so TearDown runs once after every test has finished;
// the whole process root goes in one call, and errors are swallowed so a directory that is already
// gone or only partly removable never turns into a failure at exit.
class RemoveFixtures : public ::testing::Environment {
 public:
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(ProcessRoot(), ignored);
  }
};

// The pointer is kept only so that registration happens during static initialisation, before the
// tests run; gtest takes ownership of the new environment.
const ::testing::Environment* const kRemoveFixtures = ::testing::AddGlobalTestEnvironment(new RemoveFixtures);

// Relative fixture paths are resolved against ZELT_SOURCE_DIR, so fixtures are found whatever the
// working directory of the test program is.
fs::path FromSourceTree(const std::string& path) {
  fs::path p(path);
  return p.is_absolute() ? p : fs::path(ZELT_SOURCE_DIR) / p;
}

}  // namespace

// The process root is created first because mkdtemp makes only the last component; mkdtemp
// rewrites the XXXXXX in place inside pattern's buffer, so the returned string is the real new
// directory, and each call gives a different one.
std::string FreshDirectory() {
  fs::create_directories(ProcessRoot());
  std::string pattern = (ProcessRoot() / "game-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a directory in " + pattern);
  return pattern;
}

// The returned path has no extension, and because every call packs into its own fresh directory,
// packing twice under the same name never overwrites an earlier fixture.
std::string PackFixture(const nlohmann::json& source, std::string name) {
  std::string game = FreshDirectory() + "/" + name;
  pack::PackGame(source, game);
  return game;
}

// A file that cannot be opened leaves the stream failed, and the iterators then yield nothing, so
// the result is an empty string rather than an exception.
std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

nlohmann::json ReadFixtureSource(const std::string& path) {
  std::ifstream in(FromSourceTree(path));
  if (!in) throw std::runtime_error("cannot open the fixture " + path);
  return nlohmann::json::parse(in);
}

// The default name is the stem in upper case: "data/cave.json" packs as CAVE.
std::string PackFixtureFile(const std::string& path, std::string name) {
  if (name.empty()) {
    name = FromSourceTree(path).stem().string();
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return PackFixture(ReadFixtureSource(path), name);
}

// "/tmp/x/game-ab12cd/GAME" gives directory "/tmp/x/game-ab12cd", GameName "GAME" and GameId
// "GAME.DAT"; the names are set before LoadWorld, which reads them, and the description file is
// opened only after the world is loaded.
void LoadFixture(Game& g, const std::string& gamePath) {
  fs::path p(gamePath);
  g.files.directory = p.parent_path().string();
  g.files.GameName = p.filename().string();
  g.files.GameId = g.files.GameName;
  g.files.GameId += ".DAT";
  LoadWorld(g.world, g.files);
  g.descriptions.Open(g.files.PathOf(".D$$"));
}

}  // namespace zelt::test
