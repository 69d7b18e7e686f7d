// Writing an author's files through temporaries and renames, all of a set or none.
#include "safe_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace zelt::tools {
namespace {

std::string Reason(int error) { return std::strerror(error); }

// The directory part of a path, with its separator ("" for the current directory).
std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mode a new file gets: the old file's when it is replaced, else what the umask allows.
mode_t ModeFor(const std::string& path) {
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0) return old.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Writes the bytes to a new temporary file beside `path`; returns its name.
std::string WriteTemporary(const std::string& path, const std::string& bytes) {
  std::string name = DirectoryOf(path) + "." + NameOf(path) + ".XXXXXX";
  const int fd = ::mkstemp(name.data());
  if (fd < 0) throw WriteError("cannot create a file beside " + path + ": " + Reason(errno));
  auto fail = [&](const char* what) {
    const int error = errno;
    ::close(fd);
    ::unlink(name.c_str());
    throw WriteError(std::string("cannot ") + what + " " + path + ": " + Reason(error));
  };
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) fail("write");
    done += static_cast<std::size_t>(n);
  }
  // Some file systems report a full disk only here.
  if (::fchmod(fd, ModeFor(path)) != 0 || ::fsync(fd) != 0) fail("write");
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(name.c_str());
    throw WriteError("cannot write " + path + ": " + Reason(error));
  }
  return name;
}

}  // namespace

void WriteFilesWhole(const std::vector<std::pair<std::string, std::string>>& files,
                     const std::vector<std::string>& remove) {
  // A directory in the way would stop the renames half way; it is found before anything changes.
  for (const auto& file : files) {
    struct stat st {};
    if (::stat(file.first.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      throw WriteError("cannot write " + file.first + ": " + Reason(EISDIR));
    }
  }
  std::vector<std::string> temporaries;
  auto discard = [&] {
    for (const std::string& t : temporaries) ::unlink(t.c_str());
  };
  try {
    for (const auto& file : files) temporaries.push_back(WriteTemporary(file.first, file.second));
  } catch (...) {
    discard();
    throw;
  }
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (::rename(temporaries[i].c_str(), files[i].first.c_str()) != 0) {
      const int error = errno;
      temporaries.erase(temporaries.begin(), temporaries.begin() + static_cast<std::ptrdiff_t>(i));
      discard();
      throw WriteError("cannot replace " + files[i].first + ": " + Reason(error));
    }
  }
  for (const std::string& path : remove) ::unlink(path.c_str());
}

void IgnoreFileSizeLimitSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace zelt::tools
