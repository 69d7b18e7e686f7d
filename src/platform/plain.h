// Plain mode: the text window as a stream on standard output, keys as the bytes of standard input.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/key_decoder.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace zelt {

// SIGTERM, SIGHUP and SIGINT sent to the program end the game as the end of input does, so the
// terminal is given back by the ordinary way out. Keys never raise them: the back ends read the
// terminal raw, and Ctrl-C arrives as a key.
void InstallStopSignals();
bool StopRequested();
// The number of the first stop signal that arrived, 0 while none has.
int StopSignal();
// Stops the game as the signal would have (Ctrl-C confirmed in the full screen).
void RequestStop(int sig);
// Sleeps for the given time in small steps, returning early once a stop has been asked for.
void WaitUnlessStopped(int milliseconds);

class PlainScreen : public Screen {
 public:
  explicit PlainScreen(std::FILE* out, bool interactive = false);
  void Write(std::string_view cp437) override;
  void NewLine() override;
  // Backs over the character on a terminal; a stream keeps it.
  void EraseLastChar() override;
  void DrawStatusLine(std::string_view, int, int) override {}
  void ClearTextWindow() override {}
  void ClearScreen() override {}
  void SetColours(const Colours&) override {}
  void UseColours(ColourSet) override {}
  void SetCursor(CursorShape) override {}
  bool IsMonochrome() const override { return false; }
  bool IsInteractive() const override { return interactive_; }
  bool HasStatusLine() const override { return false; }
  void Beep() override;
  // Write errors throw ScreenLost.
  void Flush() override;

 private:
  void Check(bool ok);

  std::FILE* out_;
  bool interactive_;
  bool terminalOut_;
};

// The longest line a plain line read keeps (the pause, the debug commands' numbers); the rest of a
// longer line is dropped.
inline constexpr std::size_t kPlainLineLongest = 127;

// Reads keys from a file descriptor: UTF-8 becomes the PC character set, "\n" and "\r\n" are
// Enter, 127 is backspace. On a terminal it switches off echo, line buffering and the signal keys
// until RestoreTerminal, and the function, cursor and keypad keys' escape sequences become the
// extended keys. A lone ESC is the Esc key when nothing follows it within kSequenceGapMs: a
// terminal sends a key's whole sequence at once, a person types two keys further apart.
class PlainKeyboard : public Keyboard {
 public:
  static constexpr int kSequenceGapMs = 100;

  PlainKeyboard(int fd, Screen& echo);
  ~PlainKeyboard() override;
  PlainKeyboard(const PlainKeyboard&) = delete;
  PlainKeyboard& operator=(const PlainKeyboard&) = delete;

  int ReadKey() override;
  std::string ReadPlainLine() override;
  bool IsInteractive() const override { return interactive_; }
  void Wait(int milliseconds) override {
    if (interactive_) WaitUnlessStopped(milliseconds);
  }
  void WaitUntilKey(int milliseconds) override;
  void DropTypedAhead() override;
  // Gives the terminal its echo and line buffering back; safe to call more than once.
  void RestoreTerminal();

 private:
  // The next key with Enter and backspace in their one form; false at the end of input.
  bool NextKey(DecodedKey& key);
  int ReadByte();  // -1 at end of input
  // Whether a byte arrives within the time given.
  bool ByteWithin(int milliseconds);

  int fd_;
  Screen& echo_;
  bool interactive_;
  bool rawMode_ = false;
  bool afterCr_ = false;
  KeyDecoder decoder_;
  std::vector<DecodedKey> decoded_;
  std::size_t nextDecoded_ = 0;
  int pendingScanCode_ = -1;
  unsigned char buf_[4096];
  int len_ = 0;
  int pos_ = 0;
  struct SavedTerminal;
  SavedTerminal* saved_ = nullptr;
};

}  // namespace zelt
