// zelt-test: plays a game through walkthrough tests and says which checks failed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/error.h"
#include "packer.h"
#include "runner.h"
#include "source_game.h"
#include "tool_options.h"
#include "walkthrough.h"

namespace {

namespace fs = std::filesystem;
using namespace zelt::walk;

// Printed to standard error after an unknown option or when fewer than two parameters are given,
// and also handed to AnswerHelpOrVersion.
constexpr const char* kUsage =
    "usage: zelt-test [--bless] [--web] [--web-program PROGRAM] GAME TEST...\n"
    "Plays GAME (compiled files, or a SOURCE.json packed in memory) through each walkthrough test\n"
    "and checks every reply. The test format is described in zelt-test(1) and docs/source-format.md.\n"
    "\n"
    "  --bless               write the current replies into the tests' own commands as their checks\n"
    "  --web                 also play every test under the browser build and require the same output\n"
    "  --web-program PROGRAM the browser build's command-line program (default: build-web/web/zelt-node\n"
    "                        beside this program's build, or $ZELT_WEB_PROGRAM)\n"
    "  --help                this text\n"
    "  --version             the version\n"
    "\n"
    "Exit status: 0 when every check passed; 1 when a check failed; 2 for a broken test or game or\n"
    "a wrong command line.\n";

// main returns kBroken for a wrong command line, a source that does not pack, a game that does not
// start or any caught exception. It returns kFailed when at least one test failed, and kPassed
// otherwise.
constexpr int kPassed = 0, kFailed = 1, kBroken = 2;

// A scratch directory for a run's saves and transcript, removed at the end.
class Scratch {
 public:
  // mkdtemp rewrites the trailing XXXXXX in place, so the name is built in a writable string and
  // that same string becomes the path. A failure throws, so a constructed Scratch always owns a
  // real directory.
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "zelt-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch directory");
    path_ = pattern;
  }
  // The error_code overload keeps the destructor from throwing. A directory that cannot be removed
  // is left behind without a word.
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  // Copies are deleted because two copies would each remove the same directory.
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The lines come from ReplyLines: trimmed, with the prompt line dropped and blank lines removed at
// both ends.
void ShowReply(const std::string& reply) {
  std::printf("    reply:\n");
  for (const std::string& line : ReplyLines(reply)) std::printf("    | %s\n", line.c_str());
}

// Failures arrive in step order, as Evaluate emits them, so each step's failures are consecutive.
// A header is printed when the step changes, and the previous step's reply follows its last
// failure. The step's index comes from pointer subtraction, so every failure must point into this
// test's own steps. A step the game never reached has no outcome, and no reply is shown for it.
void ShowFailures(const std::vector<Failure>& failures, const std::vector<Outcome>& outcomes, const Test& test) {
  const Step* shown = nullptr;
  for (const Failure& f : failures) {
    if (f.step != shown) {
      if (shown != nullptr) {
        auto i = static_cast<std::size_t>(shown - test.steps.data());
        if (i < outcomes.size()) ShowReply(outcomes[i].reply);
      }
      shown = f.step;
      if (f.step->command) {
        std::printf("  %s: > %s\n", f.step->place.Describe().c_str(), f.step->command->c_str());
      } else {
        std::printf("  %s: the opening, before the first command\n", f.step->place.Describe().c_str());
      }
    }
    // The check is null only when an unplayed command had no checks of its own.
    if (f.check != nullptr) std::printf("    check at line %d: %s\n", f.check->place.line, f.why.c_str());
    else std::printf("    %s\n", f.why.c_str());
  }
  if (shown != nullptr) {
    auto i = static_cast<std::size_t>(shown - test.steps.data());
    if (i < outcomes.size()) ShowReply(outcomes[i].reply);
  }
}

// The first line where two outputs part, with the command whose reply it is in.
std::string FirstDifference(const std::string& native, const std::string& web, const Test& test,
                            const std::vector<Outcome>& outcomes) {
  // The index of the first differing byte, or the shorter length when one output is a prefix of
  // the other. For example, "ab\ncd" against "ab\nce" gives at = 4.
  std::size_t at = 0;
  while (at < native.size() && at < web.size() && native[at] == web[at]) ++at;
  // Searching back from at - 1 finds the newline that ends the previous line. In the example the
  // newline at 2 is found, so lineStart = 3 and the lines "cd" and "ce" are shown.
  std::size_t lineStart = native.rfind('\n', at == 0 ? 0 : at - 1);
  lineStart = lineStart == std::string::npos ? 0 : lineStart + 1;
  // The same start is used in both outputs, which is sound because they agree up to at. An output
  // that is shorter than lineStart shows "(the output ends)" instead.
  auto lineOf = [&](const std::string& s) {
    std::size_t end = s.find('\n', lineStart);
    return lineStart < s.size() ? s.substr(lineStart, end == std::string::npos ? std::string::npos : end - lineStart)
                                : std::string("(the output ends)");
  };
  // Which reply holds the place: the replies lie end to end in the output, with the typed lines.
  std::size_t seen = 0, step = 0;
  // Each reply is searched for after the end of the one before it, so step ends as the last reply
  // found at or before the difference. The walk stops at the first reply that is missing or that
  // lies past the difference.
  for (std::size_t i = 0; i < outcomes.size(); ++i) {
    std::size_t found = native.find(outcomes[i].reply, seen);
    if (found == std::string::npos || found > at) break;
    step = i;
    seen = found + outcomes[i].reply.size();
  }
  // Step 0, or any step without a command, is named "the opening".
  std::string where = step < test.steps.size() && test.steps[step].command
                          ? test.steps[step].place.Describe() + ": > " + *test.steps[step].command
                          : "the opening";
  return "  " + where + "\n    native:  " + lineOf(native) + "\n    browser: " + lineOf(web) + "\n";
}

// The ZELT_WEB_PROGRAM variable wins when it is set and non-empty. Otherwise the search starts
// from the executable's own path, or from argv0 made absolute when /proc/self/exe cannot be read.
// Every ancestor directory is tried for the two relative paths, build-web first. An empty result
// makes main refuse to run with --web.
std::string DefaultWebProgram(const char* argv0) {
  if (const char* env = std::getenv("ZELT_WEB_PROGRAM"); env != nullptr && *env != '\0') return env;
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) self = fs::absolute(argv0, ec);
  for (fs::path dir = self.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    for (const char* rel : {"build-web/web/zelt-node", "web/zelt-node"}) {
      if (fs::exists(dir / rel, ec)) return (dir / rel).string();
    }
    // The root's parent_path is the root itself, so without this check the loop would never end.
    if (dir == dir.root_path()) break;
  }
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  // A value comes back only when --help or --version was answered, and it becomes the exit status.
  if (std::optional<int> answered = zelt::tools::AnswerHelpOrVersion(argc, argv, "zelt-test", kUsage)) return *answered;
  bool bless = false, web = false;
  std::string webProgram;
  std::vector<std::string> params;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--bless") {
      bless = true;
    } else if (a == "--web") {
      web = true;
    } else if (a == "--web-program" && i + 1 < argc) {
      webProgram = argv[++i];
      web = true;
    } else if (a.size() > 1 && a[0] == '-') {
      std::fprintf(stderr, "zelt-test: unknown option %s\n%s", a.c_str(), kUsage);
      return kBroken;
    } else {
      params.push_back(a);
    }
  }
  // At least a game and one test file are needed.
  if (params.size() < 2) {
    std::fputs(kUsage, stderr);
    return kBroken;
  }
  // The default search runs only when no --web-program was given.
  if (web && webProgram.empty()) webProgram = DefaultWebProgram(argv[0]);
  if (web && webProgram.empty()) {
    std::fprintf(stderr, "zelt-test: no browser build found; build it (scripts/web-build) or name its program with --web-program\n");
    return kBroken;
  }

  try {
    GameUnderTest game;
    const std::string& gameArg = params[0];
    // A source is packed in memory and its files are shared with every native run. A compiled game
    // is passed on as its path.
    if (zelt::play::IsSourcePath(gameArg)) {
      zelt::play::PackedSource packed = zelt::play::PackSourceFile(gameArg);
      if (!packed.Ok()) {
        for (const std::string& e : packed.errors) std::fprintf(stderr, "zelt-test: %s\n", e.c_str());
        return kBroken;
      }
      game.game = zelt::play::GameArgumentOf(gameArg);
      game.packed = packed.files;
    } else {
      game.game = gameArg;
    }

    // The browser build reads game files from disk: a packed source is written out once for all tests.
    std::optional<Scratch> packedDir;
    std::string webGamePath;
    // Blessing skips the browser build altogether, so nothing is written out for it. packedDir
    // lives until main returns, which keeps the written game there for every test.
    if (web && !bless) {
      webGamePath = game.game;
      if (game.packed) {
        packedDir.emplace();
        webGamePath = packedDir->Path() + "/" + fs::path(game.game).filename().string();
        zelt::pack::WriteGameFiles(*game.packed, webGamePath);
      }
      webGamePath = fs::absolute(webGamePath).string();
    }

    int passed = 0, failed = 0;
    // params[0] is the game. Each later parameter is a test file, which can hold several tests.
    for (std::size_t f = 1; f < params.size(); ++f) {
      const std::string& path = params[f];
      std::vector<Test> tests = ReadTestFile(path);
      std::vector<std::vector<Outcome>> outcomes;
      for (const Test& test : tests) {
        // Each test gets a fresh scratch directory, so saves and the transcript of one test never
        // reach the next. The directory is removed at the end of the iteration.
        Scratch scratch;
        auto started = std::chrono::steady_clock::now();
        Played played = PlayNative(game, test, scratch.Path());
        auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        // A native run that exits non-zero stops the whole run with kBroken, even after earlier
        // tests have passed.
        if (played.exit != 0) {
          std::fprintf(stderr, "zelt-test: %s: the game did not start%s%s\n", path.c_str(),
                       played.note.empty() ? "" : ": ", played.note.c_str());
          return kBroken;
        }
        // When blessing, nothing is judged, so every test is counted as passed and printed as
        // "blessed".
        std::vector<Failure> failures = bless ? std::vector<Failure>{} : Evaluate(test, played.outcomes);
        std::string webProblem;
        if (web && !bless) {
          ProgramRun run = PlayProgram(webProgram, webGamePath, test, scratch.Path());
          // The exit code is checked first. The outputs are compared only when the browser build
          // exited with 0.
          if (run.exit != 0 || run.output != played.output) {
            webProblem = run.exit != 0 ? "  the browser build exited with " + std::to_string(run.exit) + ": " + run.errors + "\n"
                                       : FirstDifference(played.output, run.output, test, played.outcomes);
          }
        }
        if (failures.empty() && webProblem.empty()) {
          ++passed;
          std::printf("%s: %s: %s (%zu commands, %.0f ms%s)\n", path.c_str(), test.name.c_str(),
                      bless ? "blessed" : "passed", test.steps.size() - 1, ms, web ? ", the browser build the same" : "");
        } else {
          ++failed;
          std::printf("%s: %s: FAILED\n", path.c_str(), test.name.c_str());
          ShowFailures(failures, played.outcomes, test);
          if (!webProblem.empty()) std::printf("  under the browser build the output differs:\n%s", webProblem.c_str());
        }
        // Outcomes are kept in the file's test order, because Bless pairs tests with outcomes by
        // index.
        outcomes.push_back(std::move(played.outcomes));
      }
      // A file is rewritten only after all of its tests have been played.
      if (bless) Bless(path, tests, outcomes);
    }
    // With --bless, failed stays 0, so a blessed run always ends with kPassed.
    if (!bless) std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? kPassed : kFailed;
  } catch (const TestFileError& e) {
    std::fprintf(stderr, "zelt-test: %s\n", e.what());
  } catch (const zelt::GameFileError& e) {
    std::fprintf(stderr, "zelt-test: broken game file %s\n", e.what());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zelt-test: %s\n", e.what());
  }
  return kBroken;
}
