// The native run notes where each typed line begins and ends, so every reply is known exactly.
#include "runner.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "control/program.h"
#include "game/error.h"
#include "platform/plain.h"

// Handed to posix_spawnp so that the child inherits this process's environment.
extern char** environ;

namespace zelt::walk {
namespace {

// Passes keys through and says when the game starts reading a line and when one is complete.
class NotingKeyboard : public Keyboard {
 public:
  // onStart fires once when the game begins reading a line; onEnd fires when that line is
  // complete.
  NotingKeyboard(Keyboard& inner, std::function<void()> onStart, std::function<void()> onEnd)
      : inner_(inner), onStart_(std::move(onStart)), onEnd_(std::move(onEnd)) {}
  int ReadKey() override {
    Start();
    int key = inner_.ReadKey();
    // An extended key's scan code follows ESC; only a plain Enter ends the line.
    if (key == kKeyEnter && !afterEsc_) End();
    afterEsc_ = !afterEsc_ && key == kKeyEsc;
    return key;
  }
  std::string ReadPlainLine() override {
    Start();
    std::string line = inner_.ReadPlainLine();
    End();
    return line;
  }
  bool IsInteractive() const override { return inner_.IsInteractive(); }
  void Wait(int milliseconds) override { inner_.Wait(milliseconds); }

 private:
  // ReadKey is called once per key, so reading_ keeps onStart to one call per line.
  void Start() {
    if (!reading_) onStart_();
    reading_ = true;
  }
  void End() {
    reading_ = false;
    onEnd_();
  }
  Keyboard& inner_;
  std::function<void()> onStart_, onEnd_;
  bool reading_ = false;
  bool afterEsc_ = false;
};

// A stream in memory that the plain screen writes to.
class MemoryStream {
 public:
  // open_memstream updates data_ and size_ only when it flushes or closes, so Size flushes first.
  // The destructor closes the stream before freeing data_ because fclose may still write to that
  // buffer.
  MemoryStream() : file_(open_memstream(&data_, &size_)) {
    if (file_ == nullptr) throw std::runtime_error("cannot keep the game's output in memory");
  }
  ~MemoryStream() {
    std::fclose(file_);
    std::free(data_);
  }
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;
  std::FILE* File() const { return file_; }
  std::size_t Size() {
    std::fflush(file_);
    return size_;
  }
  // Returns the bytes written since start. A start at or past the end gives an empty string.
  std::string From(std::size_t start) {
    std::size_t end = Size();
    return start < end ? std::string(data_ + start, end - start) : std::string();
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

// A file holding the input, for the plain keyboard to read as it reads standard input.
class InputFile {
 public:
  // The text is flushed and the descriptor is rewound, so the plain keyboard reads all of it from
  // the beginning through the fd.
  explicit InputFile(const std::string& text) : file_(std::tmpfile()) {
    if (file_ == nullptr || std::fwrite(text.data(), 1, text.size(), file_) != text.size() || std::fflush(file_) != 0 ||
        ::lseek(fileno(file_), 0, SEEK_SET) != 0) {
      throw std::runtime_error("cannot hold the test's input in a file");
    }
  }
  ~InputFile() {
    if (file_ != nullptr) std::fclose(file_);
  }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  int Fd() const { return fileno(file_); }

 private:
  std::FILE* file_;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

// For steps (opening), "look" and "n" the result is "look\nn\n". The opening has no command and
// adds nothing.
std::string InputOf(const Test& t) {
  std::string input;
  for (const Step& s : t.steps) {
    if (s.command) input += *s.command + "\n";
  }
  return input;
}

// mark is the output offset where the current reply began. The start callback (close) ends a reply
// when the game begins reading a line, and the end callback restarts mark once the line is read.
// So outcome 0 is the opening, and outcome i runs from the end of line i to the next read.
Played PlayNative(const GameUnderTest& game, const Test& test, const std::string& scratchDir) {
  Options options;
  options.game = game.game;
  options.plain = true;
  options.noMore = true;
  options.seed = test.seed;
  options.printerPath = scratchDir + "/transcript.txt";
  options.saveDir = scratchDir;

  MemoryStream out;
  InputFile input(InputOf(test));
  PlainScreen screen(out.File(), false);
  PlainKeyboard plainKeys(input.Fd(), screen);
  Played played;
  std::size_t mark = 0;
  // It is false between a read's start and its end. Text written during that time belongs to no
  // reply.
  bool replying = true;  // the opening, and each reply from its line's end to the next read
  Game* running = nullptr;
  // Called at each read's start and once more after the program returns. If the input ran out
  // inside a read, the final text is added to the last reply rather than becoming a reply of its
  // own.
  auto close = [&]() {
    if (!replying) {
      // The input ended inside a read: what followed (the final summary) ends the last reply.
      if (!played.outcomes.empty()) played.outcomes.back().reply += out.From(mark);
    } else {
      played.outcomes.push_back(Outcome{out.From(mark), {}});
    }
    mark = out.Size();
    replying = false;
    // The status is taken from the running game at the moment the reply closes, and only when the
    // current room is a real room. running is still null before the game is built.
    if (running != nullptr && running->world.IsRoom(running->world.CurrentRoom) && !played.outcomes.empty()) {
      const World& w = running->world;
      played.outcomes.back().status = Status{std::string(w.Room(w.CurrentRoom)->Name.view()), w.CurrentScore(), w.Turns};
    }
  };
  NotingKeyboard keys(plainKeys, close, [&]() {
    mark = out.Size();
    replying = true;
  });
  Printer printer(options.printerPath);
  Game g(screen, keys, printer, options);
  // This stays null for compiled games, which are then read from game.game.
  g.files.packed = game.packed;
  running = &g;
  played.exit = RunProgram(g, &played.note);
  // The screen is flushed first so that buffered text reaches the stream before the last reply is
  // cut.
  screen.Flush();
  close();
  played.output = out.From(0);
  return played;
}

// The input is written to a file that becomes the child's standard input. Its standard output and
// standard error go to files that are read back after it exits.
ProgramRun PlayProgram(const std::string& program, const std::string& gamePath, const Test& test,
                       const std::string& scratchDir) {
  const std::string in = scratchDir + "/input", outPath = scratchDir + "/output", errPath = scratchDir + "/errors";
  {
    std::ofstream f(in, std::ios::binary | std::ios::trunc);
    f << InputOf(test);
  }
  std::vector<std::string> args{program,    "--plain",    "--no-more", "--seed", std::to_string(test.seed),
                                "--printer", scratchDir + "/transcript.txt", "--save-dir", scratchDir, gamePath};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t child = 0;
  // posix_spawnp searches PATH for a program name that has no slash. It returns an error number
  // instead of setting errno, which is why strerror takes failed.
  int failed = posix_spawnp(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + program + ": " + std::strerror(failed));
  int status = 0;
  // The wait is retried when a signal interrupts it; any other error throws.
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("lost " + program);
  }
  ProgramRun run;
  run.output = ReadAll(outPath);
  run.errors = ReadAll(errPath);
  // A child killed by a signal reports 128 plus the signal number, as shells do; for example,
  // signal 9 gives 137.
  run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

}  // namespace zelt::walk
