// zelt-bench-time: runs a program repeatedly, input from a file and output to /dev/null, and reports
// the median, lowest and highest wall time, the median processor time (user and system) and the
// largest peak resident memory of the runs. Processor time stays honest on a busy machine.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

int main(int argc, char** argv) {
  if (argc < 5 || std::string(argv[3]) != "--") {
    std::fprintf(stderr, "usage: zelt-bench-time RUNS INPUT -- PROGRAM [ARGS...]\n");
    return 1;
  }
  int runs = std::atoi(argv[1]);
  const char* input = argv[2];
  std::vector<double> ms, cpu;
  long maxRssKb = 0;
  for (int r = 0; r < runs; ++r) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, input, O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    auto start = std::chrono::steady_clock::now();
    pid_t pid;
    if (posix_spawn(&pid, argv[4], &actions, nullptr, argv + 4, environ) != 0) {
      std::perror(argv[4]);
      return 1;
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "zelt-bench-time: run %d failed (status %d)\n", r, status);
      return 1;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
    cpu.push_back(seconds(usage.ru_utime) + seconds(usage.ru_stime));
    maxRssKb = std::max(maxRssKb, usage.ru_maxrss);
  }
  std::sort(ms.begin(), ms.end());
  std::sort(cpu.begin(), cpu.end());
  // One line that the script reads: wall median, lowest and highest, processor median (all in
  // milliseconds), peak KiB.
  std::printf("%.3f %.3f %.3f %.3f %ld\n", ms[ms.size() / 2], ms.front(), ms.back(), cpu[cpu.size() / 2], maxRssKb);
  return 0;
}
