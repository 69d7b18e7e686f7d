// The title file's directives and centring, the credits, and the paged instructions.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "control/title.h"
#include "support/test_game.h"

namespace zelt {
namespace {

namespace fs = std::filesystem;

// The pause prompt as it shows in the output, with its leading blanks.
const std::string kPause = "                    -- Hit <RETURN> to continue --";

// Splits the text on line ends. A final line end adds no empty line, and text after the last line
// end is kept, so "a\nb" and "a\nb\n" both give two lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// Pads with half the spare width of an 80-column line, rounded down, so "abc" gets (80 - 3) / 2 =
// 38 blanks.
std::string Centred(const std::string& text) { return std::string((80 - text.size()) / 2, ' ') + text; }

class Title : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own directory, named by process id and test name. The game is pointed at
    // it under the name ADV, so the files it looks for begin with ADV.
    dir_ = fs::path(::testing::TempDir()) / ("zelt_title_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    tg.game.files.directory = dir_.string();
    tg.game.files.GameName = "ADV";
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Written with a lower-case extension: the files are found whatever their case.
  void WriteFile(const std::string& extension, const std::string& text) {
    // Binary mode keeps the bytes as given, so a test's \r\n line ends reach the reader unchanged.
    std::ofstream(dir_ / ("ADV" + extension), std::ios::binary) << text;
  }
  std::vector<std::string> Shown() { return Lines(tg.Output()); }
  // Writes a file of lines "line 1" to "line n", then the end.
  void WriteNumbered(const std::string& extension, int n, const std::string& end = "") {
    std::string file;
    for (int i = 1; i <= n; ++i) file += "line " + std::to_string(i) + "\n";
    WriteFile(extension, file + end);
  }
  // A game on these files whose screen lacks the given rows of the 25, with the keys to type.
  std::unique_ptr<test::TestGame> GameLacking(int missingRows, const std::string& input) {
    // Copying the file settings lets the new game read the same directory; the missing rows and
    // the typed keys are what each test varies.
    auto game = std::make_unique<test::TestGame>();
    game->game.files = tg.game.files;
    game->screen.missingRows = missingRows;
    game->keys.input = input;
    return game;
  }

  fs::path dir_;
  test::TestGame tg;
};

TEST_F(Title, DirectiveLinesShowEmptyAndArtIsCentredInFullBlocks) {
  // The file uses \r\n line ends, and the title is shown without the \r.
  WriteFile(".ttl",
            "   The Drowned Bell\r\n"
            "COLOR WHITE YELLOW BLUE\r\n"
            "MULTICOLORED DREAMS\r\n"
            "      \r\n"
            "\r\n"
            "##  ##\r\n"
            " by A. Writer\r\n"
            "END OF FILE\r\n"
            "never shown\r\n");
  ShowTitle(tg.game);
  std::vector<std::string> lines = Shown();
  ASSERT_GE(lines.size(), 9u);
  // The output begins with a blank line, and the title's leading blanks are dropped before
  // centring.
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], Centred("The Drowned Bell"));
  // The COLOR directive and the MULTICOLORED DREAMS line each show as an empty line.
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], std::string(40, ' ')) << "blanks only: an empty centred line";
  EXPECT_EQ(lines[5], "");
  // "##  ##" has 6 characters, so (80 - 6) / 2 gives 37 blanks. The inner blanks stay, and each
  // '#' is printed as the byte expected here.
  EXPECT_EQ(lines[6], std::string(37, ' ') + "\xDB\xDB  \xDB\xDB");
  EXPECT_EQ(lines[7], Centred("by A. Writer"));
  EXPECT_EQ(lines[8], "") << "the blank line before the credits";
  EXPECT_EQ(lines[9], Centred("Created using:  The Vornask 1.35"));
  // END OF FILE stops the reading, so the line after it never reaches the screen.
  for (const auto& l : lines) EXPECT_EQ(l.find("never shown"), std::string::npos);
  // The directive set three colours; MULTICOLORED DREAMS named none.
  const Colours want{15, 14, 1, 4, 7};
  EXPECT_TRUE(tg.game.colours == want);
  EXPECT_TRUE(tg.screen.colours == want);
  EXPECT_EQ(tg.screen.set, ColourSet::Normal);
  EXPECT_EQ(tg.screen.clears, 2);
}

TEST_F(Title, LastLineWithoutMarkerAndOneLineFilesAreNotShown) {
  struct Case {
    std::string file;
    int titleLines;
  } cases[] = {{"one\ntwo\nthree\n", 2}, {"one\ntwo\nthree", 2}, {"only\n", 0}, {"", 0}};
  for (const Case& c : cases) {
    // A fresh game for each case keeps the output and the clear counts apart, while the file is
    // rewritten in the shared directory.
    test::TestGame game;
    game.game.files = tg.game.files;
    WriteFile(".TTL", c.file);
    ShowTitle(game.game);
    std::vector<std::string> lines = Lines(game.Output());
    // Checked first, so that the indexes below stay inside the output.
    ASSERT_GT(lines.size(), static_cast<std::size_t>(c.titleLines) + 2);
    for (int i = 1; i <= c.titleLines; ++i) EXPECT_NE(lines[static_cast<std::size_t>(i)], "") << c.file;
    EXPECT_EQ(lines[static_cast<std::size_t>(c.titleLines) + 1], "") << c.file;
    EXPECT_EQ(lines[static_cast<std::size_t>(c.titleLines) + 2], Centred("Created using:  The Vornask 1.35")) << c.file;
    EXPECT_EQ(game.screen.clears, 2) << "the title screen is cleared even when it shows nothing";
  }
}

TEST_F(Title, CreditsWithoutTitleFileAndTheReadingLine) {
  // Without a title file, the colours set here are replaced by the defaults and the screen is not
  // cleared. Setting gameFilesPresent adds the reading line.
  tg.game.colours = {1, 2, 3, 4, 5};
  tg.game.gameFilesPresent = true;
  ShowTitle(tg.game);
  std::vector<std::string> lines = Shown();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], Centred("Created using:  The Vornask 1.35"));
  // A blank without a line end moves the first publisher line and the reading line one column right.
  EXPECT_EQ(lines[5], " " + Centred("Quillmoor Software Guild"));
  EXPECT_EQ(lines[9], " " + Centred("Reading data, please wait (should take 10 to 15 seconds)"));
  EXPECT_EQ(tg.screen.clears, 0);
  EXPECT_TRUE(tg.game.colours == kDefaultColours);
  // After the credits, one line is counted since the last pause and printer echo is off.
  EXPECT_EQ(tg.game.out.LinesSincePause, 1);
  EXPECT_FALSE(tg.game.out.PrinterEcho);
}

TEST_F(Title, MonochromeDisplayIgnoresColourDirectives) {
  tg.screen.monochrome = true;
  WriteFile(".TTL", "COLOR WHITE YELLOW BLUE\nx\ny\n");
  ShowTitle(tg.game);
  // A monochrome screen gets the monochrome colours, whatever the file's directive asks for.
  EXPECT_TRUE(tg.game.colours == kMonochromeColours);
}

// On a terminal of 24 rows every pause comes a line sooner, so that no line scrolls away unread.
TEST_F(Title, LongTitlePausesBeforeItsTwentyThirdLineOrOneSooner) {
  // Thirty lines are enough to need a pause before the end marker is reached.
  WriteNumbered(".TTL", 30, "END OF FILE\n");
  for (int missing : {0, 1}) {
    auto game = GameLacking(missing, "\n");
    ShowTitle(game->game);
    std::vector<std::string> lines = Lines(game->Output());
    // A blank line, 22 title lines (21), then the pause (a blank line, its prompt and the echoed Enter).
    const std::size_t last = 22 - static_cast<std::size_t>(missing);
    ASSERT_GT(lines.size(), last + 4);
    EXPECT_EQ(lines[last], Centred("line " + std::to_string(last))) << missing;
    EXPECT_EQ(lines[last + 1], "");
    EXPECT_EQ(lines[last + 2], kPause) << "the prompt on the screen's last row";
    EXPECT_EQ(lines[last + 3], "");
    EXPECT_EQ(lines[last + 4], Centred("line " + std::to_string(last + 1)));
    // Only the single Enter that was typed has been read.
    EXPECT_EQ(game->keys.pos, 1u);
  }
}

// Lines of a paged listing shown between two pauses, including the blank line and the prompt of
// the pause, never outnumber the rows of the window.
TEST(Paging, APageFitsTheWindowOfTwentyFourOrTwentyThreeRows) {
  for (int missing : {0, 1}) {
    test::TestGame tg;
    tg.screen.missingRows = missing;
    // Sixty lines are written with ten Enters ready. The counter is raised by hand after each
    // line, and PageBreakIfFull decides where each pause falls.
    tg.keys.input = std::string(10, '\n');
    for (int i = 1; i <= 60; ++i) {
      tg.game.out.PageBreakIfFull();
      tg.game.out.WriteLine("line " + std::to_string(i));
      ++tg.game.out.LinesSincePause;
    }
    std::vector<std::string> lines = Lines(tg.Output());
    const std::size_t rows = 24 - static_cast<std::size_t>(missing);
    std::size_t top = 0;  // the first row not yet read
    int pauses = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] != kPause) continue;
      ++pauses;
      // Counting from the first line after the previous prompt, each prompt must lie within the
      // window's rows, its own row included.
      EXPECT_LE(i + 1 - top, rows) << "a line scrolled away unread before pause " << pauses << " in " << rows << " rows";
      top = i + 1;
    }
    // Sixty lines give exactly two pauses in either window.
    EXPECT_EQ(pauses, 2);
  }
}

// Leading blanks are trimmed before centring. "   abcd" becomes 4 characters and gets (80 - 4) / 2
// = 38 blanks, four blanks become empty text padded with 40, and 80 characters get no padding.
TEST(PrintCentred, TrimsCentresAndCounts) {
  struct Case {
    std::string text;
    std::string shown;
  } cases[] = {
      {"abc", std::string(38, ' ') + "abc"},
      {"   abcd", std::string(38, ' ') + "abcd"},
      {" ", ""},  // a single blank is left alone: blank and line end show as an empty line
      {"    ", std::string(40, ' ')},
      {"#", std::string(39, ' ') + "\xDB"},
      {std::string(80, 'x'), std::string(80, 'x')},
  };
  for (const Case& c : cases) {
    test::TestGame tg;
    // Starting from 4, each call must add exactly one to the count of lines since the last pause.
    tg.game.out.LinesSincePause = 4;
    PrintCentred(tg.game, c.text);
    EXPECT_EQ(tg.Output(), (c.text == " " ? std::string(39, ' ') + "\n" : c.shown + "\n")) << c.text;
    EXPECT_EQ(tg.game.out.LinesSincePause, 5);
  }
}

TEST_F(Title, InstructionsAnswers) {
  WriteFile(".ins", "Read me.\nEND OF FILE\n");
  struct Case {
    std::string answer;
    bool shown;
  } cases[] = {{"no\n", false}, {"N\n", false}, {"nope\n", false}, {"yes\n", true}, {"\n", true}, {"x\n", true}};
  for (const Case& c : cases) {
    test::TestGame game;
    game.game.files = tg.game.files;
    // The extra Enter answers the pause that follows the shown instructions.
    game.keys.input = c.answer + "\n";
    OfferInstructions(game.game);
    std::string shown = game.Output();
    // The question is the first thing printed, whatever the answer.
    EXPECT_EQ(shown.rfind("Would you like to read the instructions ? ", 0), 0u) << c.answer;
    EXPECT_EQ(shown.find("Read me.") != std::string::npos, c.shown) << c.answer;
    EXPECT_EQ(game.screen.clears, c.shown ? 2 : 1) << c.answer;
  }
}

TEST_F(Title, NoInstructionsFileOnlyClears) {
  // Without an instructions file, no question is asked and the screen is cleared once.
  OfferInstructions(tg.game);
  EXPECT_EQ(tg.Output(), "");
  EXPECT_EQ(tg.screen.clears, 1);
}

TEST_F(Title, InstructionsStopAfterTheEndLine) {
  WriteFile(".INS", "one\ntwo\nthree\nfour\n---- END OF FILE ----\nsix\n");
  // The y answers the question, and the Enter answers the closing pause.
  tg.keys.input = "y\n\n";
  OfferInstructions(tg.game);
  std::vector<std::string> lines = Shown();
  // The end line itself is shown and "six" after it is not. The typed y is echoed as Y, and the
  // listing ends with a blank line, the prompt and the echoed Enter.
  const std::vector<std::string> want = {
      "Would you like to read the instructions ? Y", "one", "two", "three", "four", "---- END OF FILE ----", "",
      kPause, ""};
  EXPECT_EQ(lines, want);
}

TEST_F(Title, InstructionsPageAfterTwentyOneLinesThenTwentyTwoOrOneFewer) {
  // With fifty lines and no end marker, the first pause comes after 21 lines, the next 22 lines
  // later at 43, and the last at the end of the file. One row fewer makes the first two 20 and 41.
  WriteNumbered(".INS", 50);
  for (int missing : {0, 1}) {
    auto game = GameLacking(missing, "y\n\n\n\n");
    OfferInstructions(game->game);
    std::vector<std::string> lines = Lines(game->Output());
    std::vector<int> before;  // the last instruction line before each pause
    int last = 0;
    for (const auto& l : lines) {
      if (l.rfind("line ", 0) == 0) last = std::stoi(l.substr(5));
      if (l == kPause) before.push_back(last);
    }
    EXPECT_EQ(before, missing == 0 ? (std::vector<int>{21, 43, 50}) : (std::vector<int>{20, 41, 50}));
    // Every key is used: the answer and three pauses.
    EXPECT_EQ(game->keys.pos, game->keys.input.size());
  }
}

}  // namespace
}  // namespace zelt
