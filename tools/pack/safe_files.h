// Writing an author's files so that a failed write never leaves a file half old, half new.
#pragma once

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zelt::tools {

// A file that could not be written; the message names the file and the system's reason.
struct WriteError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Writes every file to a temporary beside it and only when all of them are written renames them
// into place, then removes the files named in `remove`. On a failure the temporaries are removed,
// the files that were there stay as they were, and WriteError is thrown.
void WriteFilesWhole(const std::vector<std::pair<std::string, std::string>>& files,
                     const std::vector<std::string>& remove = {});

// A write beyond the file-size limit then fails with its reason instead of killing the program.
void IgnoreFileSizeLimitSignal();

}  // namespace zelt::tools
