// The browser front end's screen and keys, against a host that records what the page is given.
#include <deque>
#include <string>

#include <gtest/gtest.h>

#include "platform/web_console.h"

namespace zelt {
namespace {

struct FakeHost : WebHost {
  std::deque<int> keys;
  std::string text;
  int shows = 0;
  void Show(const std::uint16_t*, std::uint32_t, int, int, CursorShape) override { ++shows; }
  void Text(const std::string& utf8) override { text += utf8; }
  void Beep() override {}
  int NextKey() override {
    if (keys.empty()) throw EndOfInput();
    int k = keys.front();
    keys.pop_front();
    return k;
  }
  void Wait(int) override {}
  bool Attended() const override { return false; }
};

struct Web {
  FakeHost* host = new FakeHost;
  WebScreen screen{std::unique_ptr<WebHost>(host), false};
  WebKeyboard keys{screen};

  std::string Row(int y) const {
    std::string s;
    for (int x = 0; x < WebScreen::kWidth; ++x) s += static_cast<char>(screen.Cell(x, y) & 0xff);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
};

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
  EXPECT_EQ(w.Row(0).substr(50, 30), "SCORE: -5      MOVE: 12345");
  EXPECT_EQ(w.screen.CursorY(), 24);
  EXPECT_EQ(w.Row(1), "");
}

TEST(WebScreen, BackspaceCrossesAWrapButNeverIntoTheStatusLine) {
  Web w;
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
  w.screen.EraseLastChar();
  EXPECT_EQ(w.screen.CursorY(), 1);
  EXPECT_EQ(w.screen.CursorX(), 0);
  EXPECT_EQ(w.Row(0).substr(0, 5), " Room");
  w.screen.Flush();
  EXPECT_EQ(w.host->text, std::string(80, 'x') + "y\b\bzw\b");
}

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

}  // namespace
}  // namespace zelt
