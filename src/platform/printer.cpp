// Transcript file standing in for the parallel printer.
#include "platform/printer.h"

namespace zelt {

bool Printer::Ready() {
  if (file_ != nullptr) return true;
  if (path_.empty()) return false;
  file_ = std::fopen(path_.c_str(), "ab");
  return file_ != nullptr;
}

bool Printer::Print(std::string_view bytes) {
  if (!Ready()) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
  return std::fflush(file_) == 0 && ok;
}

void Printer::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

}  // namespace zelt
