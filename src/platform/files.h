// Files and directories: finding a file whatever the case of its name, and the current directory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelt {

// An open file of the system's, closed when it goes.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() { Close(); }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // The result of close, which is where some file systems first report a failed write.
  int Close();

 private:
  int fd_;
};

// Names equal but for the case of their ASCII letters.
bool EqualIgnoringCase(std::string_view a, std::string_view b);
// dir/name as it exists on disk (exact name first, else a name equal but for case); none when absent.
std::optional<std::string> FindFileAnyCase(const std::string& dir, std::string_view name);
// dir and name joined with one "/"; name alone when dir is empty.
std::string JoinPath(const std::string& dir, std::string_view name);
bool CanOpenForReading(const std::string& path);
// The first maxBytes of a regular file (never waits on a device or a pipe); none when it cannot be
// read. cut tells whether the file holds more than was returned.
std::optional<std::string> ReadFileStart(const std::string& path, std::size_t maxBytes, bool& cut);
bool IsDirectory(const std::string& path);
// Whether this user may create files in the directory ("" is the current one).
bool IsWritableDirectory(const std::string& path);
// The user's data directory: $XDG_DATA_HOME when it is an absolute path, else ~/.local/share;
// empty when there is no home either.
std::string UserDataDirectory();
// Creates the directory and its missing parents; empty on success, else the system's reason.
std::string MakeDirectories(const std::string& path);
// Names of the regular files in dir (empty for the current directory).
std::vector<std::string> ListDirectory(const std::string& dir);

}  // namespace zelt
