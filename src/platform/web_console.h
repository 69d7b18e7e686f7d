// The browser front end: an 80 by 25 screen and the keys, kept here and shown by the page's host script.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace zelt {

// What the page does for the screen and the keys. The real one calls into the page's script;
// a test may put its own in its place.
class WebHost {
 public:
  virtual ~WebHost() = default;
  // The cells of the whole screen (row after row, each cell the code page 437 byte in the low
  // eight bits, the foreground in the next four and the background in the three above), the rows
  // that changed (bit y for row y), the cursor and its shape.
  virtual void Show(const std::uint16_t* cells, std::uint32_t changedRows, int cursorX, int cursorY,
                    CursorShape cursor) = 0;
  // Text as it passed through the text window, in UTF-8: "\n" ends a line, "\b" takes back the
  // character before it. For the screen reader's region and the page's record of the game.
  virtual void Text(const std::string& utf8) = 0;
  virtual void Beep() = 0;
  // The next key: 0..255 a character, 256 + scan code a key that makes none. Waits for it.
  virtual int NextKey() = 0;
  // Waits that long, or less when the player presses a key (the key is not typed).
  virtual void Wait(int milliseconds) = 0;
  // Whether a person is at the page; an unattended page (tests, benchmarks) never waits.
  virtual bool Attended() const = 0;

  // The game in progress, so that a later visit can go on with it. Whether the page keeps it; then
  // at the start of every turn it gets the save file's text and the colours in use (the screen it
  // goes with was the last one shown).
  virtual bool KeepsProgress() const { return false; }
  virtual void Progress(const std::string& saveText, const Colours& colours) {
    (void)saveText;
    (void)colours;
  }
  // The save file to go on from at start-up (empty: start as usual), and the screen kept with it:
  // false when there is none.
  virtual std::string ResumePath() { return {}; }
  virtual bool ResumeScreen(std::uint16_t* cells, int& cursorX, int& cursorY) {
    (void)cells;
    (void)cursorX;
    (void)cursorY;
    return false;
  }
  virtual bool ResumeColours(Colours& colours) {
    (void)colours;
    return false;
  }
  // Opens the page's read-back view and returns when the player leaves it; false when there is none.
  virtual bool ReadBack() { return false; }
};

class WebScreen : public Screen {
 public:
  static constexpr int kWidth = 80;
  static constexpr int kHeight = 25;

  WebScreen(std::unique_ptr<WebHost> host, bool forceMono);
  void Write(std::string_view cp437) override;
  void NewLine() override;
  void EraseLastChar() override;
  void DrawStatusLine(std::string_view roomName, int score, int turns) override;
  void ClearTextWindow() override;
  void ClearScreen() override;
  void ClearWholeScreen() override;
  void SetColours(const Colours& c) override;
  void UseColours(ColourSet set) override;
  void SetCursor(CursorShape shape) override;
  bool IsMonochrome() const override { return mono_; }
  bool IsInteractive() const override { return host_->Attended(); }
  void Beep() override { host_->Beep(); }
  // Hands what changed since the last time to the page.
  void Flush() override;
  // The page keeps showing the screen as the game left it.
  void Close() override { Flush(); }
  bool ShowScrollback() override;
  void AtTurnStart(const std::function<std::string()>& saveText) override;
  std::string ResumeFrom() override;

  std::uint16_t Cell(int x, int y) const { return cells_[static_cast<std::size_t>(y * kWidth + x)]; }
  int CursorX() const { return x_; }
  int CursorY() const { return y_; }
  WebHost& Host() { return *host_; }

 private:
  int Top() const { return statusShown_ ? 1 : 0; }
  void Put(unsigned char c);
  void PutAt(int y, int x, std::string_view cp437);
  void Blank(int y);
  void ScrollUp();
  void ClearRows(int from);
  void Choose(ColourSet set);

  std::unique_ptr<WebHost> host_;
  std::array<std::uint16_t, kWidth * kHeight> cells_{};
  std::uint32_t changed_ = 0;
  int x_ = 0;
  int y_ = 0;
  bool statusShown_ = false;
  bool mono_;
  Colours colours_ = kDefaultColours;
  ColourSet set_ = ColourSet::Normal;
  std::uint16_t attr_ = 0;
  CursorShape cursor_ = CursorShape::Normal;
  // The colours kept with the save a game goes on from: they stand for what start-up sets, until
  // the first turn.
  std::optional<Colours> keptColours_;
  std::string text_;  // what passed through the text window since the last Flush
};

class WebKeyboard : public Keyboard {
 public:
  explicit WebKeyboard(WebScreen& screen) : host_(screen.Host()), screen_(screen) {}
  int ReadKey() override;
  // Shows what is typed, with backspace, and ends it with a line end.
  std::string ReadPlainLine() override;
  bool IsInteractive() const override { return host_.Attended(); }
  void Wait(int milliseconds) override;

 private:
  int NextKey();

  WebHost& host_;
  WebScreen& screen_;
  int pendingScanCode_ = -1;
};

// The host that calls into the page's script (only in the browser build).
std::unique_ptr<WebHost> MakePageHost();

}  // namespace zelt
