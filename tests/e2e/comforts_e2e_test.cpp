// The comforts on a real terminal inside tmux: recalling earlier commands and the modern editing keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/fixture.h"
#include "support/tmux_terminal.h"

namespace zelt {
namespace {

using test::Quote;
using test::Shows;
using test::Terminal;

// The moves field of the status line.
std::string Moves(const std::vector<std::string>& rows) {
  if (rows.empty() || rows[0].size() < 72) return "";
  std::string f = rows[0].substr(71);
  return f.substr(0, f.find_last_not_of(' ') + 1);
}

std::string GameCommand(const std::string& options) {
  const std::string game = test::PackFixtureFile("tests/e2e/console_game.json", "CONSOLE");
  const std::string dir = game.substr(0, game.rfind('/'));
  // No settings file or autosave of the machine's user takes part.
  return "cd " + Quote(dir) + " && XDG_CONFIG_HOME=" + Quote(dir) + " XDG_DATA_HOME=" + Quote(dir) + " " + Quote(ZELT_BINARY) + " " + options + " " +
         Quote(game) + "; sleep 60";
}

TEST(Comforts, CtrlPAndCtrlNRecallEarlierLinesForEditing) {
  if (!test::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  Terminal t(GameCommand(""));
  ASSERT_TRUE(t.WaitForPrompt("What Now?")) << t.Dump();
  t.Keys("'get lamp' Enter");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Moves(rows) == "1"; })) << t.Dump();
  t.Keys("'look' Enter");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Moves(rows) == "2"; })) << t.Dump();

  t.Keys("C-p");
  ASSERT_TRUE(t.WaitForPrompt("What Now? LOOK")) << t.Dump();
  EXPECT_EQ(t.CursorX(), 14);
  t.Keys("C-p");
  ASSERT_TRUE(t.WaitForPrompt("What Now? GET LAMP")) << "the longer line covers the shorter\n" << t.Dump();
  t.Keys("C-n");
  ASSERT_TRUE(t.WaitForPrompt("What Now? LOOK")) << "nothing of GET LAMP is left\n" << t.Dump();
  t.Keys("C-n");
  ASSERT_TRUE(t.WaitForPrompt("What Now?")) << "past the newest line is the empty line\n" << t.Dump();
  EXPECT_EQ(Moves(t.Screen()), "2") << "recalling plays nothing";

  // A recalled line is edited with backspace before Enter.
  t.Keys("C-p BSpace BSpace BSpace BSpace 'inventory' Enter");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Moves(rows) == "3"; })) << t.Dump();
  EXPECT_TRUE(Shows(t.Screen(), "What Now? INVENTORY")) << t.Dump();
  EXPECT_TRUE(Shows(t.Screen(), "brass lamp")) << t.Dump();

  // The original keys are as they were: Up still goes north.
  t.Keys("Up");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Moves(rows) == "4"; })) << t.Dump();
  EXPECT_TRUE(Shows(t.Screen(), "What Now? NORTH")) << t.Dump();
}

TEST(Comforts, ModernKeysEditWithinTheLine) {
  if (!test::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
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
  EXPECT_EQ(Moves(t.Screen()), "0") << "no cursor or keypad key ran a command";
  t.Keys("Left Left Enter");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Moves(rows) == "1"; })) << t.Dump();
  EXPECT_TRUE(Shows(t.Screen(), "A dusty attic.")) << t.Dump();

  // Up and Down recall the history instead of walking.
  t.Keys("Up");
  ASSERT_TRUE(t.WaitForPrompt("What Now? NORTH")) << t.Dump();
  t.Keys("Down PPage NPage IC");
  ASSERT_TRUE(t.WaitForPrompt("What Now?")) << t.Dump();
  EXPECT_EQ(Moves(t.Screen()), "1");

  // The function keys keep their commands; the key help names the mode.
  t.Keys("F8");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Moves(rows) == "2"; })) << t.Dump();
  t.Keys("'?'");
  ASSERT_TRUE(t.WaitFor([](const auto& rows) { return Shows(rows, "EDITING KEYS (modern)"); })) << t.Dump();
  EXPECT_FALSE(Shows(t.Screen(), "CURSOR KEYS"));
  t.Keys("Enter");
  ASSERT_TRUE(t.WaitForPrompt("What Now?")) << t.Dump();
}

}  // namespace
}  // namespace zelt
