// GameOutput: the one writer of game text, with the printer echo and the "hit return" pause.
#pragma once

#include <string>
#include <string_view>

#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/screen.h"

namespace zelt {

class GameOutput {
 public:
  static constexpr std::size_t kChunk = 128;

  GameOutput(Screen& screen, Keyboard& keys, Printer& printer) : screen_(screen), keys_(keys), printer_(printer) {}

  void Write(std::string_view text) { Request(text, false); }
  void WriteLine(std::string_view text = {}) { Request(text, true); }
  void Write(long long number) { Write(std::string_view(std::to_string(number))); }
  // A blank line: one space and a line end (the screen shows it empty, the printer gets the space).
  void BlankLine() { WriteLine(" "); }

  // Shows the pause prompt and waits for Enter; leaves LinesSincePause alone.
  void PauseForReturn();
  // Pauses first when the page is full, as every paged listing does before a line.
  void PageBreakIfFull() {
    if (LinesSincePause >= 21 - screen_.MissingRows()) {
      LinesSincePause = 0;
      PauseForReturn();
    }
  }

  Screen& screen() { return screen_; }
  Keyboard& keys() { return keys_; }
  Printer& printer() { return printer_; }

  // No pause waits for Return (--no-more): the pause shows nothing and reads nothing.
  bool NoMore = false;
  bool PrinterEcho = false;
  // The line editor's modern keys: cursor keys move within the line instead of entering commands.
  bool ModernKeys = false;
  int LinesSincePause = 0;
  // 0, or non-zero when the last request could not be echoed to the printer.
  int IoResult = 0;

 private:
  void Request(std::string_view text, bool lineEnd);

  Screen& screen_;
  Keyboard& keys_;
  Printer& printer_;
  bool printerFailed_ = false;  // the echo stopped on a failed write; not yet told
};

}  // namespace zelt
