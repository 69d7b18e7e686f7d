// The command line, parsed once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zelt {

struct Options {
  std::string game;          // as typed: a path whose base name names the game
  bool echoUpperCase = true;  // off with the L switch
  bool directVideo = true;    // off with the B switch (no effect on this platform)
  bool plain = false;
  bool mono = false;
  std::optional<std::uint32_t> seed;
  std::string printerPath = "zelt-transcript.txt";
  std::string saveDir;  // where SAVE writes when no directory is asked for; empty: chosen per game
  bool showUsage = false;
  bool usageAsked = false;  // HELP or ? rather than a wrong command line
  bool showHelp = false;
  bool showVersion = false;
  std::string error;  // a malformed option
};

}  // namespace zelt
