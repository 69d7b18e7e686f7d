// What the fuzz targets share: a silent screen, keys from the fuzz input, and game files on disk.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.h"
#include "platform/counting_screen.h"

namespace zelt::fuzz {

// Keys are the bytes of a text, "\n" being Enter; the end of the text is the end of input, and so
// is a key budget running out, so no input can keep a game going for ever.
class BytesKeyboard : public Keyboard {
 public:
  explicit BytesKeyboard(std::string_view keys, std::size_t budget = 1 << 16) : keys_(keys), budget_(budget) {}
  int ReadKey() override;
  std::string ReadPlainLine() override;
  bool IsInteractive() const override { return false; }
  void Wait(int) override {}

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
