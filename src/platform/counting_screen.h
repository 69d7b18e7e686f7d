// A screen that shows nothing and counts what it was given, for benchmarks and fuzzing.
#pragma once

#include <cstddef>

#include "platform/screen.h"

namespace zelt {

class CountingScreen : public Screen {
 public:
  void Write(std::string_view text) override { bytes += text.size(); }
  void NewLine() override { ++bytes; }
  void DrawStatusLine(std::string_view room, int, int) override { bytes += room.size(); }
  void ClearTextWindow() override {}
  void ClearScreen() override {}
  void SetColours(const Colours&) override {}
  void UseColours(ColourSet) override {}
  void SetCursor(CursorShape) override {}
  bool IsMonochrome() const override { return false; }
  bool IsInteractive() const override { return false; }
  // Counted so that the writes are not optimised away.
  std::size_t bytes = 0;
};

}  // namespace zelt
