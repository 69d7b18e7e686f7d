// The shared parts of the fuzz targets.
#include "harness.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace zelt::fuzz {

// Each key costs one unit of budget. Running out of text or budget throws EndOfInput instead of
// returning, so a game waiting for keys always unwinds. Bytes go through unsigned char, so byte
// 200 stays 200 and is never negative.
int BytesKeyboard::ReadKey() {
  if (pos_ >= keys_.size() || budget_ == 0) throw EndOfInput();
  --budget_;
  auto c = static_cast<unsigned char>(keys_[pos_++]);
  return c == '\n' ? kKeyEnter : c;
}

// The closing Enter is consumed but not kept. If input ends first, EndOfInput escapes and the
// partial line is dropped.
std::string BytesKeyboard::ReadPlainLine() {
  std::string line;
  for (int k = ReadKey(); k != kKeyEnter; k = ReadKey()) line += static_cast<char>(k);
  return line;
}

std::string MakeScratchDirectory(const std::string& stem) {
  std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
  return pattern;
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (f == nullptr) std::abort();
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) std::abort();
  std::fclose(f);
}

void RemoveFile(const std::string& path) { std::remove(path.c_str()); }

std::vector<std::string_view> SplitFiles(std::string_view data) {
  std::vector<std::string_view> parts;
  // Splitting stops after five separators, so the sixth part keeps any later separators. Input
  // with no separator gives one part, the whole input.
  while (parts.size() + 1 < std::size(kGameExtensions)) {
    std::size_t at = data.find(kFileSeparator);
    if (at == std::string_view::npos) break;
    parts.push_back(data.substr(0, at));
    data.remove_prefix(at + kFileSeparator.size());
  }
  parts.push_back(data);
  return parts;
}

}  // namespace zelt::fuzz
