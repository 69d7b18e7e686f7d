// zelt-bench-gen: writes the largest legal game, and optionally a session of sentences for it.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "largest_game.h"
#include "packer.h"

int main(int argc, char** argv) {
  if (argc != 2 && argc != 5) {
    std::fprintf(stderr, "usage: zelt-bench-gen OUTBASE [--session COUNT FILE]\n");
    return 1;
  }
  try {
    zelt::pack::PackGame(zelt::bench::LargestGame(), argv[1]);
    if (argc == 5) {
      if (std::string(argv[2]) != "--session") throw std::runtime_error("unknown option " + std::string(argv[2]));
      int count = std::atoi(argv[3]);
      std::ofstream out(argv[4], std::ios::binary | std::ios::trunc);
      out << zelt::bench::StartupAnswers();
      for (const std::string& s : zelt::bench::SessionSentences(count)) out << s << '\n';
      // The session ends with a confirmed QUIT, so every run stops the same way.
      out << "QUIT\nY\n";
      if (!out) throw std::runtime_error("cannot write " + std::string(argv[4]));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zelt-bench-gen: %s\n", e.what());
    return 1;
  }
  return 0;
}
