// The real program on a real terminal: played inside tmux at 80x25 and read back from the screen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/curses_console.h"
#include "support/fixture.h"
#include "support/tmux_terminal.h"

namespace zelt {
namespace {

using test::HaveTmux;
using test::LastPrompt;
using test::Quote;
using test::Shell;
using test::Shows;
using test::Terminal;

// The status line's fields at their columns (1-based 2, 58 and 72).
struct Status {
  std::string room, score, moves;
  bool labels = false;
};
Status ReadStatus(const std::vector<std::string>& rows) {
  Status s;
  if (rows.empty()) return s;
  std::string row = rows[0] + std::string(80, ' ');
  auto field = [&](std::size_t from, std::size_t to) {
    std::string f = row.substr(from, to - from);
    return f.substr(0, f.find_last_not_of(' ') + 1);
  };
  s.labels = row[0] == ' ' && row.substr(50, 6) == "SCORE:" && row.substr(65, 5) == "MOVE:";
  s.room = field(1, 50);
  s.score = field(57, 65);
  s.moves = field(71, 80);
  return s;
}

// Typed characters reach the game as the PC bytes that show them.
TEST(TerminalKeys, CharactersToPcBytes) {
  EXPECT_EQ(Cp437ByteOf(U'a'), 'a');
  EXPECT_EQ(Cp437ByteOf(U'\x03'), 3) << "Ctrl-C is a key";
  EXPECT_EQ(Cp437ByteOf(U'\u00e9'), 130);  // e acute
  EXPECT_EQ(Cp437ByteOf(U'\u00a3'), 156);  // pound sign
  EXPECT_EQ(Cp437ByteOf(U'\u2588'), 219);  // full block
  EXPECT_EQ(Cp437ByteOf(U'\u00a0'), 255);
  EXPECT_EQ(Cp437ByteOf(U'\u20ac'), -1) << "the euro sign has no byte";
  EXPECT_EQ(Cp437ByteOf(U'\u263a'), -1) << "glyphs of control bytes are not typed as them";
}

// Bytes typed at a terminal become characters: UTF-8 decoded, any other byte taken as Latin-1.
TEST(TerminalKeys, TypedBytesNeverHoldBackTheNextKey) {
  struct Case {
    const char* name;
    std::string bytes;
    std::u32string characters;
  };
  const Case cases[] = {
      {"ASCII", "look", U"look"},
      {"two bytes", "\xc3\xa9", U"\u00e9"},
      {"three bytes", "\xe2\x96\x88", U"\u2588"},
      {"four bytes", "\xf0\x9f\x98\x80", U"\U0001F600"},
      {"a Latin-1 letter, then a key", "\xe9" "a", U"\u00e9a"},
      {"a sequence cut short by a key", "\xe2\x96" "x", U"\u00e2\u0096x"},
      {"a stray continuation byte", "\x80" "a", U"\u0080a"},
      {"an overlong form", "\xc0\xaf", U"\u00c0\u00af"},
      {"a surrogate", "\xed\xa0\x80", U"\u00ed\u00a0\u0080"},
      {"beyond the last character", "\xf4\x90\x80\x80", U"\u00f4\u0090\u0080\u0080"},
      {"a byte that starts nothing, then UTF-8", "\xff\xc3\xa9", U"\u00ff\u00e9"},
  };
  for (const Case& c : cases) {
    TypedBytesDecoder decoder;
    std::u32string out;
    for (char b : c.bytes) decoder.Feed(static_cast<unsigned char>(b), out);
    EXPECT_FALSE(decoder.Pending()) << c.name;
    EXPECT_EQ(out, c.characters) << c.name;
  }
  // A lead byte alone waits for the rest, until the input pauses.
  TypedBytesDecoder decoder;
  std::u32string out;
  decoder.Feed(0xE9, out);
  EXPECT_TRUE(out.empty());
  decoder.Finish(out);
  EXPECT_EQ(out, U"\u00e9");
  EXPECT_EQ(Cp437ByteOf(out[0]), 130);
  EXPECT_EQ(Cp437ByteOf(U'\u0085'), -1) << "a Latin-1 control byte is dropped";
}

// The fixture game in a terminal. The wrapper reports the exit code and whether the terminal
// settings came back unchanged.
std::string GameDirectory() {
  const std::string game = test::PackFixtureFile("tests/e2e/console_game.json", "CONSOLE");
  return game.substr(0, game.rfind('/'));
}
std::string PlayCommand(const std::string& environment = "") {
  const std::string dir = GameDirectory();
  // A game the test leaves running is hung up at the end: its autosave stays beside the game.
  return "cd " + Quote(dir) + " && stty -g > before && XDG_DATA_HOME=" + Quote(dir) + " " + environment + Quote(ZELT_BINARY) +
         " CONSOLE; echo EXIT=$?; stty -g | cmp -s - before && echo TERMINAL RESTORED; sleep 60";
}

bool AtPrompt(const std::vector<std::string>& rows) { return !LastPrompt(rows).empty(); }

std::string RightTrimmed(std::string s) { return s.erase(s.find_last_not_of(' ') + 1); }

TEST(EndToEnd, PlayedOnTheTerminal) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Terminal t(PlayCommand());

  ASSERT_TRUE(t.WaitFor(AtPrompt, 30)) << t.Dump();
  std::vector<std::string> rows = t.Screen();
  Status s = ReadStatus(rows);
  EXPECT_TRUE(s.labels) << rows[0];
  EXPECT_EQ(s.room, "Lantern Room");
  EXPECT_EQ(s.score, "0");
  EXPECT_EQ(s.moves, "0");
  EXPECT_TRUE(Shows(rows, "A round room under a glass roof."));

  // F8 enters LOOK at once and plays it.
  t.Keys("F8");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return ReadStatus(rows).moves == "1"; })) << t.Dump();
  EXPECT_TRUE(Shows(t.Screen(), "What Now? LOOK")) << t.Dump();

  // F1 leaves "GET " waiting, the cursor after its space.
  t.Keys("F1");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return LastPrompt(rows) == "What Now? GET"; })) << t.Dump();
  EXPECT_EQ(t.CursorX(), 14);
  EXPECT_EQ(ReadStatus(t.Screen()).moves, "1") << "nothing was entered yet";
  t.Keys("lamp Enter");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return ReadStatus(rows).moves == "2"; })) << t.Dump();
  EXPECT_TRUE(Shows(t.Screen(), "What Now? GET LAMP")) << t.Dump();

  // The Up key goes north; the shorter room name leaves nothing of the longer one behind.
  t.Keys("Up");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return ReadStatus(rows).moves == "3"; })) << t.Dump();
  s = ReadStatus(t.Screen());
  EXPECT_EQ(s.room, "Attic");
  EXPECT_TRUE(s.labels);
  EXPECT_TRUE(Shows(t.Screen(), "What Now? NORTH"));

  // Backspace takes back a character; a typed accented letter shows as itself and stays lower case.
  t.Keys("'cafx' BSpace '\u00e9' Enter");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "What Now? CAF\u00e9"); })) << t.Dump();

  // "?" shows the key help, drawn in box characters, and pauses.
  t.Keys("'?'");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "-- Hit <RETURN> to continue --"); })) << t.Dump();
  rows = t.Screen();
  EXPECT_TRUE(Shows(rows, "        FUNCTION KEYS                        CURSOR KEYS"));
  EXPECT_TRUE(Shows(rows, "\u2502INVENTORY\u2502"));
  EXPECT_TRUE(Shows(rows, "\u2514\u2500\u2500\u2500"));
  EXPECT_EQ(ReadStatus(rows).room, "Attic") << "the status line stays while the text window scrolls";
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) {
    return LastPrompt(rows) == "What Now?" && Shows(rows, "A dusty attic.") && ReadStatus(rows).moves == "4";
  })) << t.Dump();

  // Quitting offers another go, and Return leaves, giving the terminal back as it was.
  t.Keys("quit Enter");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "quit now?"); })) << t.Dump();
  t.Keys("y Enter");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "/restart plays again; Return leaves"); })) << t.Dump();
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "EXIT=0"); })) << t.Dump();
  EXPECT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "TERMINAL RESTORED"); }, 3)) << t.Dump();
}

// A byte that is not UTF-8 is a key like any other, and the keys after it work.
TEST(EndToEnd, StrayBytesDoNotStallTheKeys) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Terminal t(PlayCommand());
  ASSERT_TRUE(t.WaitFor(AtPrompt, 30)) << t.Dump();

  t.Bytes("e9");  // e acute from a Latin-1 terminal
  t.Keys("look Enter");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "What Now? \u00e9LOOK"); })) << t.Dump();
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return LastPrompt(rows) == "What Now?"; })) << t.Dump();

  // Half a four-byte sequence, then more keys: the half shows nothing, the keys play.
  t.Bytes("f0 9f");
  t.Keys("look Enter");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "What Now? LOOK"); })) << t.Dump();
  EXPECT_TRUE(t.WaitFor([](const auto& rows) { return ReadStatus(rows).moves == "2"; })) << t.Dump();
}

// The status line of an 80x25 screen centred in a 120x40 window.
Status CentredStatus(const std::vector<std::string>& rows) {
  if (rows.size() != 40 || rows[7].size() < 20) return {};
  return ReadStatus({rows[7].substr(20)});
}

// The screen is the game's 80x25 whatever the window: a notice below that size, the same screen
// again once it is large enough, centred in a larger one.
TEST(EndToEnd, WindowSizeChanges) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Terminal t(PlayCommand());
  ASSERT_TRUE(t.WaitFor(AtPrompt, 30)) << t.Dump();
  t.Keys("F8 lamp");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return LastPrompt(rows) == "What Now? LAMP"; })) << t.Dump();
  const std::vector<std::string> before = t.Screen();
  const int cursorX = t.CursorX(), cursorY = t.CursorY();

  t.Resize(60, 15);
  ASSERT_TRUE(t.WaitFor([](const auto& rows) {
    return Shows(rows, "ZELT needs a window of at least 80 x 24; this one is 60 x 15") && !Shows(rows, "What Now?");
  })) << t.Dump();
  // Keys typed blind are not played.
  t.Keys("Enter y Enter");
  t.Resize(40, 10);
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "this one is 40 x 10"); })) << t.Dump();

  t.Resize(80, 25);
  ASSERT_TRUE(t.WaitFor([&](const auto& rows) { return rows == before; })) << t.Dump();
  EXPECT_EQ(t.CursorX(), cursorX);
  EXPECT_EQ(t.CursorY(), cursorY);

  t.Resize(120, 40);
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return CentredStatus(rows).labels; }))
      << t.Dump();
  std::vector<std::string> rows = t.Screen();
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(RightTrimmed(rows[i]), "") << i;
  for (std::size_t i = 0; i < before.size(); ++i)
    EXPECT_EQ(RightTrimmed(rows[7 + i]), RightTrimmed(before[i].empty() ? "" : std::string(20, ' ') + before[i])) << i;
  EXPECT_EQ(t.CursorX(), cursorX + 20);

  // Play goes on where it was.
  t.Keys("BSpace BSpace BSpace BSpace Enter");
  EXPECT_TRUE(t.WaitFor([](const auto& rows) { return CentredStatus(rows).moves == "1"; }))
      << t.Dump();
}

// Ctrl-Z gives the terminal back to the shell; fg brings the game back as it was.
TEST(EndToEnd, SuspendedAndResumed) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Terminal t("cd " + Quote(GameDirectory()) + " && PS1='SHELL> ' exec bash --norc --noprofile -i");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "SHELL>"); })) << t.Dump();
  t.Keys("'stty -g > before; " + Quote(ZELT_BINARY) + " CONSOLE' Enter");
  ASSERT_TRUE(t.WaitFor(AtPrompt, 30)) << t.Dump();
  t.Keys("look");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return LastPrompt(rows) == "What Now? LOOK"; })) << t.Dump();
  const std::vector<std::string> before = t.Screen();

  t.Keys("C-z");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "Stopped"); })) << t.Dump();
  t.Keys("'stty -g | cmp -s - before && echo MODES RESTORED' Enter");
  EXPECT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "MODES RESTORED"); })) << t.Dump();
  EXPECT_FALSE(Shows(t.Screen(), "What Now?")) << "the shell's own screen is back";

  t.Keys("fg Enter");
  ASSERT_TRUE(t.WaitFor([&](const auto& rows) { return rows == before; })) << t.Dump();
  t.Keys("Enter");
  EXPECT_TRUE(t.WaitFor([](const auto& rows) { return ReadStatus(rows).moves == "1"; })) << t.Dump();
}

// What scrolled away can be read back, the start-up text included, and the game comes back as it was.
TEST(EndToEnd, ReadBack) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Terminal t(PlayCommand());
  // The title's lines, while it waits.
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "Telephone"); })) << t.Dump();
  std::vector<std::string> title;
  for (const std::string& row : t.Screen())
    if (!RightTrimmed(row).empty()) title.push_back(RightTrimmed(row));
  ASSERT_TRUE(t.WaitFor(AtPrompt, 30)) << t.Dump();
  for (int i = 1; i <= 6; ++i) {
    t.Keys("F8");
    ASSERT_TRUE(t.WaitFor([&](const auto& rows) { return ReadStatus(rows).moves == std::to_string(i); })) << t.Dump();
  }
  t.Keys("sun");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return LastPrompt(rows) == "What Now? SUN"; })) << t.Dump();
  const std::vector<std::string> before = t.Screen();
  const int cursorX = t.CursorX(), cursorY = t.CursorY();

  auto help = [](const auto& rows) { return !rows.empty() && rows[0].rfind(" READ BACK  ", 0) == 0; };
  t.Keys("S-PPage");
  ASSERT_TRUE(t.WaitFor(help)) << t.Dump();
  t.Keys("Home");
  ASSERT_TRUE(t.WaitFor([&](const auto& rows) { return help(rows) && rows[0].find(" 1-24 of ") != std::string::npos; }))
      << t.Dump();
  std::vector<std::string> rows = t.Screen();
  for (const std::string& line : title) EXPECT_TRUE(Shows(rows, line)) << line << "\n" << t.Dump();
  t.Keys("q");
  ASSERT_TRUE(t.WaitFor([&](const auto& rows) { return rows == before; })) << t.Dump();
  EXPECT_EQ(t.CursorX(), cursorX);
  EXPECT_EQ(t.CursorY(), cursorY);

  // Shift-PgDn past the end leaves the view too; the line typed so far is still there.
  t.Keys("S-PPage");
  ASSERT_TRUE(t.WaitFor(help)) << t.Dump();
  t.Keys("End S-NPage");
  ASSERT_TRUE(t.WaitFor([&](const auto& rows) { return rows == before; })) << t.Dump();
  t.Keys("S-PPage");
  ASSERT_TRUE(t.WaitFor(help)) << t.Dump();
  t.Keys("Escape");
  ASSERT_TRUE(t.WaitFor([&](const auto& rows) { return rows == before; })) << t.Dump();
  t.Keys("BSpace BSpace BSpace F8");
  EXPECT_TRUE(t.WaitFor([](const auto& rows) { return ReadStatus(rows).moves == "7"; })) << t.Dump();
}

// A terminal that cannot place the cursor gets the plain text, and the game plays.
TEST(EndToEnd, TerminalsWithoutCursorAddressingPlayPlain) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  for (const std::string term : {"dumb", "nonsense"}) {
    SCOPED_TRACE(term);
    Terminal t(PlayCommand("TERM=" + term + " "));
    ASSERT_TRUE(t.WaitFor(AtPrompt, 30)) << t.Dump();
    EXPECT_FALSE(Shows(t.Screen(), "SCORE:")) << "no status line";
    EXPECT_TRUE(Shows(t.Screen(), "(Type /help for undo, history and the player's other commands.)")) << t.Dump();
    t.Keys("look Enter");
    ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "What Now? LOOK"); })) << t.Dump();
    t.Keys("quit Enter");
    ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "quit now?"); })) << t.Dump();
    t.Keys("y Enter");
    ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "Return leaves"); })) << t.Dump();
    t.Keys("Enter");
    ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "EXIT=0"); })) << t.Dump();
    EXPECT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "TERMINAL RESTORED"); }, 3)) << t.Dump();
  }
}

// The screen's terminal goes away while the keys still come: the game ends instead of playing on
// unseen. (Keys and screen on two terminals is the one way to lose only the screen.)
TEST(EndToEnd, LostScreenEndsTheGame) {
  const std::string dir = GameDirectory();
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int keysMaster = -1, keysSlave = -1, screenMaster = -1, screenSlave = -1;
  ASSERT_EQ(openpty(&keysMaster, &keysSlave, nullptr, nullptr, &size), 0);
  ASSERT_EQ(openpty(&screenMaster, &screenSlave, nullptr, nullptr, &size), 0);

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setsid();
    ioctl(keysSlave, TIOCSCTTY, 0);
    dup2(keysSlave, STDIN_FILENO);
    dup2(screenSlave, STDOUT_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDERR_FILENO);
    for (int fd : {keysMaster, keysSlave, screenMaster, screenSlave, null}) close(fd);
    // Ignored, as the program's start-up does; the write then fails rather than kills.
    signal(SIGPIPE, SIG_IGN);
    if (chdir(dir.c_str()) == 0) {
      setenv("TERM", "xterm", 1);
      setenv("XDG_DATA_HOME", dir.c_str(), 1);  // the game lost with its screen is kept here
      execl(ZELT_BINARY, ZELT_BINARY, "CONSOLE", static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  close(screenSlave);

  // Up to the first prompt.
  std::string shown;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (shown.find("What Now?") == std::string::npos && std::chrono::steady_clock::now() < until) {
    pollfd p{screenMaster, POLLIN, 0};
    if (poll(&p, 1, 200) <= 0) continue;
    char buf[4096];
    const ssize_t n = read(screenMaster, buf, sizeof buf);
    if (n <= 0) break;
    shown.append(buf, static_cast<std::size_t>(n));
  }
  EXPECT_NE(shown.find("What Now?"), std::string::npos);

  close(screenMaster);
  ASSERT_EQ(write(keysMaster, "look\r", 5), 5);
  int status = 0;
  pid_t done = 0;
  for (int i = 0; i < 100 && done == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    done = waitpid(child, &status, WNOHANG);
  }
  if (done == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ADD_FAILURE() << "the game played on with nothing to show it on";
  } else {
    EXPECT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  }
  close(keysMaster);
  close(keysSlave);
}

}  // namespace
}  // namespace zelt
