// The real program on a real terminal: played inside tmux at 80x25 and read back from the screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/curses_console.h"
#include "support/fixture.h"

namespace zelt {
namespace {

std::string Shell(const std::string& command) {
  std::string out;
  if (std::FILE* p = ::popen((command + " 2>&1").c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

bool HaveTmux() { return Shell("command -v tmux").find("tmux") != std::string::npos; }

// One tmux server of its own, so nothing else running on the machine is touched.
class Terminal {
 public:
  explicit Terminal(const std::string& command)
      : tmux_("tmux -L zelt-e2e-" + std::to_string(::getpid()) + " -f /dev/null ") {
    Shell(tmux_ + "new-session -d -s play -x 80 -y 25 " + Quote(command));
  }
  ~Terminal() { Shell(tmux_ + "kill-server"); }

  std::vector<std::string> Screen() {
    std::string text = Shell(tmux_ + "capture-pane -p -t play");
    std::vector<std::string> rows;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      rows.push_back(text.substr(start, end - start));
    return rows;
  }
  void Keys(const std::string& keys) { Shell(tmux_ + "send-keys -t play " + keys); }
  int CursorX() { return std::stoi("0" + Shell(tmux_ + "display -p -t play '#{cursor_x}'")); }

  // Waits until the screen satisfies the test; false after the time is up.
  bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& test, int seconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
      if (test(Screen())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  std::string Dump() {
    std::string all;
    for (const auto& row : Screen()) all += "|" + row + "\n";
    return all;
  }

 private:
  std::string tmux_;
};

// The last row that holds the prompt, or "" when none does.
std::string LastPrompt(const std::vector<std::string>& rows) {
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    if (it->rfind("What Now?", 0) == 0) return *it;
  return "";
}

bool Shows(const std::vector<std::string>& rows, const std::string& text) {
  for (const auto& row : rows)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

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

TEST(EndToEnd, PlayedOnTheTerminal) {
  if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  const std::string game = test::PackFixtureFile("tests/e2e/console_game.json", "CONSOLE");
  const std::string dir = game.substr(0, game.rfind('/'));
  // The wrapper reports the exit code and whether the terminal settings came back unchanged.
  const std::string command = "cd " + Quote(dir) + " && stty -g > before && " + Quote(ZELT_BINARY) + " " +
                              Quote(game) + "; echo EXIT=$?; stty -g | cmp -s - before && echo TERMINAL RESTORED; sleep 60";
  Terminal t(command);

  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return !LastPrompt(rows).empty(); }, 30)) << t.Dump();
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

  // Quitting gives the terminal back as it was.
  t.Keys("quit Enter");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "quit now?"); })) << t.Dump();
  t.Keys("y Enter");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "EXIT=0"); })) << t.Dump();
  EXPECT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "TERMINAL RESTORED"); }, 3)) << t.Dump();
}

}  // namespace
}  // namespace zelt
