// zelt-pack: packs a game's JSON source into the game files the player loads.
#include <cstdio>
#include <fstream>
#include <string>

#include "packer.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: zelt-pack SOURCE.json OUTBASE\n"
               "Writes OUTBASE.DA1 ... OUTBASE.D$$ (and OUTBASE.TTL, OUTBASE.INS when the source has them).\n",
               stderr);
    return 1;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "zelt-pack: cannot open %s\n", argv[1]);
    return 1;
  }
  try {
    nlohmann::json source = nlohmann::json::parse(in);
    zelt::pack::PackGame(source, argv[2]);
  } catch (const nlohmann::json::exception& e) {
    std::fprintf(stderr, "zelt-pack: %s: %s\n", argv[1], e.what());
    return 1;
  } catch (const zelt::pack::PackError& e) {
    std::fprintf(stderr, "zelt-pack: %s\n", e.what());
    return 1;
  }
  return 0;
}
