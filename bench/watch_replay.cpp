// zelt-bench-watch: the time from a save of the largest game's source to the next prompt under
// zelt --watch, with 500 commands typed before it (repack, check, replay and the new reply).
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "largest_game.h"
#include "platform/screen.h"
#include "watch.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double ProcessorMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A screen nobody looks at (it counts as a person's, so the watcher's messages stay in it).
class NullScreen : public zelt::Screen {
 public:
  void Write(std::string_view) override {}
  void NewLine() override {}
  void DrawStatusLine(std::string_view, int, int) override {}
  void ClearTextWindow() override {}
  void ClearScreen() override {}
  void SetColours(const zelt::Colours&) override {}
  void UseColours(zelt::ColourSet) override {}
  void SetCursor(zelt::CursorShape) override {}
  bool IsMonochrome() const override { return false; }
  bool IsInteractive() const override { return true; }
};

// Types the lines; before the Enter of line `saveAt` the source is saved, and the clock starts.
// The first key asked for after that is the next prompt: the clock stops.
class Typist : public zelt::Keyboard {
 public:
  Typist(std::vector<std::string> lines, std::size_t saveAt, std::string source, std::string edited)
      : lines_(std::move(lines)), saveAt_(saveAt), source_(std::move(source)), edited_(std::move(edited)) {}
  int ReadKey() override {
    if (started_ && !stopped_) {
      wall = std::chrono::duration<double, std::milli>(Clock::now() - t0_).count();
      processor = ProcessorMs() - p0_;
      stopped_ = true;
    }
    if (line_ >= lines_.size()) throw zelt::EndOfInput();
    if (pos_ < lines_[line_].size()) return static_cast<unsigned char>(lines_[line_][pos_++]);
    if (line_ == saveAt_) {
      std::ofstream(source_, std::ios::binary | std::ios::trunc) << edited_;
      fs::last_write_time(source_, fs::last_write_time(source_) + std::chrono::seconds(2));
      t0_ = Clock::now();
      p0_ = ProcessorMs();
      started_ = true;
    }
    ++line_;
    pos_ = 0;
    return zelt::kKeyEnter;
  }
  std::string ReadPlainLine() override {
    std::string line;
    for (int k = ReadKey(); k != zelt::kKeyEnter; k = ReadKey()) line += static_cast<char>(k);
    return line;
  }
  bool IsInteractive() const override { return false; }
  void Wait(int) override {}
  double wall = -1, processor = -1;

 private:
  std::vector<std::string> lines_;
  std::size_t saveAt_;
  std::string source_, edited_;
  std::size_t line_ = 0, pos_ = 0;
  bool started_ = false, stopped_ = false;
  Clock::time_point t0_;
  double p0_ = 0;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::atoi(argv[1]) : 11;
  const int commands = argc > 2 ? std::atoi(argv[2]) : 500;
  fs::path dir = fs::temp_directory_path() / ("zelt-bench-watch-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string source = (dir / "largest.json").string();
  nlohmann::json game = zelt::bench::LargestGame();
  const std::string before = game.dump(1);
  std::ofstream(source, std::ios::binary) << before;
  // The save changes one text, as an author's edit does.
  game["intro"] = {"An edited introduction."};
  const std::string after = game.dump(1);

  std::vector<std::string> lines;
  std::string answers = zelt::bench::StartupAnswers();
  for (std::size_t start = 0, nl; (nl = answers.find('\n', start)) != std::string::npos; start = nl + 1) {
    lines.push_back(answers.substr(start, nl - start));
  }
  std::size_t firstCommand = lines.size();
  for (const std::string& s : zelt::bench::SessionSentences(commands + 1)) lines.push_back(s);
  // The save comes as the last command's line is entered: the commands before it are replayed.
  std::size_t saveAt = firstCommand + static_cast<std::size_t>(commands);

  std::vector<double> wall, processor;
  for (int r = 0; r < runs; ++r) {
    std::ofstream(source, std::ios::binary | std::ios::trunc) << before;
    NullScreen screen;
    Typist keys(lines, saveAt, source, after);
    zelt::Printer printer("");
    zelt::Options options;
    options.game = source;
    options.noMore = true;
    options.seed = 1;
    std::string note;
    zelt::play::PlayWatched(source, options, screen, keys, printer, &note);
    if (keys.wall < 0) {
      std::fprintf(stderr, "zelt-bench-watch: the save was never replayed (%s)\n", note.c_str());
      return 1;
    }
    wall.push_back(keys.wall);
    processor.push_back(keys.processor);
  }
  fs::remove_all(dir);
  std::printf("%.3f %.3f %.3f %.3f\n", Median(wall), *std::min_element(wall.begin(), wall.end()),
              *std::max_element(wall.begin(), wall.end()), Median(processor));
  return 0;
}
