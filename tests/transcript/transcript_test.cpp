// One test per scenario file in tests/transcripts: the real program's output must match it exactly.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "support/fixture.h"
#include "transcript/transcript.h"

namespace zelt::test {
namespace {
namespace fs = std::filesystem;

// Lists each .txt file directly inside the source tree's tests/transcripts and sorts the paths so
// test order and names do not depend on the directory order. The error_code overload makes a
// missing directory give an empty list rather than throw, and the uninstantiated-suite allowance
// at the end accepts that empty list.
std::vector<std::string> ScenarioFiles() {
  std::vector<std::string> files;
  fs::path dir = fs::path(ZELT_SOURCE_DIR) / "tests" / "transcripts";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (entry.path().extension() == ".txt") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// gtest accepts only letters, digits and underscores in parameter names, so every other character
// of the file stem becomes '_': "bad-save.txt" is named "bad_save".
std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = fs::path(info.param).stem().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

// Each later search starts just after the inserted text, so a replacement that contains from is
// not scanned again. An empty from changes nothing. For example, "/tmp/a/x /tmp/a" with from
// "/tmp/a" and to "$DIR" becomes "$DIR/x $DIR".
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
  for (std::size_t at = text.find(from); !from.empty() && at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

class Transcript : public ::testing::TestWithParam<std::string> {};

TEST_P(Transcript, Matches) {
  Scenario s = ReadScenario(GetParam());
  std::string dir;
  // --plain always comes before the scenario's own arguments.
  std::vector<std::string> args{"--plain"};
  args.insert(args.end(), s.args.begin(), s.args.end());
  if (s.game) {
    std::string gamePath = PackFixtureFile(*s.game, s.name);
    Corrupt(gamePath, s.corruptions);
    dir = fs::path(gamePath).parent_path().string();
    // The program runs in the game's directory, so the game is named without one.
    std::string name = fs::path(gamePath).filename().string();
    bool named = false;
    // Every "$GAME" becomes the bare file name. The name is appended at the end only when no
    // argument named it.
    for (std::string& a : args) {
      if (a == "$GAME") {
        a = name;
        named = true;
      }
    }
    if (!named) args.push_back(name);
  } else {
    // A scenario without game: still gets an empty directory of its own to run in.
    dir = FreshDirectory();
  }
  // Another build of the program (the browser build under node) may be named to play the same scenarios.
  const char* other = std::getenv("ZELT_TRANSCRIPT_PROGRAM");
  // An empty ZELT_TRANSCRIPT_PROGRAM counts as unset.
  RunResult r = RunProgram(other != nullptr && *other != '\0' ? other : ZELT_BINARY, args, s.input, dir);
  // Masking the run directory as $DIR keeps expected text independent of where the fresh directory
  // was made.
  ReplaceAll(r.output, dir, "$DIR");
  ReplaceAll(r.errors, dir, "$DIR");
  if (const char* update = std::getenv("ZELT_UPDATE_TRANSCRIPTS"); update != nullptr && std::string(update) == "1") {
    // The rewrite happens before the assertions and only when no signal ended the run, so a crash
    // is never stored as the expected transcript. The comparisons below still report this run's
    // differences.
    if (r.signal == 0) RewriteScenario(s, r.output, r.errors, r.exit);
  }

  ASSERT_EQ(r.signal, 0) << "the program was ended by signal " << r.signal << "\n" << r.errors;
  EXPECT_EQ(r.exit, s.exit) << "standard error:\n" << r.errors;
  if (r.output != s.output) ADD_FAILURE() << "standard output differs:\n" << UnifiedDiff(s.output, r.output);
  // A scenario without a stderr section expects empty standard error.
  std::string expectedErrors = s.errors.value_or("");
  if (r.errors != expectedErrors) ADD_FAILURE() << "standard error differs:\n" << UnifiedDiff(expectedErrors, r.errors);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, Transcript, ::testing::ValuesIn(ScenarioFiles()), TestName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Transcript);

}  // namespace
}  // namespace zelt::test
