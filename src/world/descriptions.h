// The description file: scrambled text lines of 81-byte records, kept open for the whole run.
#pragma once

#include <cstdio>
#include <string>

#include "world/number.h"
#include "world/text.h"

namespace zelt {

Line Unscramble(const unsigned char* record);  // one 81-byte record
void Scramble(const Line& line, unsigned char* record);

class DescriptionFile {
 public:
  DescriptionFile() = default;
  ~DescriptionFile() { Close(); }
  DescriptionFile(const DescriptionFile&) = delete;
  DescriptionFile& operator=(const DescriptionFile&) = delete;

  // Throws GameFileError when the file cannot be opened.
  void Open(const std::string& path);
  // The same for a file held in memory; path only names it in errors.
  void OpenBytes(const std::string& path, std::string bytes);
  void Close();
  bool IsOpen() const { return file_ != nullptr; }
  const std::string& Path() const { return path_; }
  long RecordCount() const { return records_; }
  // Throws GameFileError when the record lies beyond the end of the file or cannot be read.
  Line Read(long record);

 private:
  std::FILE* file_ = nullptr;
  std::string path_;
  std::string bytes_;  // the file's contents when it is read from memory
  long records_ = 0;
  long next_ = -1;  // record the file is positioned at, so a text needs one seek
};

}  // namespace zelt
