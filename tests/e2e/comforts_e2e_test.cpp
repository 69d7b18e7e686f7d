// The comforts on a real terminal inside tmux: recalling earlier commands and the modern editing keys.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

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

// One tmux server of its own, so nothing else running on the machine is touched.
class Terminal {
 public:
  explicit Terminal(const std::string& command)
      : tmux_("tmux -L zelt-comforts-" + std::to_string(::getpid()) + " -f /dev/null ") {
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
  bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& test, int seconds = 10) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < until) {
      if (test(Screen())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  // Waits until the last prompt on the screen reads exactly text.
  bool WaitForPrompt(const std::string& text) {
    return WaitFor([&](const auto& rows) { return LastPrompt(rows) == text; });
  }
  std::string Dump() {
    std::string all;
    for (const auto& row : Screen()) all += "|" + row + "\n";
    return all;
  }
  static std::string LastPrompt(const std::vector<std::string>& rows) {
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
      if (it->rfind("What Now?", 0) == 0) return it->substr(0, it->find_last_not_of(' ') + 1);
    return "";
  }
  static bool Shows(const std::vector<std::string>& rows, const std::string& text) {
    for (const auto& row : rows)
      if (row.find(text) != std::string::npos) return true;
    return false;
  }
  static std::string Moves(const std::vector<std::string>& rows) {
    if (rows.empty() || rows[0].size() < 72) return "";
    std::string f = rows[0].substr(71);
    return f.substr(0, f.find_last_not_of(' ') + 1);
  }

 private:
  std::string tmux_;
};

std::string GameCommand(const std::string& options) {
  const std::string game = test::PackFixtureFile("tests/e2e/console_game.json", "CONSOLE");
  const std::string dir = game.substr(0, game.rfind('/'));
  // No settings file of the machine's user takes part.
  return "cd " + Quote(dir) + " && XDG_CONFIG_HOME=" + Quote(dir) + " " + Quote(ZELT_BINARY) + " " + options + " " +
         Quote(game) + "; sleep 60";
}

TEST(Comforts, CtrlPAndCtrlNRecallEarlierLinesForEditing) {
  if (Shell("command -v tmux").find("tmux") == std::string::npos) GTEST_SKIP() << "tmux is not installed";
  Terminal t(GameCommand(""));
  ASSERT_TRUE(t.WaitForPrompt("What Now?")) << t.Dump();
  t.Keys("'get lamp' Enter");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Terminal::Moves(rows) == "1"; })) << t.Dump();
  t.Keys("'look' Enter");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Terminal::Moves(rows) == "2"; })) << t.Dump();

  t.Keys("C-p");
  ASSERT_TRUE(t.WaitForPrompt("What Now? LOOK")) << t.Dump();
  EXPECT_EQ(t.CursorX(), 14);
  t.Keys("C-p");
  ASSERT_TRUE(t.WaitForPrompt("What Now? GET LAMP")) << "the longer line covers the shorter\n" << t.Dump();
  t.Keys("C-n");
  ASSERT_TRUE(t.WaitForPrompt("What Now? LOOK")) << "nothing of GET LAMP is left\n" << t.Dump();
  t.Keys("C-n");
  ASSERT_TRUE(t.WaitForPrompt("What Now?")) << "past the newest line is the empty line\n" << t.Dump();
  EXPECT_EQ(Terminal::Moves(t.Screen()), "2") << "recalling plays nothing";

  // A recalled line is edited with backspace before Enter.
  t.Keys("C-p BSpace BSpace BSpace BSpace 'inventory' Enter");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Terminal::Moves(rows) == "3"; })) << t.Dump();
  EXPECT_TRUE(Terminal::Shows(t.Screen(), "What Now? INVENTORY")) << t.Dump();
  EXPECT_TRUE(Terminal::Shows(t.Screen(), "brass lamp")) << t.Dump();

  // The original keys are as they were: Up still goes north.
  t.Keys("Up");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Terminal::Moves(rows) == "4"; })) << t.Dump();
  EXPECT_TRUE(Terminal::Shows(t.Screen(), "What Now? NORTH")) << t.Dump();
}

TEST(Comforts, ModernKeysEditWithinTheLine) {
  if (Shell("command -v tmux").find("tmux") == std::string::npos) GTEST_SKIP() << "tmux is not installed";
  Terminal t(GameCommand("--keys modern"));
  ASSERT_TRUE(t.WaitForPrompt("What Now?")) << t.Dump();

  // Left and Right move in the line and typing inserts at the cursor.
  t.Keys("'nrth' Left Left Left");
  ASSERT_TRUE(t.WaitForPrompt("What Now? NRTH")) << t.Dump();
  EXPECT_EQ(t.CursorX(), 11);
  t.Keys("'o'");
  ASSERT_TRUE(t.WaitForPrompt("What Now? NORTH")) << t.Dump();
  EXPECT_EQ(t.CursorX(), 12);
  // Home and End go to the ends; Del deletes under the cursor, backspace before it.
  t.Keys("Home");
  ASSERT_TRUE(t.WaitFor([&](const auto&) { return t.CursorX() == 10; })) << t.Dump();
  t.Keys("DC");
  ASSERT_TRUE(t.WaitForPrompt("What Now? ORTH")) << t.Dump();
  t.Keys("'n' End BSpace 'h'");
  ASSERT_TRUE(t.WaitForPrompt("What Now? NORTH")) << t.Dump();
  EXPECT_EQ(t.CursorX(), 15);
  EXPECT_EQ(Terminal::Moves(t.Screen()), "0") << "no cursor or keypad key ran a command";
  t.Keys("Left Left Enter");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Terminal::Moves(rows) == "1"; })) << t.Dump();
  EXPECT_TRUE(Terminal::Shows(t.Screen(), "A dusty attic.")) << t.Dump();

  // Up and Down recall the history instead of walking.
  t.Keys("Up");
  ASSERT_TRUE(t.WaitForPrompt("What Now? NORTH")) << t.Dump();
  t.Keys("Down PPage NPage IC");
  ASSERT_TRUE(t.WaitForPrompt("What Now?")) << t.Dump();
  EXPECT_EQ(Terminal::Moves(t.Screen()), "1");

  // The function keys keep their commands; the key help names the mode.
  t.Keys("F8");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Terminal::Moves(rows) == "2"; })) << t.Dump();
  t.Keys("'?'");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Terminal::Shows(rows, "EDITING KEYS (modern)"); })) << t.Dump();
  EXPECT_FALSE(Terminal::Shows(t.Screen(), "CURSOR KEYS"));
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitForPrompt("What Now?")) << t.Dump();
}

}  // namespace
}  // namespace zelt
