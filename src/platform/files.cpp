// File lookups on case-sensitive file systems.
#include "platform/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace zelt {
namespace fs = std::filesystem;

// The descriptor is forgotten even when close fails, so the destructor never closes it a second
// time; with nothing open the result is 0.
int FileDescriptor::Close() {
  int rc = 0;
  if (fd_ >= 0) rc = ::close(fd_);
  fd_ = -1;
  return rc;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only the ASCII letters A to Z are folded, so "SAVE.DAT" matches "save.dat", while bytes
    // above 127 must match exactly.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::string JoinPath(const std::string& dir, std::string_view name) {
  if (dir.empty()) return std::string(name);
  std::string out = dir;
  // No second slash is added: "saves/" and "a" give "saves/a", as do "saves" and "a".
  if (out.back() != '/') out += '/';
  out += name;
  return out;
}

std::optional<std::string> FindFileAnyCase(const std::string& dir, std::string_view name) {
  std::string exact = JoinPath(dir, name);
  std::error_code ec;
  // An exact name wins over a name that differs only in case; an error from the check counts as
  // absent.
  if (fs::is_regular_file(exact, ec)) return exact;
  // When several files differ only in case, the first one the directory listing yields is
  // returned.
  for (const std::string& entry : ListDirectory(dir)) {
    if (EqualIgnoringCase(entry, name)) return JoinPath(dir, entry);
  }
  return std::nullopt;
}

bool CanOpenForReading(const std::string& path) {
  // Only regular files: opening a pipe would wait for a writer that never comes.
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  return file.get() >= 0;
}

std::optional<std::string> ReadFileStart(const std::string& path, std::size_t maxBytes, bool& cut) {
  cut = false;
  // Non-blocking so that a pipe or device under a save file's name cannot stall the game.
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) return std::nullopt;
  struct stat info {};
  // The type is checked on the descriptor that was opened, so it is the file actually read that
  // must be regular.
  if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  std::string content;
  std::vector<char> buffer(65536);
  for (;;) {
    ssize_t n = ::read(file.get(), buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    // content never grows past maxBytes, so room cannot underflow. With maxBytes 100 and a
    // 150-byte file, 100 bytes are kept and cut is set. A file of exactly 100 bytes reaches end of
    // file next, and cut stays false.
    std::size_t room = maxBytes - content.size();
    std::size_t take = std::min(room, static_cast<std::size_t>(n));
    content.append(buffer.data(), take);
    if (take < static_cast<std::size_t>(n)) {
      cut = true;
      break;
    }
  }
  return content;
}

bool IsDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path.empty() ? std::string(".") : path, ec);
}

bool IsWritableDirectory(const std::string& path) {
  // Creating an entry needs both write and search permission; AT_EACCESS checks them with the
  // effective user and group.
  return IsDirectory(path) && ::faccessat(AT_FDCWD, path.empty() ? "." : path.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::string UserDataDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as if it were unset.
  if (xdg != nullptr && xdg[0] == '/') return xdg;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return JoinPath(home, ".local/share");
  // The password database is used only when HOME is unset or empty.
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] != '\0') {
    return JoinPath(user->pw_dir, ".local/share");
  }
  return {};
}

std::string MakeDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (ec) return ec.message();
  // The path is checked again, so one that is still not a directory is reported with the ENOTDIR
  // message.
  return IsDirectory(path) ? std::string() : std::error_code(ENOTDIR, std::generic_category()).message();
}

std::vector<std::string> ListDirectory(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  // Listing stops at the first error and keeps the names found so far; a directory that cannot be
  // opened gives an empty list.
  for (fs::directory_iterator it(dir.empty() ? fs::path(".") : fs::path(dir), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::error_code fec;
    // An entry whose type cannot be read is skipped. A symbolic link to a regular file is listed,
    // since the test follows links.
    if (it->is_regular_file(fec)) names.push_back(it->path().filename().string());
  }
  return names;
}

}  // namespace zelt
