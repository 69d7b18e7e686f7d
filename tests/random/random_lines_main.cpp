// zelt-random-lines GAME SEED [COUNT]: the typed lines of one random sequence for a packed game,
// from its title to the end, one per line; the web tests play them in both builds.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "game/error.h"
#include "random/sequences.h"
#include "world/loader.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::cerr << "usage: zelt-random-lines GAME SEED [COUNT]\n";
    return 1;
  }
  try {
    auto world = std::make_unique<zelt::World>();
    zelt::LoadWorld(*world, zelt::GameFilesFor(argv[1]));
    const auto seed = static_cast<std::uint32_t>(std::strtoul(argv[2], nullptr, 10));
    const std::size_t count = argc == 4 ? std::strtoul(argv[3], nullptr, 10) : 40;
    std::cout << zelt::test::Typed(zelt::test::PreludeLines(*world, argv[1]));
    std::cout << zelt::test::Typed(zelt::test::RandomLines(zelt::test::VocabularyOf(*world), seed, count));
  } catch (const zelt::GameFileError& e) {
    std::cerr << "zelt-random-lines: " << e.what() << "\n";
    return 2;
  }
  return 0;
}
