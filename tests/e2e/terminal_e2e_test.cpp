// The terminal's doors inside tmux: 80 x 24, the size notice, Ctrl-C, the title's key and Esc.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/fixture.h"
#include "support/tmux_terminal.h"

namespace zelt {
namespace {

namespace fs = std::filesystem;
using test::LastPrompt;
using test::Quote;
using test::Shows;
using test::Terminal;

// The pause line the game shows when the screen is full; each wait for it is followed by an Enter.
constexpr const char* kPause = "-- Hit <RETURN> to continue --";
// The question Ctrl-C puts up; the Ctrl-C test requires it at the start of the row at index 24.
constexpr const char* kQuestion = "Stop playing? The game is kept as an autosave. (y/n)";

// The fixture game in a directory of its own, with settings and saves kept beside it.
struct Place {
  // dir holds the packed game and is given as XDG_CONFIG_HOME; data is dir + "/data" and is given
  // as XDG_DATA_HOME, so autosaves land under data.
  std::string dir, data;
};
// The directory is everything before the last '/' of the packed path, so "/tmp/x/KEEPER" gives dir
// "/tmp/x" and data "/tmp/x/data".
Place NewPlace() {
  const std::string game = test::PackFixtureFile("tests/e2e/terminal_game.json", "KEEPER");
  Place p;
  p.dir = game.substr(0, game.rfind('/'));
  p.data = p.dir + "/data";
  return p;
}

// The wrapper reports the exit code and whether the terminal settings came back unchanged.
std::string Command(const Place& p) {
  // The settings are stored in a file "before" ahead of the run and compared byte for byte
  // afterwards. "sleep 60" keeps the pane alive, so EXIT= and the restore line can still be read
  // once the game has ended.
  return "cd " + Quote(p.dir) + " && stty -g > before && XDG_CONFIG_HOME=" + Quote(p.dir) +
         " XDG_DATA_HOME=" + Quote(p.data) + " " + Quote(ZELT_BINARY) +
         " KEEPER; echo EXIT=$?; stty -g | cmp -s - before && echo TERMINAL RESTORED; sleep 60";
}

// Counts the entries in the game's save directory; a directory that was never made counts 0
// instead of throwing from the iterator.
std::size_t Autosaves(const Place& p) {
  const std::string dir = p.data + "/zelt/saves/KEEPER";
  if (!fs::is_directory(dir)) return 0;
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

// The game ended as SIGINT ends it, the terminal given back and the game kept as an autosave.
void ExpectStoppedAndKept(Terminal& t, const Place& p) {
  // 130 is 128 plus SIGINT's number 2, the shell's status for a process ended by that signal.
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "EXIT=130"); })) << t.Dump();
  // Looked for only after EXIT=, because the wrapper echoes the restore line after the exit code.
  EXPECT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "TERMINAL RESTORED"); }, 3)) << t.Dump();
  EXPECT_TRUE(Shows(t.Screen(), "The game was kept as an autosave"))
      << t.Dump();
  // Exactly one file: nothing earlier in the test saved, and the stop wrote only one.
  EXPECT_EQ(Autosaves(p), 1u);
}

// True only when the last prompt reads "What Now?" with nothing typed after it.
bool AtPrompt(const std::vector<std::string>& rows) { return LastPrompt(rows) == "What Now?"; }

// Up to the first prompt: the title's wait, then the introduction's pause.
void PlayToThePrompt(Terminal& t) {
  // The title's wait ends by itself, so the first thing to answer is the introduction's pause.
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, kPause); }, 30)) << t.Dump();
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitFor(AtPrompt, 30)) << t.Dump();
}

// Reads the top row from column 71 on, where these tests find the move count, with trailing spaces
// dropped. A row shorter than 72 gives "", so a top row that is not drawn yet never matches "1".
std::string Moves(const std::vector<std::string>& rows) {
  if (rows.empty() || rows[0].size() < 72) return "";
  std::string f = rows[0].substr(71);
  // A field of only spaces gives npos + 1 == 0, and so "".
  return f.substr(0, f.find_last_not_of(' ') + 1);
}

// The lowest and highest shelf of the long description on the screen; 0, 0 when none shows.
std::pair<int, int> Shelves(const std::vector<std::string>& rows) {
  // 0 means that no shelf was found. std::stoi throws if "Shelf " is not followed by digits.
  int lo = 0, hi = 0;
  for (const std::string& row : rows) {
    const std::size_t at = row.find("Shelf ");
    if (at == std::string::npos) continue;
    const int n = std::stoi(row.substr(at + 6));
    // The first shelf replaces the 0 instead of being compared with it, so rows "Shelf 7" and
    // "Shelf 3" give {3, 7}.
    lo = lo == 0 ? n : std::min(lo, n);
    hi = std::max(hi, n);
  }
  return {lo, hi};
}

// The top row is the status row: the room name from column 0 and "SCORE:" at column 50.
TEST(TerminalDoors, At80x24TheGamePlaysAndNoLineScrollsAwayUnread) {
  if (!test::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  const Place p = NewPlace();
  Terminal t(Command(p), 80, 24);
  PlayToThePrompt(t);
  std::vector<std::string> rows = t.Screen();
  ASSERT_EQ(rows.size(), 24u);
  EXPECT_EQ(rows[0].substr(0, 13), " Lantern Room") << t.Dump();
  EXPECT_EQ(rows[0].substr(50, 6), "SCORE:") << t.Dump();
  EXPECT_TRUE(Shows(rows, "A round room under a glass roof.")) << t.Dump();

  // 45 lines of description in a window of 23 rows: each page starts where the last one ended.
  t.Keys("north Enter");
  int seen = 0;
  // At most five pages. 45 lines need about two or three pages of 23 rows, so the bound only stops
  // a loop that makes no progress.
  for (int page = 0; page < 5 && !(seen == 45 && AtPrompt(t.Screen())); ++page) {
    // Waits for a shelf beyond the ones already seen, and for the screen to settle at a pause or
    // at the prompt.
    ASSERT_TRUE(t.WaitFor([&](const auto& r) { return Shelves(r).second > seen && (Shows(r, kPause) || AtPrompt(r)); }))
        << t.Dump();
    rows = t.Screen();
    const auto [lo, hi] = Shelves(rows);
    // A gap means lines went by without a pause. For example, seen 22 and lo 25 reports shelves 23
    // to 24 as lost.
    EXPECT_LE(lo, seen + 1) << "shelves " << seen + 1 << " to " << lo - 1 << " scrolled away unread\n" << t.Dump();
    if (page == 0) {
      // The first page still shows the typed command above the description, so the description
      // scrolls up under it.
      EXPECT_TRUE(Shows(rows, "What Now? NORTH")) << t.Dump();
    }
    seen = hi;
    // Enter goes only to a pause; at the prompt it would enter an empty line.
    if (Shows(rows, kPause)) t.Keys("Enter");
  }
  EXPECT_EQ(seen, 45);
  // One move: the pauses inside the description do not count as moves.
  ASSERT_TRUE(t.WaitFor([](const auto& r) { return AtPrompt(r) && Moves(r) == "1"; })) << t.Dump();
  EXPECT_EQ(t.Screen()[0].substr(0, 13), " Long Library") << t.Dump();
}

TEST(TerminalDoors, BelowTheSizeTheNoticeNamesTheWayOutAndCtrlCKeepsTheGame) {
  if (!test::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  const Place p = NewPlace();
  Terminal t(Command(p));
  PlayToThePrompt(t);
  t.Keys("look Enter");
  // Waits until "look" has been counted, so the resize comes at a quiet prompt.
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return AtPrompt(rows) && Moves(rows) == "1"; })) << t.Dump();

  t.Resize(60, 15);
  // The notice must report the window's real size, and the prompt must be gone while the window is
  // too small.
  ASSERT_TRUE(t.WaitFor([](const auto& rows) {
    return Shows(rows, "ZELT needs a window of at least 80 x 24; this one is 60 x 15") &&
           Shows(rows, "Enlarge the window, or press Ctrl-C to stop") && Shows(rows, "kept as an autosave.") &&
           !Shows(rows, "What Now?");
  })) << t.Dump();
  t.Keys("C-c");
  ExpectStoppedAndKept(t, p);
}

TEST(TerminalDoors, CtrlCAsksOnTheBottomRowAndAnythingButYesGoesBackToTheLine) {
  if (!test::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  const Place p = NewPlace();
  Terminal t(Command(p));
  PlayToThePrompt(t);
  // "LOO" is left half typed, without Enter, so the test can show that the question keeps the
  // line.
  t.Keys("'loo'");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return LastPrompt(rows) == "What Now? LOO"; })) << t.Dump();
  const std::vector<std::string> before = t.Screen();
  // The cursor is recorded as well, because a redrawn line could match the screen while the cursor
  // sits elsewhere.
  const int x = t.CursorX(), y = t.CursorY();

  // Each answer other than "y" is tried in turn, including a second Ctrl-C.
  for (const char* answer : {"n", "Enter", "Escape", "C-c"}) {
    SCOPED_TRACE(answer);
    t.Keys("C-c");
    ASSERT_TRUE(t.WaitFor([](const auto& rows) { return rows.size() == 25 && rows[24].rfind(kQuestion, 0) == 0; }))
        << t.Dump();
    t.Keys(answer);
    // The whole screen must come back exactly as it was, so the question leaves no trace.
    ASSERT_TRUE(t.WaitFor([&](const auto& rows) { return rows == before; })) << t.Dump();
    EXPECT_EQ(t.CursorX(), x);
    EXPECT_EQ(t.CursorY(), y);
  }
  // The line goes on as it was typed.
  t.Keys("'k' Enter");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Moves(rows) == "1"; })) << t.Dump();
  EXPECT_TRUE(Shows(t.Screen(), "What Now? LOOK")) << t.Dump();
  // None of the refusals saved the game.
  EXPECT_EQ(Autosaves(p), 0u);

  t.Keys("C-c");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, kQuestion); })) << t.Dump();
  t.Keys("y");
  ExpectStoppedAndKept(t, p);
}

TEST(TerminalDoors, KeysDuringTheTitleLeaveTheIntroductionWaitingForItsOwnKey) {
  if (!test::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  const Place p = NewPlace();
  Terminal t(Command(p));
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "THE LANTERN KEEPER") && Shows(rows, "Telephone"); }))
      << t.Dump();
  const auto pressed = std::chrono::steady_clock::now();
  // The first Enter ends the title's wait. The test then shows that the remaining Enter and "y"
  // are not taken by the introduction's pause.
  t.Keys("Enter Enter y");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "The story so far") && Shows(rows, kPause); }))
      << t.Dump();
  // Under four seconds means the key, not the title's own timeout, ended the wait.
  EXPECT_LT(std::chrono::steady_clock::now() - pressed, std::chrono::seconds(4)) << "the key did not end the wait";
  // Gives any leftover key time to act before the screen is checked.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  EXPECT_TRUE(Shows(t.Screen(), "The story so far: the lantern keeper has vanished.")) << t.Dump();
  EXPECT_FALSE(Shows(t.Screen(), "What Now?")) << t.Dump();
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitFor(AtPrompt)) << t.Dump();
}

TEST(TerminalDoors, EscThenALetterTypesTheLetter) {
  if (!test::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  const Place p = NewPlace();
  Terminal t(Command(p));
  PlayToThePrompt(t);
  // Sent at once, as a fast typist or a paste would: still the Esc key, then the letters.
  t.Keys("Escape 'HELP'");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return LastPrompt(rows) == "What Now? HELP"; })) << t.Dump();
  // Still 0: the Esc and the letters entered no command.
  EXPECT_EQ(Moves(t.Screen()), "0");
  t.Keys("BSpace BSpace BSpace BSpace");
  ASSERT_TRUE(t.WaitFor(AtPrompt)) << t.Dump();
  // The Esc is sent alone, with a pause after it, so the game reads it as a key by itself before
  // the letters arrive.
  t.Keys("Escape");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  t.Keys("'open'");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return LastPrompt(rows) == "What Now? OPEN"; })) << t.Dump();
  // The keys that send escape sequences still enter their commands.
  t.Keys("BSpace BSpace BSpace BSpace F8");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Moves(rows) == "1"; })) << t.Dump();
}

}  // namespace
}  // namespace zelt
