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
  // A game replayed unseen holds its printing back: Hold keeps what is printed from then on,
  // DropHeld forgets it, Release prints what is kept and prints directly again.
  void Hold() {
    holding_ = true;
    held_.clear();
  }
  void DropHeld() { held_.clear(); }
  bool Release();
  void Close();

 private:
  std::string path_;
  std::FILE* file_ = nullptr;
  bool holding_ = false;
  std::string held_;
};

}  // namespace zelt
