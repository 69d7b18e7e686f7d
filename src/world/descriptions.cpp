// Reading and unscrambling the description file.
#include "world/descriptions.h"

#include <cstdio>
#include <filesystem>
#include <utility>

#include "game/error.h"
#include "world/records.h"

namespace zelt {

// Reverses Scramble: each stored byte is lowered by its 1-based position, wrapping as unsigned,
// while a stored space stays a space, so a stored 66 at position 1 gives 65. A length byte above
// 80 counts as 80.
Line Unscramble(const unsigned char* record) {
  std::size_t len = record[0] > 80 ? 80 : record[0];
  // All 80 bytes, whatever the length: a fixed count lets the compiler do many at once.
  char buf[80];
  for (std::size_t i = 0; i < 80; ++i) {
    unsigned char c = record[1 + i];
    buf[i] = c == ' ' ? ' ' : static_cast<char>(static_cast<unsigned char>(c - (i + 1)));
  }
  return Line(std::string_view(buf, len));
}

// Writes the length byte, then each character raised by its 1-based position with spaces left as
// they are, then zeros up to 80 text bytes, so record must have room for 81 bytes.
void Scramble(const Line& line, unsigned char* record) {
  record[0] = static_cast<unsigned char>(line.size());
  for (std::size_t i = 0; i < 80; ++i) {
    if (i >= line.size()) {
      record[1 + i] = 0;
      continue;
    }
    auto c = static_cast<unsigned char>(line[i]);
    record[1 + i] = c == ' ' ? ' ' : static_cast<unsigned char>(c + (i + 1));
  }
}

void DescriptionFile::Open(const std::string& path) {
  Close();
  path_ = path;
  std::error_code ec;
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
    throw GameFileError(path, "the description file is not a regular file");
  }
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) throw GameFileError(path, "cannot open the description file");
  if (std::fseek(file_, 0, SEEK_END) != 0) throw GameFileError(path, "cannot read the description file");
  long size = std::ftell(file_);
  if (size < 0) throw GameFileError(path, "cannot read the description file");
  // A trailing part record is ignored: 850 bytes give 10 records of 81.
  records_ = size / static_cast<long>(kDescriptionRecordSize);
  // The size check left the file at its end, so the position is marked unknown and the first Read
  // always seeks.
  next_ = -1;
}

void DescriptionFile::OpenBytes(const std::string& path, std::string bytes) {
  Close();
  path_ = path;
  // Close runs first so the old stream is gone before the buffer it read from is replaced; bytes_
  // must then live as long as file_.
  bytes_ = std::move(bytes);
  // fmemopen refuses an empty buffer; an empty file has no records either way.
  if (bytes_.empty()) bytes_.push_back('\0');
  file_ = fmemopen(bytes_.data(), bytes_.size(), "rb");
  if (file_ == nullptr) throw GameFileError(path, "cannot open the description file");
  records_ = static_cast<long>(bytes_.size() / kDescriptionRecordSize);
  next_ = -1;
}

void DescriptionFile::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

Line DescriptionFile::Read(long record) {
  if (file_ == nullptr) throw GameFileError(path_, "the description file is not open");
  if (record < 0 || record >= records_) {
    throw GameFileError(path_, "text line " + std::to_string(record) + " lies beyond the end of the description file (" +
                                   std::to_string(records_) + " lines)");
  }
  // Reading the record that follows the last one, as a text of several lines does, needs no seek.
  if (record != next_ && std::fseek(file_, record * static_cast<long>(kDescriptionRecordSize), SEEK_SET) != 0) {
    throw GameFileError(path_, "cannot read the description file");
  }
  unsigned char buf[kDescriptionRecordSize];
  if (std::fread(buf, 1, sizeof buf, file_) != sizeof buf) {
    // After a short read the position is unknown, so the next Read seeks.
    next_ = -1;
    throw GameFileError(path_, "cannot read text line " + std::to_string(record));
  }
  next_ = record + 1;
  return Unscramble(buf);
}

}  // namespace zelt
