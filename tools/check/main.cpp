// zelt-check: lists what will go wrong in play, for a JSON source or a compiled game.
#include <cstdio>
#include <optional>
#include <string>

#include "check_game.h"
#include "game/error.h"
#include "tool_options.h"

namespace {

// The usage text is printed for --help and, on stderr, for a wrong number of arguments.
constexpr const char* kUsage =
    "usage: zelt-check GAME | SOURCE.json\n"
    "Checks a game for what will go wrong in play: texts beyond the description file or empty,\n"
    "exits and locations that are no room, things in containers that cannot hold them, container\n"
    "circles, rooms and nouns that can never be reached, scripted commands with illegal tokens or\n"
    "parameters of the wrong kind, redirections to verbs without commands or in circles, missing\n"
    "messages, questions without answers and substitution markers beyond the variables.\n"
    "It also warns of what will surprise players: nouns without an adjective (replies say\n"
    "\"no_adj\"), title and instructions lines that never show, colour lines that set nothing,\n"
    "a max_score below the points the game awards, points scored before the first move, words\n"
    "the player can never type, commands whose words never match, and abbreviations the game's\n"
    "texts ask for but do not define. Notes say which colour each COLOR line of the title sets.\n"
    "A name ending in .json is a source; anything else is a compiled game (GAME.DA1 ...).\n"
    "\n"
    "  --help      this text\n"
    "  --version   the version\n"
    "\n"
    "Exit status: 0 clean (notes aside); 1 warnings only; 2 errors (or a game or source that cannot\n"
    "be read); 3 for a wrong command line.\n";

bool EndsWith(const std::string& s, const std::string& tail) {
  // A string shorter than the tail never matches.
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  // arg is empty when no argument is given, and is only used once exactly one is present.
  std::string arg = argc > 1 ? argv[1] : "";
  // When the help or version option was answered, its status ends the program; otherwise checking
  // goes on.
  if (std::optional<int> answered = zelt::tools::AnswerHelpOrVersion(argc, argv, "zelt-check", kUsage)) return *answered;
  if (argc != 2) {
    std::fputs(kUsage, stderr);
    return 3;
  }
  std::vector<zelt::check::Finding> findings;
  std::string lower = arg;
  // The lower-case copy only chooses the reader, so GAME.JSON is read as a source too; the
  // unchanged name is what gets opened.
  for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  try {
    findings = EndsWith(lower, ".json") ? zelt::check::CheckSourceFile(arg) : zelt::check::CheckCompiledGame(arg);
  } catch (const zelt::GameFileError& e) {
    std::fprintf(stderr, "zelt-check: broken game file %s\n", e.what());
    return 2;
  } catch (const std::exception& e) {
    // Whatever stops the reading is reported; the checker never ends without saying why.
    std::fprintf(stderr, "zelt-check: cannot check %s: %s\n", arg.c_str(), e.what());
    return 2;
  }
  for (const auto& f : findings) std::printf("%s\n", zelt::check::Describe(f).c_str());
  // The status depends only on the findings. The summary after them reads, for example, "1 error,
  // 2 warnings".
  int status = zelt::check::ExitStatus(findings);
  int errors = 0, warnings = 0, notes = 0;
  for (const auto& f : findings) {
    (f.severity == zelt::check::Severity::Error ? errors : f.severity == zelt::check::Severity::Warning ? warnings : notes)++;
  }
  std::printf("%d error%s, %d warning%s", errors, errors == 1 ? "" : "s", warnings, warnings == 1 ? "" : "s");
  // Notes are counted in the summary only when there are some.
  if (notes > 0) std::printf(", %d note%s", notes, notes == 1 ? "" : "s");
  std::printf("\n");
  return status;
}
