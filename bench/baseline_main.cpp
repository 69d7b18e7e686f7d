// zelt-bench-baseline: the floor for start-up, a program that only opens and reads a game's files.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: zelt-bench-baseline GAMEBASE\n");
    return 1;
  }
  long total = 0;
  char buffer[65536];
  for (const char* ext : {".DA1", ".DA2", ".DA3", ".DA4", ".DA5", ".D$$", ".TTL", ".INS"}) {
    std::string path = std::string(argv[1]) + ext;
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) continue;
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) total += n;
    ::close(fd);
  }
  std::printf("%ld\n", total);
  return total > 0 ? 0 : 1;
}
