// Google Benchmark cases for the game tools on the largest legal game: unpacking and checking.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "check_game.h"
#include "largest_game.h"
#include "packer.h"
#include "unpacker.h"

namespace {

namespace fs = std::filesystem;

// The largest game packed once into a temporary directory, removed at the end.
struct Largest {
  Largest() {
    std::string pattern = (fs::temp_directory_path() / "zelt-bench-unpack-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
    dir = pattern;
    zelt::pack::PackGame(zelt::bench::LargestGame(), dir + "/LARGEST");
  }
  ~Largest() {
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }
  std::string Game() const { return dir + "/LARGEST"; }
  std::string dir;
};

const Largest& Game() {
  static const Largest game;
  return game;
}

// Everything zelt-unpack does but writing the file: reading, decoding, and the check that the
// source packs back into the same bytes.
void UnpackLargestGame(benchmark::State& state) {
  const std::string game = Game().Game();
  for (auto _ : state) {
    auto source = zelt::unpack::Unpack(zelt::unpack::ReadGame(game));
    benchmark::DoNotOptimize(source);
  }
}
BENCHMARK(UnpackLargestGame)->Unit(benchmark::kMillisecond);

void UnpackAndWriteLargestGame(benchmark::State& state) {
  const std::string game = Game().Game();
  for (auto _ : state) {
    std::string text = zelt::unpack::Unpack(zelt::unpack::ReadGame(game)).dump(2);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(UnpackAndWriteLargestGame)->Unit(benchmark::kMillisecond);

void CheckLargestGame(benchmark::State& state) {
  const std::string game = Game().Game();
  for (auto _ : state) {
    auto findings = zelt::check::CheckCompiledGame(game);
    benchmark::DoNotOptimize(findings);
  }
}
BENCHMARK(CheckLargestGame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
