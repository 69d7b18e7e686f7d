// Keys from the player. Contract for every back end:
//  - ReadKey waits for one key and returns it as a byte 0..255, without echo. A key that makes no
//    character (function, cursor and keypad keys) comes as 27 (ESC), and the next ReadKey returns
//    its PC scan code (F1 59 .. F10 68, Home 71, Up 72, PgUp 73, Left 75, Right 77, End 79,
//    Down 80, PgDn 81, Ins 82, Del 83). Enter is 13, backspace 8. The Esc key of a terminal comes
//    as 27 and its scan code 1, so that the key typed after it is never read as a scan code.
//  - ReadPlainLine reads a line the way the machine's own line input did (the pause, number entry):
//    the back end shows what is typed itself and ends it with a line end; the text comes back
//    without the line end.
//  - Both throw EndOfInput when no more input can come; the game then ends as a confirmed QUIT.
//  - IsInteractive tells whether a person is typing (timed waits only happen then).
//  - Wait is every timed wait of the game (the title's wait, scripted pauses, tones): it takes
//    no time when no person is playing, and returns early once a stop has been asked for (a stop
//    signal in the terminal). Nothing in the core sleeps by itself. Keys typed meanwhile are kept.
//  - WaitUntilKey is the title's wait: as Wait, but a key ends it early and is used up, not typed.
//  - DropTypedAhead drops what a person typed and the game has not read yet, before a question
//    they cannot have seen; input that is not typed by a person (a pipe, a file) is kept.
#pragma once

#include <stdexcept>
#include <string>

namespace zelt {

struct EndOfInput : std::runtime_error {
  EndOfInput() : std::runtime_error("end of input") {}
};

inline constexpr int kKeyEnter = 13;
inline constexpr int kKeyBackspace = 8;
inline constexpr int kKeyEsc = 27;
inline constexpr int kScanEsc = 1;

class Keyboard {
 public:
  virtual ~Keyboard() = default;
  virtual int ReadKey() = 0;
  virtual std::string ReadPlainLine() = 0;
  virtual bool IsInteractive() const = 0;
  virtual void Wait(int milliseconds) = 0;
  virtual void WaitUntilKey(int milliseconds) { Wait(milliseconds); }
  virtual void DropTypedAhead() {}
};

}  // namespace zelt
