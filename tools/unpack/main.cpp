// zelt-unpack: writes a compiled game as the JSON source that zelt-pack turns back into the same files.
#include <cstdio>
#include <optional>
#include <string>

#include "game/error.h"
#include "game/game.h"
#include "platform/files.h"
#include "safe_files.h"
#include "tool_options.h"
#include "unpacker.h"

namespace {

// Printed whole to stderr when the argument count is wrong, and also handed to AnswerHelpOrVersion
// for its --help answer.
constexpr const char* kUsage =
    "usage: zelt-unpack GAME OUT.json\n"
    "Reads the game files GAME.DA1 ... GAME.D$$ (GAME as zelt takes it: a path without extension,\n"
    "its name in any case) and writes their source as zelt-pack reads it. Packing that source gives\n"
    "files identical to the game's. The source format is described in docs/source-format.md.\n"
    "OUT.json is written whole or not at all: when the write fails (a full disk, a size limit) a\n"
    "file that was there stays as it was.\n"
    "\n"
    "  --help      this text\n"
    "  --version   the version\n"
    "\n"
    "Exit status: 0 when the source was written; 1 for a wrong command line or an output that cannot\n"
    "be written (with the system's reason); 2 when a game file is broken.\n";

}  // namespace

int main(int argc, char** argv) {
  // When the helper has answered --help or --version, the status it returns is the exit status and
  // nothing is read or written.
  if (std::optional<int> answered = zelt::tools::AnswerHelpOrVersion(argc, argv, "zelt-unpack", kUsage)) return *answered;
  if (argc != 3) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  const std::string game = argv[1], out = argv[2];
  // Only the directory part of the game path is checked here. An empty directory means a bare
  // name, so the check is skipped; a missing directory gets its own message and status 1 rather
  // than the status 2 of a broken game.
  if (const std::string dir = zelt::GameFilesFor(game).directory; !dir.empty() && !zelt::IsDirectory(dir)) {
    std::fprintf(stderr, "zelt-unpack: Cannot find directory: %s\n", dir.c_str());
    return 1;
  }
  nlohmann::ordered_json source;
  try {
    // Reading and unpacking both end here on failure with status 2. A logic_error from Unpack's
    // own round-trip check falls into the second branch.
    source = zelt::unpack::Unpack(zelt::unpack::ReadGame(game));
  } catch (const zelt::GameFileError& e) {
    std::fprintf(stderr, "zelt-unpack: broken game file %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zelt-unpack: cannot unpack %s: %s\n", game.c_str(), e.what());
    return 2;
  }
  // An author's source that is there stays whole until the new one is written in full.
  zelt::tools::IgnoreFileSizeLimitSignal();
  try {
    // One output file, written from the printed JSON; a failure leaves an existing file as it was,
    // and its reason comes back in the WriteError message.
    zelt::tools::WriteFilesWhole({{out, zelt::unpack::SourceJson(source)}});
  } catch (const zelt::tools::WriteError& e) {
    std::fprintf(stderr, "zelt-unpack: %s\n", e.what());
    return 1;
  }
  return 0;
}
