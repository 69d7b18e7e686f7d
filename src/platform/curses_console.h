// The full-screen back end on the terminal library; this header keeps the library out of the core.
#pragma once

#include <memory>
#include <string>

#include "platform/keyboard.h"
#include "platform/plain.h"
#include "platform/screen.h"

namespace zelt {

// An 80 by 25 screen in the top left corner of the terminal (a larger terminal shows nothing
// beyond it, a smaller one cuts it): row 1 the status line, rows 2 to 25 the text window.
class CursesScreen : public Screen {
 public:
  // None when the terminal cannot be driven (unknown terminal type, no terminal).
  static std::unique_ptr<CursesScreen> Open(bool forceMono);
  ~CursesScreen() override;
  CursesScreen(const CursesScreen&) = delete;
  CursesScreen& operator=(const CursesScreen&) = delete;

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
  bool IsMonochrome() const override;
  bool IsInteractive() const override { return true; }
  void Beep() override;
  void Flush() override;
  // Leaves the full screen and prints what it last showed, so the end of the game stays readable.
  void Close() override;

  // The key reader's side: the next key as the library reports it, and the redraw after a resize.
  struct Key {
    enum Kind { Character, Special, End } kind;
    int code;
  };
  Key NextKey();

 private:
  struct State;
  explicit CursesScreen(std::unique_ptr<State> state);
  void Resized();
  std::unique_ptr<State> s_;
};

class CursesKeyboard : public Keyboard {
 public:
  explicit CursesKeyboard(CursesScreen& screen) : screen_(screen) {}
  int ReadKey() override;
  // Shows what is typed, with backspace, and ends it with a line end.
  std::string ReadPlainLine() override;
  bool IsInteractive() const override { return true; }
  void Wait(int milliseconds) override { WaitUnlessStopped(milliseconds); }

 private:
  CursesScreen& screen_;
  int pendingScanCode_ = -1;
};

// The code page 437 byte that shows the given character; -1 when no byte does.
int Cp437ByteOf(char32_t character);

}  // namespace zelt
