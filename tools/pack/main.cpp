// zelt-pack: packs a game's JSON source into the game files the player loads.
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "check_game.h"
#include "packer.h"
#include "safe_files.h"
#include "token_doc.h"
#include "tool_options.h"

namespace {

// Printed to stderr when the arguments other than --force are not exactly SOURCE and OUTBASE. It
// is also handed to AnswerHelpOrVersion, which takes the help request.
constexpr const char* kUsage =
    "usage: zelt-pack [--force] SOURCE.json OUTBASE\n"
    "Writes OUTBASE.DA1 ... OUTBASE.D$$ (and OUTBASE.TTL, OUTBASE.INS when the source has them).\n"
    "OUTBASE is a path without extension, such as games/CASTLE; a trailing .DA1 is taken off.\n"
    "The source format is described in docs/source-format.md. Every fault of the source is listed,\n"
    "with the nearest known key, id, verb or token for a misspelt one; then the game is checked as\n"
    "zelt-check does, and its errors and warnings are listed too. A game with errors is not written.\n"
    "The files are written whole or not at all: a failed write leaves the old game as it was.\n"
    "\n"
    "  --force     write the game although the checker found errors\n"
    "  --help      this text\n"
    "  --version   the version\n"
    "  --tokens    the token table of the source format, in Markdown\n"
    "  --verbs     the verb table, in Markdown\n"
    "\n"
    "Exit status: 0 when the game was written (warnings or not); 1 for a wrong command line, a faulty\n"
    "source, errors found by the checker (without --force) or a file that cannot be written.\n";

}  // namespace

int main(int argc, char** argv) {
  // With no arguments this is empty, so the --tokens and --verbs tests below fail and the argument
  // count check reports the usage.
  std::string first = argc > 1 ? argv[1] : "";
  // Help and version are answered before anything else is looked at. When one was asked for, its
  // exit status is returned at once.
  if (std::optional<int> answered = zelt::tools::AnswerHelpOrVersion(argc, argv, "zelt-pack", kUsage)) return *answered;
  // --tokens and --verbs count only as the sole argument. Next to other arguments they fall
  // through to the loop below as plain positional arguments.
  if (argc == 2 && first == "--tokens") {
    std::fputs(zelt::pack::TokenTableMarkdown().c_str(), stdout);
    return 0;
  }
  if (argc == 2 && first == "--verbs") {
    std::fputs(zelt::pack::VerbTableMarkdown().c_str(), stdout);
    return 0;
  }
  bool force = false;
  std::vector<std::string> args;
  // --force may stand anywhere and any number of times. The remaining arguments keep their order,
  // so the first is always SOURCE and the second OUTBASE.
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--force") {
      force = true;
    } else {
      args.emplace_back(argv[i]);
    }
  }
  if (args.size() != 2) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  const std::string& path = args[0];
  std::string out = args[1];
  // "GAME.DA1" is what an author sees in a listing; the other files take the same base name.
  if (out.size() >= 4) {
    // The suffix test ignores case, since only ASCII a..z are upper-cased in the copy. For example
    // "games/castle.da1" has the tail ".DA1" and becomes "games/castle". Only one suffix is taken
    // off.
    std::string tail = out.substr(out.size() - 4);
    for (char& c : tail) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (tail == ".DA1") out.resize(out.size() - 4);
  }
  // This runs after the suffix is removed, so "games/.DA1" leaves "games/" and is refused as a
  // directory rather than written as hidden files.
  if (out.empty() || out.back() == '/' || out.back() == '\\') {
    std::fprintf(stderr, "zelt-pack: %s names a directory; give the game's name in it, such as %sGAME\n",
                 out.empty() ? "\"\"" : out.c_str(), out.c_str());
    return 1;
  }
  zelt::tools::IgnoreFileSizeLimitSignal();
  nlohmann::json source;
  try {
    source = zelt::pack::ReadSourceFile(path);
  } catch (const zelt::pack::PackError& e) {
    std::fprintf(stderr, "zelt-pack: %s\n", e.what());
    return 1;
  }
  zelt::pack::PackedGame game;
  // PackSource gathers every fault of the source before it throws. FaultsOf turns the error into
  // its list, and each entry is printed against the source path.
  try {
    game = zelt::pack::PackSource(source);
  } catch (const zelt::pack::PackError& e) {
    const std::vector<std::string> faults = zelt::pack::FaultsOf(e);
    for (const std::string& f : faults) std::fprintf(stderr, "zelt-pack: error: %s: %s\n", path.c_str(), f.c_str());
    std::fprintf(stderr, "zelt-pack: %zu error%s in %s; nothing was written\n", faults.size(),
                 faults.size() == 1 ? "" : "s", path.c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zelt-pack: cannot pack %s: %s\n", path.c_str(), e.what());
    return 1;
  }
  try {
    // The files are laid out in memory before the check and before anything is written. A layout
    // failure is caught below and leaves the old game files untouched.
    zelt::pack::FileImages files = zelt::pack::LayOutGameFiles(game);
    for (const std::string& w : game.warnings) std::fprintf(stderr, "zelt-pack: warning: %s\n", w.c_str());
    // The checker is given both the JSON source and the packed game, so its findings can refer to
    // the source.
    const std::vector<zelt::check::Finding> findings = zelt::check::CheckPackedSource(source, game, path);
    int errors = 0;
    for (const auto& f : findings) {
      // Notes say what a line does; zelt-check shows them, packing stays quiet about them.
      if (f.severity == zelt::check::Severity::Note) continue;
      std::fprintf(stderr, "zelt-pack: %s\n", zelt::check::Describe(f).c_str());
      if (f.severity == zelt::check::Severity::Error) ++errors;
    }
    // Only errors block the write. Warnings are printed but never counted, and --force lets a game
    // with errors be written.
    if (errors > 0 && !force) {
      std::fprintf(stderr, "zelt-pack: %d error%s found in %s; the game was not written (--force writes it anyway)\n",
                   errors, errors == 1 ? "" : "s", path.c_str());
      return 1;
    }
    // The write happens only after packing, layout and the check have all passed, so no
    // half-checked game reaches the disk.
    zelt::pack::WriteGameFiles(files, out);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zelt-pack: %s\n", e.what());
    return 1;
  }
  return 0;
}
