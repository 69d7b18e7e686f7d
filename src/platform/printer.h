// The printer stand-in: a transcript file that the game appends to.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace zelt {

class Printer {
 public:
  explicit Printer(std::string path) : path_(std::move(path)) {}
  ~Printer() { Close(); }
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  const std::string& Path() const { return path_; }
  // Ready when the file can be opened for appending at once: a regular file, a device, or a FIFO
  // that someone reads.
  bool Ready();
  // False when the text could not be written whole; the file is then closed.
  bool Print(std::string_view bytes);
  // While suspended, what is printed is taken and dropped (a game replayed unseen prints nothing).
  void Suspend(bool on) { suspended_ = on; }
  void Close();

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  bool suspended_ = false;
};

}  // namespace zelt
