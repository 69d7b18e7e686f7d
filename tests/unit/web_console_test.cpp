// The browser front end's screen and keys, against a host that records what the page is given.
#include <deque>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "control/program.h"
#include "platform/printer.h"
#include "platform/web_console.h"
#include "support/fixture.h"

namespace zelt {
namespace {

// Records what the screen hands to the page: how many times Show is called and the text appended.
// The keys are served from a queue, and EndOfInput is thrown once it is empty, which is how the
// tests stop a read.
struct FakeHost : WebHost {
  std::deque<int> keys;
  std::string text;
  int shows = 0;
  void Show(const std::uint16_t*, std::uint32_t, int, int, CursorShape) override { ++shows; }
  void Text(const std::string& utf8) override { text += utf8; }
  void Beep() override {}
  int NextKey() override {
    // Throwing rather than returning a key lets a test check that reading goes no further than the
    // keys it queued.
    if (keys.empty()) throw EndOfInput();
    int k = keys.front();
    keys.pop_front();
    return k;
  }
  void Wait(int) override {}
  bool Attended() const override { return false; }
};

// The members are built in declaration order: the host first, then the screen that takes ownership
// of it, then the keyboard on that screen. The raw host pointer stays valid only while the screen
// owns the host.
struct Web {
  FakeHost* host = new FakeHost;
  WebScreen screen{std::unique_ptr<WebHost>(host), false};
  WebKeyboard keys{screen};

  // The low byte of each cell is the character and the high byte its colours. Trailing spaces are
  // cut, and for an all-blank row npos + 1 wraps to 0, which gives an empty string.
  std::string Row(int y) const {
    std::string s;
    for (int x = 0; x < WebScreen::kWidth; ++x) s += static_cast<char>(screen.Cell(x, y) & 0xff);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
};

// Row 0 holds the status line and the text window starts on row 1. The 81st character wraps to the
// next row, and the 30 newlines scroll the window while the cursor stays on its last row, 24.
TEST(WebScreen, WrapsAtColumnEightyAndScrollsBelowTheStatusLine) {
  Web w;
  w.screen.DrawStatusLine("Hall", -5, 12345);
  w.screen.ClearTextWindow();
  EXPECT_EQ(w.screen.CursorY(), 1);
  w.screen.Write(std::string(80, 'a') + "b");
  EXPECT_EQ(w.Row(1), std::string(80, 'a'));
  EXPECT_EQ(w.Row(2), "b");
  for (int i = 0; i < 30; ++i) w.screen.NewLine();
  // The status line stays where it is; the text window moved up under it.
  EXPECT_EQ(w.Row(0).substr(0, 5), " Hall");
  // The score and the move count sit at column 50 of the status line. A negative score is shown
  // with its sign.
  EXPECT_EQ(w.Row(0).substr(50, 30), "SCORE: -5      MOVE: 12345");
  EXPECT_EQ(w.screen.CursorY(), 24);
  EXPECT_EQ(w.Row(1), "");
}

// No status line has been drawn yet, so text starts on row 0. After 'y' wraps to row 1, the second
// erase moves the cursor back to row 0, column 79.
TEST(WebScreen, BackspaceCrossesAWrapButNeverIntoTheStatusLine) {
  Web w;
  // From the checks below, the first and third values are the normal foreground and background,
  // and the fourth and fifth are the status line's. A cell's attribute is the foreground plus the
  // background times 16.
  w.screen.SetColours({3, 14, 1, 4, 7});
  w.screen.UseColours(ColourSet::Normal);
  w.screen.Write(std::string(80, 'x') + "y");
  w.screen.EraseLastChar();
  w.screen.EraseLastChar();
  EXPECT_EQ(w.screen.CursorY(), 0);
  EXPECT_EQ(w.screen.CursorX(), 79);
  w.screen.Write("z");
  w.screen.DrawStatusLine("Room", 0, 1);
  // The status line leaves the cursor and the colours as they were.
  EXPECT_EQ(w.screen.CursorY(), 1);
  EXPECT_EQ(w.screen.CursorX(), 0);
  w.screen.Write("w");
  EXPECT_EQ(w.screen.Cell(0, 1) >> 8, 3 | (1 << 4));  // cyan on blue, the normal set
  EXPECT_EQ(w.screen.Cell(1, 0) >> 8, 4 | (7 << 4));  // red on light grey, the status set
  w.screen.EraseLastChar();
  // After the status line is drawn on row 0, the second erase is refused, so the cursor stays at
  // row 1, column 0.
  w.screen.EraseLastChar();
  EXPECT_EQ(w.screen.CursorY(), 1);
  EXPECT_EQ(w.screen.CursorX(), 0);
  EXPECT_EQ(w.Row(0).substr(0, 5), " Room");
  w.screen.Flush();
  // The page gets a plain text stream with one \b for each erase that was carried out. The refused
  // erase adds nothing, so "w" is followed by a single \b.
  EXPECT_EQ(w.host->text, std::string(80, 'x') + "y\b\bzw\b");
}

// A key of 256 or more is an extended key: ReadKey returns Esc, then the scan code (66). A plain
// line skips both Esc and extended keys and applies backspace, so a, b, backspace, c, Enter reads
// "ac" and echoes "ab\bc\n".
TEST(WebKeyboard, ExtendedKeysComeAsEscapeAndScanCodeAndPlainLinesSkipThem) {
  Web w;
  w.host->keys = {256 + 66, 'a', 27, 256 + 72, 'b', 8, 'c', 13};
  EXPECT_EQ(w.keys.ReadKey(), kKeyEsc);
  EXPECT_EQ(w.keys.ReadKey(), 66);
  EXPECT_EQ(w.keys.ReadPlainLine(), "ac");
  w.screen.Flush();
  EXPECT_EQ(w.host->text, "ab\bc\n");
  EXPECT_THROW(w.keys.ReadKey(), EndOfInput);
}

// What a page that keeps the game in progress at every turn (as the browser's does) was given.
struct Kept {
  std::deque<int> keys;
  std::string text;
  std::vector<std::string> saves;     // the save text given at each turn
  std::vector<std::size_t> textAt;    // how much text had been written then
  std::vector<std::size_t> keysLeft;  // and how many keys were still to come
  std::vector<Colours> colours;       // and the colours in use
  std::string resume;
  std::optional<Colours> resumeColours;
};

// Because KeepsProgress is true, the game calls Progress at each turn. Each call records the save
// text and colours, and also how much text had been written and how many keys were still queued.
struct KeepingHost : WebHost {
  explicit KeepingHost(Kept& k) : kept(k) {}
  void Show(const std::uint16_t*, std::uint32_t, int, int, CursorShape) override {}
  void Text(const std::string& utf8) override { kept.text += utf8; }
  void Beep() override {}
  int NextKey() override {
    if (kept.keys.empty()) throw EndOfInput();
    int k = kept.keys.front();
    kept.keys.pop_front();
    return k;
  }
  void Wait(int) override {}
  bool Attended() const override { return false; }
  bool KeepsProgress() const override { return true; }
  void Progress(const std::string& saveText, const Colours& colours) override {
    kept.colours.push_back(colours);
    kept.saves.push_back(saveText);
    kept.textAt.push_back(kept.text.size());
    kept.keysLeft.push_back(kept.keys.size());
  }
  // A test that sets kept.resume makes the game start from that file.
  std::string ResumePath() override { return kept.resume; }
  // When no colours were kept this returns false and leaves the caller's colours untouched.
  bool ResumeColours(Colours& colours) override {
    if (kept.resumeColours) colours = *kept.resumeColours;
    return kept.resumeColours.has_value();
  }
  Kept& kept;
};

// Builds and runs a whole game on a KeepingHost. Seed 1 keeps two runs of the same keys identical,
// and the final Flush makes sure all the screen's text has reached kept.text before the
// comparison.
int Play(Kept& kept, const std::string& game, std::string* note) {
  WebScreen screen{std::make_unique<KeepingHost>(kept), false};
  WebKeyboard keys{screen};
  Printer printer(test::FreshDirectory() + "/transcript.txt");
  Options o;
  o.game = game;
  o.seed = 1;
  Game g(screen, keys, printer, o);
  int code = RunProgram(g, note);
  screen.Flush();
  return code;
}

// A newline becomes the Enter key. Other characters are queued as their unsigned byte values, so
// no character becomes a negative key.
void Type(Kept& k, std::string_view typed) {
  for (char c : typed) k.keys.push_back(c == '\n' ? kKeyEnter : static_cast<unsigned char>(c));
}

// One full play records a snapshot at each turn. Resuming from turns 0 and 3 and from the last
// turn, using that save, its colours and the keys still left, must give exactly the rest of the
// full run's text, saves and colours.
TEST(WebResume, GoesOnFromAnyTurnAsIfThePlayHadNeverStopped) {
  const std::string game = test::PackFixtureFile("games/demo.json", "DEMO");
  // A COLORS command on the way: its colours go on after a resume too.
  const std::string typed =
      "\nn\ncolors green yellow black red lightgray\ncrab, wait\neast\nread words\nget toadstool\nwest\nnorth\ninventory\n";
  Kept whole;
  Type(whole, typed);
  ASSERT_EQ(Play(whole, game, nullptr), 0);
  ASSERT_GE(whole.saves.size(), 8u);
  for (std::size_t turn : {std::size_t{0}, std::size_t{3}, whole.saves.size() - 1}) {
    SCOPED_TRACE("resumed at turn " + std::to_string(turn));
    const std::string path = test::FreshDirectory() + "/PROGRESS.$AV";
    std::ofstream(path, std::ios::binary) << whole.saves[turn];
    Kept resumed;
    resumed.resume = path;
    resumed.resumeColours = whole.colours[turn];
    // keysLeft counts the keys not yet read at that turn, so the last keysLeft characters of the
    // typed text are exactly what is still to come.
    Type(resumed, typed.substr(typed.size() - whole.keysLeft[turn]));
    std::string note;
    EXPECT_EQ(Play(resumed, game, &note), 0) << note;
    // No title, introduction or room description again: the very text that followed that turn.
    EXPECT_EQ(resumed.text, whole.text.substr(whole.textAt[turn]));
    // The resumed run reports the resumed turn's save again, then every save after it, so it
    // matches the full run from index turn onward.
    EXPECT_EQ(resumed.saves, std::vector<std::string>(whole.saves.begin() + static_cast<long>(turn), whole.saves.end()));
    EXPECT_EQ(resumed.colours, std::vector<Colours>(whole.colours.begin() + static_cast<long>(turn), whole.colours.end()));
  }
}

// When the resume has no kept colours, the colours still match the full run, because the title's
// colour lines set them.
TEST(WebResume, WithoutKeptColoursTheTitlesColourLinesStillSetThem) {
  const std::string game = test::PackFixtureFile("games/demo.json", "DEMO");
  const std::string typed = "\nn\neast\n";
  Kept whole;
  Type(whole, typed);
  ASSERT_EQ(Play(whole, game, nullptr), 0);
  ASSERT_FALSE(whole.saves.empty());
  const std::string path = test::FreshDirectory() + "/PROGRESS.$AV";
  std::ofstream(path, std::ios::binary) << whole.saves[0];
  Kept resumed;
  resumed.resume = path;
  Type(resumed, typed.substr(typed.size() - whole.keysLeft[0]));
  std::string note;
  EXPECT_EQ(Play(resumed, game, &note), 0) << note;
  // Comparing the whole colours vector also checks the colours at every later turn.
  EXPECT_EQ(resumed.colours, whole.colours);
}

// An index file of this game, the index file of another game and a missing path are each refused
// at startup with a note, before any turn is reported.
TEST(WebResume, AFileThatIsNotASaveOfTheGameIsRefusedWithANote) {
  const std::string game = test::PackFixtureFile("games/demo.json", "DEMO");
  const std::string other = test::PackFixtureFile("tests/fixtures/small.json", "SMALL");
  for (const std::string& path : {game + ".DA1", other + ".DA1", game + ".MISSING"}) {
    Kept kept;
    kept.resume = path;
    std::string note;
    EXPECT_EQ(Play(kept, game, &note), kExitStartupFailed) << path;
    EXPECT_NE(note.find("could not be resumed"), std::string::npos) << note;
    EXPECT_TRUE(kept.saves.empty());
  }
}

}  // namespace
}  // namespace zelt
