// Unpacking a game and packing its source gives the same files, and the same play for any sequence.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "packer.h"
#include "random/random_play.h"
#include "support/fixture.h"
#include "unpacker.h"

namespace zelt::test {
namespace {

// Reads the whole file as bytes; a file that cannot be opened reads as "".
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each of the eight files must exist in both packings or in neither, with equal bytes. Then each
// seed's 40 lines must give the same output and the same save on both.
TEST(RandomSequences, UnpackThenPackGivesTheSameFilesAndTheSamePlay) {
  const int count = SequenceCount(10);
  for (const RandomGame& game : RandomGames()) {
    const std::string source = unpack::SourceJson(unpack::Unpack(unpack::ReadGame(game.path)));
    // The same name in another directory: the save file names the game.
    const std::string copy =
        PackFixture(nlohmann::json::parse(source), std::filesystem::path(game.path).filename().string());
    for (const char* ext : {".DA1", ".DA2", ".DA3", ".DA4", ".DA5", ".D$$", ".TTL", ".INS"}) {
      const bool there = std::filesystem::exists(game.path + ext);
      ASSERT_EQ(std::filesystem::exists(copy + ext), there) << game.source << ext;
      if (there) {
        ASSERT_TRUE(Bytes(game.path + ext) == Bytes(copy + ext)) << game.source << ext;
      }
    }
    for (int i = 0; i < count; ++i) {
      // Seeds run on from FirstSeed and wrap past the top of uint32.
      const std::uint32_t seed = FirstSeed() + static_cast<std::uint32_t>(i);
      const std::string typed = Typed(RandomLines(game.words, seed, 40));
      const PlayResult original = PlayTyped(game.path, seed, typed);
      const PlayResult packed = PlayTyped(copy, seed, typed);
      ASSERT_EQ(original.output, packed.output) << game.source << " seed " << seed << ":\n" << typed;
      ASSERT_EQ(original.saved, packed.saved) << game.source << " seed " << seed << ":\n" << typed;
    }
  }
}

}  // namespace
}  // namespace zelt::test
