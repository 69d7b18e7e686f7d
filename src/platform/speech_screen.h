// A screen for speech: another screen with the lines drawn only of block or box characters left out.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/screen.h"

namespace zelt {

// Whether a PC-set byte is a block or line-drawing character (the shades, the blocks, the boxes).
inline bool IsDrawingByte(unsigned char b) { return (b >= 176 && b <= 223) || b == 254; }

// Passes everything to the screen below, but holds each line while it holds only blanks and
// drawing characters: a line that ends so, with at least one drawing character, is dropped, line
// end and all. A screen reader would otherwise spell out the art of a title one block at a time.
class SpeechScreen : public Screen {
 public:
  explicit SpeechScreen(std::unique_ptr<Screen> below) : below_(std::move(below)) {}
  void Write(std::string_view cp437) override { Put(cp437, false); }
  void WriteDirect(std::string_view cp437) override { Put(cp437, true); }
  void NewLine() override;
  void EraseLastChar() override;
  void RedrawTypedLine(int shownLength, int shownCursor, std::string_view text, int cursor) override {
    Release();
    below_->RedrawTypedLine(shownLength, shownCursor, text, cursor);
  }
  void DrawStatusLine(std::string_view room, int score, int turns) override { below_->DrawStatusLine(room, score, turns); }
  void ClearTextWindow() override { below_->ClearTextWindow(); }
  void ClearScreen() override { below_->ClearScreen(); }
  void ClearWholeScreen() override { below_->ClearWholeScreen(); }
  void SetColours(const Colours& c) override { below_->SetColours(c); }
  void UseColours(ColourSet set) override { below_->UseColours(set); }
  void SetCursor(CursorShape shape) override { below_->SetCursor(shape); }
  bool IsMonochrome() const override { return below_->IsMonochrome(); }
  bool HasStatusLine() const override { return below_->HasStatusLine(); }
  bool IsInteractive() const override { return below_->IsInteractive(); }
  bool ShowScrollback() override { return below_->ShowScrollback(); }
  void Beep() override { below_->Beep(); }
  void Flush() override { below_->Flush(); }
  void Close() override;

 private:
  void Put(std::string_view cp437, bool direct);
  // Writes what is held, for a line that turned out to say something.
  void Release();

  std::unique_ptr<Screen> below_;
  bool holding_ = true;  // the line so far is only blanks and drawing characters
  bool drawn_ = false;   // ... and holds a drawing character
  std::vector<std::pair<bool, std::string>> held_;  // (direct, text) pieces
};

}  // namespace zelt
