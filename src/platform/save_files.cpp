// Free space, whole-or-nothing file replacement and bounded reads on POSIX file systems.
#include "platform/save_files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/cp437.h"
#include "platform/files.h"

namespace zelt {
namespace fs = std::filesystem;

namespace {

std::string ErrorText(int err) { return std::error_code(err, std::generic_category()).message(); }

bool WriteAll(int fd, std::string_view content, int& err) {
  while (!content.empty()) {
    ssize_t n = ::write(fd, content.data(), content.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      err = errno;
      return false;
    }
    content.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Removes the temporary files that saves of this name left when they were killed outright: those
// of this process, and those of processes that no longer exist.
void RemoveLeftovers(const std::string& dir, const std::string& base) {
  const std::string prefix = "." + base + ".";
  std::error_code ec;
  for (fs::directory_iterator it(dir.empty() ? fs::path(".") : fs::path(dir), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 || !name.ends_with(".tmp")) {
      continue;
    }
    std::string_view middle = std::string_view(name).substr(prefix.size(), name.size() - prefix.size() - 4);
    std::size_t dot = middle.find('.');
    if (dot == std::string_view::npos || !AllDigits(middle.substr(0, dot)) || !AllDigits(middle.substr(dot + 1)) ||
        dot > 9) {
      continue;
    }
    auto pid = static_cast<pid_t>(std::stol(std::string(middle.substr(0, dot))));
    bool gone = pid == ::getpid() || (::kill(pid, 0) != 0 && errno == ESRCH);
    if (gone) ::unlink((dir + name).c_str());
  }
}

}  // namespace

std::optional<std::uint64_t> FreeBytesIn(const std::string& dir) {
  struct statvfs info {};
  if (::statvfs(dir.empty() ? "." : dir.c_str(), &info) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(info.f_bavail) * static_cast<std::uint64_t>(info.f_frsize);
}

std::string ReplaceFileWith(const std::string& path, std::string_view content) {
  std::size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);

  RemoveLeftovers(dir, base);
  // A new name beside the target, so the rename stays on one file system.
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = dir + "." + base + "." + std::to_string(::getpid()) + "." + std::to_string(attempt) + ".tmp";
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return ErrorText(errno);
  }
  if (fd < 0) return ErrorText(EEXIST);
  FileDescriptor file(fd);

  // A file being replaced keeps its permissions.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);

  int err = 0;
  bool ok = WriteAll(fd, content, err);
  if (ok && ::fsync(fd) != 0) {
    err = errno;
    ok = false;
  }
  if (file.Close() != 0 && ok) {
    err = errno;
    ok = false;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    err = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return ErrorText(err);
  }
  // The new name only lasts once the directory itself is on disk; a failure here loses nothing
  // that a crash of the machine would not.
  FileDescriptor parent(::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (parent.get() >= 0) ::fsync(parent.get());
  return {};
}

std::string SaveFileNameOnDisk(std::string_view cp437) { return Cp437ToUtf8(cp437); }

std::string SaveFileNameFromDisk(std::string_view name) {
  std::string bytes;
  for (std::size_t i = 0; i < name.size();) {
    char32_t c = 0;
    const std::size_t n = Utf8SequenceAt(name, i, c);
    const int b = n == 0 ? -1 : Cp437ByteOf(c);
    if (b < 0) return std::string(name);
    bytes += static_cast<char>(b);
    i += n;
  }
  return bytes;
}

std::optional<std::string> FindSaveFile(const std::string& dir, std::string_view cp437) {
  const std::string onDisk = SaveFileNameOnDisk(cp437);
  if (auto found = FindFileAnyCase(dir, onDisk)) return found;
  // A plain ASCII name is spelt the same either way: no second scan of the directory.
  if (onDisk == cp437) return std::nullopt;
  return FindFileAnyCase(dir, cp437);
}

std::optional<std::string> FindDirectoryAnyCase(const std::string& base, std::string_view typed) {
  std::string current = !typed.empty() && typed.front() == '/' ? std::string("/") : base;
  while (!typed.empty()) {
    std::size_t slash = typed.find('/');
    std::string_view part = typed.substr(0, slash);
    typed = slash == std::string_view::npos ? std::string_view() : typed.substr(slash + 1);
    if (part.empty()) continue;
    std::string exact = JoinPath(current, part);
    if (part == "." || part == ".." || IsDirectory(exact)) {
      current = exact;
      continue;
    }
    std::vector<std::string> matches;
    std::error_code ec;
    for (fs::directory_iterator it(current.empty() ? fs::path(".") : fs::path(current), ec), end; !ec && it != end;
         it.increment(ec)) {
      std::error_code dec;
      std::string name = it->path().filename().string();
      if (it->is_directory(dec) && EqualIgnoringCase(name, part)) matches.push_back(name);
    }
    if (matches.empty()) return std::nullopt;
    // Several spellings of one name: the choice must not depend on the order of the directory.
    std::sort(matches.begin(), matches.end());
    current = JoinPath(current, matches.front());
  }
  if (!IsDirectory(current)) return std::nullopt;
  return current;
}

}  // namespace zelt
