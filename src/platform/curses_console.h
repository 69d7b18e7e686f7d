// The full-screen back end on the terminal library; this header keeps the library out of the core.
#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <string>

#include "platform/cp437.h"
#include "platform/keyboard.h"
#include "platform/plain.h"
#include "platform/screen.h"

namespace zelt {

// An 80 by 25 screen: row 1 the status line, rows 2 to 25 the text window; on a terminal of 24 rows
// the text window has 23. The back end keeps the cells of the screen itself, so it can draw them
// again whatever happens to the terminal: centred on a larger window, replaced by a notice on one
// too small to hold it (where Ctrl-C stops the game), and again after Ctrl-Z. Ctrl-C anywhere else
// asks whether to stop.
// Lines that leave the text window are kept for a read-back view (Shift-PgUp, ShowScrollback).
class CursesScreen : public Screen {
 public:
  // None when the terminal cannot be driven (unknown terminal type, no cursor addressing).
  static std::unique_ptr<CursesScreen> Open(bool forceMono);
  ~CursesScreen() override;
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;

  void Write(std::string_view cp437) override;
  void NewLine() override;
  void EraseLastChar() override;
  void RedrawTypedLine(int shownLength, int shownCursor, std::string_view text, int cursor) override;
  void DrawStatusLine(std::string_view roomName, int score, int turns) override;
  void ClearTextWindow() override;
  void ClearScreen() override;
  void ClearWholeScreen() override;
  void SetColours(const Colours& c) override;
  void UseColours(ColourSet set) override;
  void SetCursor(CursorShape shape) override;
  bool IsMonochrome() const override;
  bool IsInteractive() const override { return true; }
  bool ShowScrollback() override;
  void Beep() override;
  int MissingRows() const override;
  void Flush() override;
  // Leaves the full screen and prints what it last showed, so the end of the game stays readable.
  void Close() override;

  // The key reader's side. End: no more keys can come (a stop signal, the terminal gone, or
  // output to it failing). None: the time limit passed first.
  struct Key {
    enum Kind { Character, Special, End, None } kind;
    int code;
  };
  using Deadline = std::chrono::steady_clock::time_point;
  Key NextKey(Deadline deadline = Deadline::max());
  // Drops every key typed and not yet read.
  void DropPendingInput();

 private:
  struct State;
  explicit CursesScreen(std::unique_ptr<State> state);
  std::unique_ptr<State> s_;
};

class CursesKeyboard : public Keyboard {
 public:
  explicit CursesKeyboard(CursesScreen& screen) : screen_(screen) {}
  int ReadKey() override;
  // Shows what is typed, with backspace, and ends it with a line end.
  std::string ReadPlainLine() override;
  bool IsInteractive() const override { return true; }
  // Keeps the screen alive while it waits (a resize, Ctrl-Z); keys typed meanwhile are kept.
  void Wait(int milliseconds) override;
  void WaitUntilKey(int milliseconds) override;
  void DropTypedAhead() override;

 private:
  CursesScreen::Key Next();
  CursesScreen& screen_;
  std::deque<CursesScreen::Key> typedAhead_;
  int pendingScanCode_ = -1;
};

}  // namespace zelt
