// A broken game file: the one error that ends a game, caught once in main.
#pragma once

#include <stdexcept>
#include <string>

namespace zelt {

struct GameFileError : std::runtime_error {
  GameFileError(const std::string& file, const std::string& what)
      : std::runtime_error(file + ": " + what), file(file) {}
  std::string file;
};

}  // namespace zelt
