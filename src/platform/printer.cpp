// Transcript file standing in for the parallel printer.
#include "platform/printer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelt {

bool Printer::Ready() {
  if (file_ != nullptr) return true;
  if (path_.empty()) return false;
  // Opened without waiting: a FIFO that nobody reads is a printer that is not ready, not a game
  // that hangs. O_NOCTTY keeps a terminal named here from becoming the program's own.
  int fd = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  struct stat info {};
  bool usable = ::fstat(fd, &info) == 0 && (S_ISREG(info.st_mode) || S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode));
  // Once open, writes wait for a slow reader as they would for a busy printer.
  int flags = usable ? ::fcntl(fd, F_GETFL) : -1;
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) {
    ::close(fd);
    return false;
  }
  file_ = ::fdopen(fd, "ab");
  if (file_ == nullptr) ::close(fd);
  return file_ != nullptr;
}

bool Printer::Print(std::string_view bytes) {
  if (holding_) {
    held_ += bytes;
    return true;
  }
  if (!Ready()) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
  ok = std::fflush(file_) == 0 && ok;
  // A printer that failed is opened afresh when next asked for, so SCRIPT can try it again.
  if (!ok) Close();
  return ok;
}

void Printer::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}

bool Printer::Release() {
  holding_ = false;
  std::string held = std::move(held_);
  held_.clear();
  return held.empty() || Print(held);
}

}  // namespace zelt
