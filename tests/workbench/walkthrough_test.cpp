// Walkthrough tests: the format's errors, the checks, blessing, the tool's exit codes, and the recipes.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include <gtest/gtest.h>

#include "runner.h"
#include "source_game.h"
#include "support/fixture.h"
#include "transcript/transcript.h"
#include "walkthrough.h"

namespace zelt::walk {
namespace {

namespace fs = std::filesystem;

// Writes the text in binary mode, so no newline is translated. The stream is a temporary that
// truncates the file and closes at the end of the statement, so a read on the next line sees the
// whole text.
void Spit(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The locked-door game of the recipes, small enough to read in the test.
constexpr const char* kDoorGame = R"({
  "messages": {"1": ["The oak door is shut."]},
  "rooms": [
    {"id": "hall", "name": "Hall", "description": ["A bare hall. An oak door leads north."], "exits": {"north": "study"}},
    {"id": "study", "name": "Study", "description": ["Books everywhere."], "exits": {"south": "hall"}}
  ],
  "nouns": [
    {"id": "door", "name": "DOOR", "adjective": "OAK", "short": "INVISIBLE", "location": "hall",
     "closable": true, "lockable": true, "locked": true, "key": "key"},
    {"id": "key", "name": "KEY", "adjective": "IRON", "short": "An iron key.", "location": "hall",
     "movable": true, "weight": 1, "size": 1}
  ],
  "commands": [{"verb": "NORTH", "tokens": ["InRoom", "hall", "ThingIsClosed", "door", "ShowMessage", 1, "EndSentence"]}]
})";

// Packs the locked-door game once into a fresh directory. Run can then play many walkthrough texts
// against the same packed files.
struct DoorGame {
  // The constructor uses EXPECT_TRUE and not ASSERT_TRUE because googletest's fatal assertions
  // cannot be used in a constructor.
  DoorGame() : dir(test::FreshDirectory()) {
    source = dir + "/door.json";
    Spit(source, kDoorGame);
    play::PackedSource packed = play::PackSourceFile(source);
    EXPECT_TRUE(packed.Ok());
    game.game = play::GameArgumentOf(source);
    game.packed = packed.files;
  }
  // Each call overwrites t.test, reads it, and plays and evaluates only its first test. The parsed
  // tests and the played outcomes stay on the fixture, so a test can inspect the last run
  // afterwards.
  std::vector<Failure> Run(const std::string& testText) {
    Spit(dir + "/t.test", testText);
    tests = ReadTestFile(dir + "/t.test");
    played = PlayNative(game, tests.at(0), dir);
    return Evaluate(tests.at(0), played.outcomes);
  }
  std::string dir, source;
  GameUnderTest game;
  std::vector<walk::Test> tests;
  Played played;
};

TEST(WalkthroughFile, BrokenTestsNameTheirLine) {
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"> n\n{seed 3}\n", "t.test:2: {seed N} comes before"},
      {"{seed many}\n", "t.test:1: {seed N} needs a whole number"},
      {"> n\n{colour red}\n", "t.test:2: unknown {colour"},
      {"> n\n{room Hall\n", "t.test:2: a line starting with {"},
      {"> n\n/(unclosed/\n", "t.test:2: the regular expression /(unclosed/ is not valid"},
      {"> n\n/no end\n", "t.test:2: a regular expression is written /REGEX/"},
      {"> n\n{score ten}\n", "t.test:2: {score N} needs a number"},
      {"> n\n{status Hall | 1}\n", "t.test:2: {status ROOM | SCORE | MOVES} needs"},
      {"{include t.test}\n", "includes itself"},
      {"{include missing.inc}\n", "cannot read the test file"},
  };
  // One directory serves every case. t.test is rewritten each time, so {include t.test} names the
  // very file being read and missing.inc is never written.
  std::string dir = test::FreshDirectory();
  for (const Case& c : cases) {
    Spit(dir + "/t.test", c.text);
    // A case passes only when ReadTestFile throws a TestFileError holding the fragment. Accepting
    // the text is a failure, and any other exception escapes and fails the whole test.
    try {
      ReadTestFile(dir + "/t.test");
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const TestFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// "Opening line" comes before any command, so it becomes a check on the first step of the test
// named after the file, "t". {test second} starts a second test, and {seed 9} sets that test's
// seed because no command precedes it there. The included "get key" is the second test's second
// step, and its place records common.inc. The escaped "\{braces}" is kept as plain text to check.
TEST(WalkthroughFile, TestsIncludesAndEscapes) {
  std::string dir = test::FreshDirectory();
  Spit(dir + "/common.inc", "> get key\n");
  Spit(dir + "/t.test", "Opening line\n> look\n{test second}\n{seed 9}\n{include common.inc}\n\\{braces}\n");
  std::vector<walk::Test> tests = ReadTestFile(dir + "/t.test");
  ASSERT_EQ(tests.size(), 2u);
  EXPECT_EQ(tests[0].name, "t");
  EXPECT_EQ(tests[0].steps.at(0).checks.at(0).text, "Opening line");
  EXPECT_EQ(tests[1].seed, 9u);
  ASSERT_EQ(tests[1].steps.size(), 2u);
  EXPECT_EQ(*tests[1].steps[1].command, "get key");
  EXPECT_EQ(tests[1].steps[1].place.file, dir + "/common.inc");
  EXPECT_EQ(tests[1].steps[1].checks.at(0).text, "{braces}");
}

// Each check follows "> north", whose reply has three lines: the shut message, the hall
// description and the key. Plain text passes when it is part of a line ("door is shut"). "!"
// inverts the check. A regex's ^ anchors to a line's start, so "/^Books/" fails. After one
// command, moves is 1 and score is 0.
TEST(Walkthrough, EachKindOfCheckPassesAndFails) {
  DoorGame g;
  struct Case {
    const char* check;
    bool passes;
  } cases[] = {
      {"The oak door is shut.", true},     {"door is shut", true},  {"The door is open.", false},
      {"!The oak door is shut.", false},   {"!Books", true},        {"/^The (oak|pine) door/", true},
      {"/^Books/", false},                 {"{room Hall}", true},   {"{room Study}", false},
      {"{moves 1} {score 0}", true},       {"{moves 2}", false},
      {"{status Hall | 0 | 1}", true},     {"{status Hall | 0 | 2}", false},
  };
  // g.played is overwritten on every pass, so after the loop it holds the last case's run. With
  // two commands there are three outcomes, and north's reply is at index 1.
  for (const Case& c : cases) {
    std::vector<Failure> failures = g.Run(std::string("> north\n") + c.check + "\n> look\n");
    EXPECT_EQ(failures.empty(), c.passes) << c.check;
  }
  // The reply is the game's words alone: no echo of the command, no prompt.
  ASSERT_EQ(g.played.outcomes.size(), 3u);
  EXPECT_EQ(ReplyLines(g.played.outcomes[1].reply),
            std::vector<std::string>({"The oak door is shut.", "A bare hall. An oak door leads north.", "An iron key."}));
}

// "quit" followed by "y" ends the game. The "look" after it gives exactly one failure, tied to
// that step, rather than a mismatch on "A bare hall".
TEST(Walkthrough, CommandsAfterTheGameEndedFail) {
  DoorGame g;
  std::vector<Failure> failures = g.Run("> quit\n> y\n> look\nA bare hall\n");
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(failures[0].why, "the game ended before this command");
  EXPECT_EQ(*failures[0].step->command, "look");
}

// Bless replaces the plain expectation with the three real reply lines and rewrites {room},
// {moves} and {status} with the played values. It keeps the comment, the negation, the regex and
// the include line. The final reply carries the end-of-game summary with 6 turns: north, get key,
// unlock, open, north, look.
TEST(Walkthrough, BlessWritesRepliesAndKeepsTheAuthorsChecks) {
  DoorGame g;
  Spit(g.dir + "/inc.test", "> get key\nnothing like this\n");
  const std::string path = g.dir + "/b.test";
  Spit(path, "# keep me\n> north\nan old expectation\n!Books\n/shut/\n{room Nowhere} {moves 0}\n{status Nowhere | 9 | 9}\n{include inc.test}\n"
             "> unlock door with key\n> open door\n> north\n> look\n");
  std::vector<walk::Test> tests = ReadTestFile(path);
  Played played = PlayNative(g.game, tests[0], g.dir);
  // Bless takes the file's path, its parsed tests and one outcome list for each test.
  Bless(path, tests, {played.outcomes});
  EXPECT_EQ(test::ReadWholeFile(path),
            "# keep me\n> north\nThe oak door is shut.\nA bare hall. An oak door leads north.\nAn iron key.\n!Books\n/shut/\n{room Hall} {moves 1}\n{status Hall | 0 | 1}\n{include inc.test}\n"
            "> unlock door with key\nYou have now unlocked the oak door, using the key.\n"
            "> open door\nThe oak door is now open.\n> north\nBooks everywhere.\n> look\nBooks everywhere.\n"
            "You have seen 2 locations (out of 2), in 6 turns.\nYour score is 0 out of a possible 0 points.\n"
            "(This game was saved 0 times and restored 0 times.)\n");
  // An included file is its own test's business.
  EXPECT_EQ(test::ReadWholeFile(g.dir + "/inc.test"), "> get key\nnothing like this\n");
}

// The exit codes are 0 when all tests pass and 1 when any fail. Code 2 covers a test file that
// does not read, a game that cannot be found, and a missing test argument. A failure shows
// file:line and the command, the unmet check, the reply lines prefixed "| ", and the tally.
TEST(WalkthroughTool, ExitCodesAndWhatAFailureShows) {
  DoorGame g;
  // The tool runs in g.dir, so the relative names door.json and *.test resolve there. Standard
  // input is empty.
  auto run = [&](std::vector<std::string> args) { return test::RunProgram(ZELT_TEST_TOOL_BINARY, args, "", g.dir); };
  Spit(g.dir + "/good.test", "> north\nThe oak door is shut.\n");
  Spit(g.dir + "/bad.test", "> north\nThe oak door swings open.\n");
  Spit(g.dir + "/broken.test", "> north\n{seed 2}\n");
  EXPECT_EQ(run({"door.json", "good.test"}).exit, 0);
  test::RunResult bad = run({"door.json", "good.test", "bad.test"});
  EXPECT_EQ(bad.exit, 1);
  EXPECT_NE(bad.output.find("bad.test:1: > north"), std::string::npos) << bad.output;
  EXPECT_NE(bad.output.find("no line of the reply holds \"The oak door swings open.\""), std::string::npos);
  EXPECT_NE(bad.output.find("| The oak door is shut."), std::string::npos);
  EXPECT_NE(bad.output.find("1 passed, 1 failed"), std::string::npos);
  EXPECT_EQ(run({"door.json", "broken.test"}).exit, 2);
  EXPECT_EQ(run({"missing.json", "good.test"}).exit, 2);
  EXPECT_EQ(run({"door.json"}).exit, 2);
  // The order matters. Blessing rewrites bad.test with the real reply, so the run after it passes.
  EXPECT_EQ(run({"--bless", "door.json", "bad.test"}).exit, 0);
  EXPECT_EQ(run({"door.json", "bad.test"}).exit, 0);
}

// Every recipe of the source format's documentation packs without a finding and passes its own test.
TEST(Recipes, PackCleanAndPassTheirTests) {
  // The regex captures blocks fenced as json or zelt-test. The body pattern [^`]* means a block
  // containing any backtick is not matched at all.
  std::string doc = test::ReadWholeFile(std::string(ZELT_SOURCE_DIR) + "/docs/source-format.md");
  std::regex block("```(json|zelt-test)\n([^`]*)```");
  std::vector<std::pair<std::string, std::string>> blocks;
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), block); it != std::sregex_iterator(); ++it) {
    blocks.emplace_back((*it)[1], (*it)[2]);
  }
  std::string dir = test::FreshDirectory();
  int recipes = 0;
  // The bound "i + 1 < size" avoids size() - 1 wrapping around on an empty list. A recipe is a
  // json block immediately followed by a zelt-test block, and other pairings are skipped.
  for (std::size_t i = 0; i + 1 < blocks.size(); ++i) {
    if (blocks[i].first != "json" || blocks[i + 1].first != "zelt-test") continue;
    std::string name = dir + "/recipe" + std::to_string(++recipes);
    Spit(name + ".json", blocks[i].second);
    Spit(name + ".test", blocks[i + 1].second);
    play::PackedSource packed = play::PackSourceFile(name + ".json");
    // A recipe that fails to pack stops the whole test here. For one that packs, every error and
    // every warning is counted as a failure.
    ASSERT_TRUE(packed.Ok()) << blocks[i].second << (packed.errors.empty() ? "" : packed.errors[0]);
    for (const std::string& f : packed.errors) ADD_FAILURE() << "recipe " << recipes << ": " << f;
    for (const std::string& f : packed.warnings) ADD_FAILURE() << "recipe " << recipes << ": " << f;
    std::vector<walk::Test> tests = ReadTestFile(name + ".test");
    // Only the first test of each recipe's test file is played.
    Played played = PlayNative(GameUnderTest{play::GameArgumentOf(name + ".json"), packed.files}, tests.at(0), dir);
    for (const Failure& f : Evaluate(tests[0], played.outcomes)) {
      ADD_FAILURE() << "recipe " << recipes << " at " << f.step->place.Describe() << ": " << f.why;
    }
  }
  // Guards against the regex silently matching nothing, which would otherwise let the test pass
  // vacuously.
  EXPECT_GT(recipes, 0) << "no recipe found: the documentation's blocks are json then zelt-test";
}

// A source played directly gives what its packed files give.
TEST(SourcePlay, SameAsThePackedGame) {
  std::string dir = test::FreshDirectory();
  std::string packed = test::PackFixtureFile("games/demo.json");
  std::string input = "n\nnorth\neast\nget lantern\nquit\ny\n";
  // Both runs use the same seed, input and --no-more, so their outputs can be compared byte for
  // byte.
  test::RunResult fromSource =
      test::RunProgram(ZELT_BINARY, {"--no-more", "--seed", "3", std::string(ZELT_SOURCE_DIR) + "/games/demo.json"}, input, dir);
  test::RunResult fromFiles = test::RunProgram(ZELT_BINARY, {"--no-more", "--seed", "3", packed}, input, dir);
  EXPECT_EQ(fromSource.exit, 0) << fromSource.errors;
  EXPECT_EQ(fromSource.output, fromFiles.output);
  EXPECT_NE(fromSource.output.find("storm lantern"), std::string::npos);
  // A source that does not pack is refused before the game starts, with the place of the fault.
  Spit(dir + "/broken.json", "{\"roomz\": []}");
  // The broken source must exit with 1, write nothing to standard output and name the misspelt key
  // on standard error.
  test::RunResult broken = test::RunProgram(ZELT_BINARY, {"broken.json"}, "", dir);
  EXPECT_EQ(broken.exit, 1);
  EXPECT_NE(broken.errors.find("roomz"), std::string::npos) << broken.errors;
  EXPECT_TRUE(broken.output.empty());
}

}  // namespace
}  // namespace zelt::walk
