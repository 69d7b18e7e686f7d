// Playing typed lines on a packed game inside the test process.
#include "random/random_play.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "actions/look.h"
#include "control/meta_commands.h"
#include "control/turn_loop.h"
#include "saves/save_file.h"
#include "script/substitute.h"
#include "support/fixture.h"

namespace zelt::test {
namespace {

// Notes where the input ran out, and seeds the game's generator again where the probe starts.
class ProbeKeyboard : public ScriptedKeyboard {
 public:
  // Keeps a reference to the screen, so the screen must outlive the keyboard; Harness declares it
  // first for that reason.
  explicit ProbeKeyboard(RecordingScreen& screen) : ScriptedKeyboard(screen), screen_(screen) {}
  int ReadKey() override {
    // Runs once, on the read of the byte at probeAt. It reseeds the game's generator and notes how
    // long the output is at that point, so the probe text starts there.
    if (probeAt && pos == *probeAt) {
      rng->seed(probeSeed);
      probeStart = screen_.text.size();
      probeAt.reset();
    }
    // On the first read past the input, the output's ending tells whether the game was waiting at
    // the prompt or at the resurrection question.
    if (pos >= input.size() && !ended) {
      ended = true;
      const std::string& t = screen_.text;
      atPrompt = t.ends_with("What Now? ");
      atDeath = t.ends_with("resurrected?.... ") || t.ends_with("resurrected again?.... ");
    }
    return ScriptedKeyboard::ReadKey();
  }
  std::optional<std::size_t> probeAt;
  std::uint32_t probeSeed = 0;
  std::mt19937* rng = nullptr;
  std::optional<std::size_t> probeStart;
  bool ended = false, atPrompt = false, atDeath = false;

 private:
  RecordingScreen& screen_;
};

// Member order matters: the screen comes before the keyboard that refers to it, and both come
// before the game built from them.
struct Harness {
  RecordingScreen screen;
  ProbeKeyboard keys{screen};
  Printer printer{""};
  Game game{screen, keys, printer};
};

}  // namespace

PlayResult PlayTyped(const std::string& gamePath, std::uint32_t seed, const std::string& input,
                     std::optional<std::size_t> probeAt, std::uint32_t probeSeed) {
  auto h = std::make_unique<Harness>();
  Game& g = h->game;
  LoadFixture(g, gamePath);
  // No pause may take a typed line for its Return.
  g.out.NoMore = true;
  g.rng.seed(seed);
  g.line.LastLine = " ";
  g.substitute = SubstituteLine;
  KeepGameStart(g);
  g.out.LinesSincePause = 0;
  DescribeRoom(g);
  // Cleared after the first description, so the output holds only what the typed lines caused.
  h->screen.text.clear();
  h->keys.input = input;
  h->keys.probeAt = probeAt;
  h->keys.probeSeed = probeSeed;
  h->keys.rng = &g.rng;
  RunGame(g);

  PlayResult r;
  r.output = h->screen.text;
  // probeStart is unset when the probe offset was never read, and then probe stays empty.
  if (h->keys.probeStart) r.probe = r.output.substr(*h->keys.probeStart);
  r.saved = FormatSaveFile(CaptureGame(g));
  r.undoDepth = g.undo.UndoDepth();
  r.atPrompt = h->keys.atPrompt;
  r.atDeath = h->keys.atDeath;
  // The keyboard was never read past the input, so the game stopped first.
  r.over = !h->keys.ended;
  return r;
}

const std::vector<RandomGame>& RandomGames() {
  // Built once, on the first call. The demo comes first and the fixtures follow in sorted order,
  // so the order does not depend on directory iteration.
  static const std::vector<RandomGame> games = [] {
    std::vector<RandomGame> all;
    std::vector<std::string> sources = {"games/demo.json"};
    std::vector<std::string> fixtures;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ZELT_SOURCE_DIR) + "/tests/fixtures")) {
      if (entry.path().extension() == ".json") fixtures.push_back("tests/fixtures/" + entry.path().filename().string());
    }
    std::sort(fixtures.begin(), fixtures.end());
    sources.insert(sources.end(), fixtures.begin(), fixtures.end());
    for (const std::string& source : sources) {
      RandomGame game{source, PackFixtureFile(source), {}};
      auto loaded = std::make_unique<Harness>();
      // The vocabulary comes from the packed game as loaded, not from the JSON source.
      LoadFixture(loaded->game, game.path);
      game.words = VocabularyOf(loaded->game.world);
      all.push_back(std::move(game));
    }
    return all;
  }();
  return games;
}

namespace {
long FromEnvironment(const char* name, long usual) {
  const char* value = std::getenv(name);
  // Unset or empty gives the usual value; otherwise strtol, which yields 0 for text without a
  // leading number.
  if (value == nullptr || *value == '\0') return usual;
  return std::strtol(value, nullptr, 10);
}
}  // namespace

int SequenceCount(int usual) { return static_cast<int>(FromEnvironment("ZELT_RANDOM_COUNT", usual)); }
std::uint32_t FirstSeed() { return static_cast<std::uint32_t>(FromEnvironment("ZELT_RANDOM_SEED", 1)); }

}  // namespace zelt::test
