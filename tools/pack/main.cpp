// zelt-pack: packs a game's JSON source into the game files the player loads.
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

#include "check_game.h"
#include "packer.h"
#include "token_doc.h"
#include "tool_options.h"

namespace {

constexpr const char* kUsage =
    "usage: zelt-pack SOURCE.json OUTBASE\n"
    "Writes OUTBASE.DA1 ... OUTBASE.D$$ (and OUTBASE.TTL, OUTBASE.INS when the source has them).\n"
    "OUTBASE is a path without extension, such as games/CASTLE; a trailing .DA1 is taken off.\n"
    "The source format is described in docs/source-format.md; zelt-check SOURCE.json lists what\n"
    "will go wrong in play, and zelt-pack prints the same findings as warnings.\n"
    "\n"
    "  --help      this text\n"
    "  --version   the version\n"
    "  --tokens    the token table of the source format, in Markdown\n"
    "  --verbs     the verb table, in Markdown\n"
    "\n"
    "Exit status: 0 when the game was written; 1 for a wrong command line, a faulty source or a\n"
    "file that cannot be written.\n";

}  // namespace

int main(int argc, char** argv) {
  std::string first = argc > 1 ? argv[1] : "";
  if (std::optional<int> answered = zelt::tools::AnswerHelpOrVersion(argc, argv, "zelt-pack", kUsage)) return *answered;
  if (argc == 2 && first == "--tokens") {
    std::fputs(zelt::pack::TokenTableMarkdown().c_str(), stdout);
    return 0;
  }
  if (argc == 2 && first == "--verbs") {
    std::fputs(zelt::pack::VerbTableMarkdown().c_str(), stdout);
    return 0;
  }
  if (argc != 3) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  std::string out = argv[2];
  // "GAME.DA1" is what an author sees in a listing; the other files take the same base name.
  if (out.size() >= 4) {
    std::string tail = out.substr(out.size() - 4);
    for (char& c : tail) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (tail == ".DA1") out.resize(out.size() - 4);
  }
  if (out.empty() || out.back() == '/' || out.back() == '\\') {
    std::fprintf(stderr, "zelt-pack: %s names a directory; give the game's name in it, such as %sGAME\n",
                 out.empty() ? "\"\"" : out.c_str(), out.c_str());
    return 1;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "zelt-pack: cannot open %s\n", argv[1]);
    return 1;
  }
  try {
    nlohmann::json source = nlohmann::json::parse(in);
    zelt::pack::PackedGame game = zelt::pack::PackSource(source);
    zelt::pack::FileImages files = zelt::pack::LayOutGameFiles(game);
    zelt::pack::WriteGameFiles(files, out);
    for (const std::string& w : game.warnings) std::fprintf(stderr, "zelt-pack: warning: %s\n", w.c_str());
    for (const auto& f : zelt::check::CheckPackedSource(source, game, argv[1])) {
      std::fprintf(stderr, "zelt-pack: %s\n", zelt::check::Describe(f).c_str());
    }
  } catch (const nlohmann::json::exception& e) {
    std::fprintf(stderr, "zelt-pack: %s: %s\n", argv[1], e.what());
    return 1;
  } catch (const zelt::pack::PackError& e) {
    std::fprintf(stderr, "zelt-pack: %s\n", e.what());
    return 1;
  }
  return 0;
}
