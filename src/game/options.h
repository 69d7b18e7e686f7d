// The command line, parsed once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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
  bool noMore = false;      // --no-more: no pause waits for Return
  bool showStatus = false;  // --status: the status line's content as a line when the room or score changes
  bool screenReader = false;  // --screen-reader: plain text for speech (no pauses, status, no block art)
  bool listGames = false;     // --list: the games that can be played by name
  bool showUsage = false;
  bool usageAsked = false;  // HELP or ? rather than a wrong command line
  bool showHelp = false;
  bool showVersion = false;
  bool modernKeys = false;  // cursor keys edit the line instead of entering commands
  std::string colours;      // colour words as the COLORS command takes them; empty for the game's
  // Where each setting in force came from, and the settings file's problems, for /settings.
  std::vector<std::pair<std::string, std::string>> settingOrigins;
  std::vector<std::string> settingsProblems;
  std::string settingsFile;  // where the settings file is looked for
  std::string error;  // a malformed option
};

}  // namespace zelt
