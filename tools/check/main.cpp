// zelt-check: lists what will go wrong in play, for a JSON source or a compiled game.
#include <cstdio>
#include <optional>
#include <string>

#include "check_game.h"
#include "game/error.h"
#include "tool_options.h"

namespace {

constexpr const char* kUsage =
    "usage: zelt-check GAME | SOURCE.json\n"
    "Checks a game for what will go wrong in play: texts beyond the description file or empty,\n"
    "exits and locations that are no room, things in containers that cannot hold them, container\n"
    "circles, rooms and nouns that can never be reached, scripted commands with illegal tokens or\n"
    "parameters of the wrong kind, redirections to verbs without commands or in circles, missing\n"
    "messages, questions without answers and substitution markers beyond the variables.\n"
    "A name ending in .json is a source; anything else is a compiled game (GAME.DA1 ...).\n"
    "\n"
    "  --help      this text\n"
    "  --version   the version\n"
    "\n"
    "Exit status: 0 clean; 1 warnings only; 2 errors (or a game that cannot be read); 3 for a wrong\n"
    "command line.\n";

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string arg = argc > 1 ? argv[1] : "";
  if (std::optional<int> answered = zelt::tools::AnswerHelpOrVersion(argc, argv, "zelt-check", kUsage)) return *answered;
  if (argc != 2) {
    std::fputs(kUsage, stderr);
    return 3;
  }
  std::vector<zelt::check::Finding> findings;
  std::string lower = arg;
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
  int status = zelt::check::ExitStatus(findings);
  int errors = 0, warnings = 0, notes = 0;
  for (const auto& f : findings) {
    (f.severity == zelt::check::Severity::Error ? errors : f.severity == zelt::check::Severity::Warning ? warnings : notes)++;
  }
  std::printf("%d error%s, %d warning%s", errors, errors == 1 ? "" : "s", warnings, warnings == 1 ? "" : "s");
  if (notes > 0) std::printf(", %d note%s", notes, notes == 1 ? "" : "s");
  std::printf("\n");
  return status;
}
