// What the fuzz targets share: a silent screen, keys from the fuzz input, and game files on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace zelt::fuzz {

// Takes everything and shows nothing; counts bytes so the writes are not optimised away.
class NullScreen : public Screen {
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
  std::size_t bytes = 0;
};

// Keys are the bytes of a text, "\n" being Enter; the end of the text is the end of input, and so
// is a key budget running out, so no input can keep a game going for ever.
class BytesKeyboard : public Keyboard {
 public:
  explicit BytesKeyboard(std::string_view keys, std::size_t budget = 1 << 16) : keys_(keys), budget_(budget) {}
  int ReadKey() override;
  std::string ReadPlainLine() override;
  bool IsInteractive() const override { return false; }

 private:
  std::string_view keys_;
  std::size_t pos_ = 0;
  std::size_t budget_;
};

// A new directory under the system's temporary one, for this process alone.
std::string MakeScratchDirectory(const std::string& stem);
void WriteFile(const std::string& path, std::string_view bytes);
void RemoveFile(const std::string& path);

// The game-file extensions in the order a fuzz input holds them.
inline constexpr std::string_view kGameExtensions[] = {".DA1", ".DA2", ".DA3", ".DA4", ".DA5", ".D$$"};
// Between the files in one fuzz input.
inline constexpr std::string_view kFileSeparator = "\n#ZELT-FILE#\n";

// Splits one fuzz input into at most six game files; absent trailing parts are absent files.
std::vector<std::string_view> SplitFiles(std::string_view data);

}  // namespace zelt::fuzz
