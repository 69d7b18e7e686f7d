// Google Benchmark cases for the hot paths of a turn, on the largest legal game.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "actions/look.h"
#include "control/turn_loop.h"
#include "largest_game.h"
#include "platform/counting_screen.h"
#include "packer.h"
#include "parser/parser.h"
#include "script/scripted.h"
#include "world/loader.h"
#include "world/texts.h"

namespace {

using namespace zelt;
namespace fs = std::filesystem;

// A pause would mean the case measured paging it did not intend to: no keys at all.
class NoKeys : public Keyboard {
 public:
  int ReadKey() override { throw EndOfInput(); }
  std::string ReadPlainLine() override { throw EndOfInput(); }
  bool IsInteractive() const override { return false; }
  void Wait(int) override {}
};

// A game packed once into a temporary directory, removed at the end.
class PackedGame {
 public:
  PackedGame(const nlohmann::json& source, const std::string& name) {
    std::string pattern = (fs::temp_directory_path() / "zelt-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
    dir_ = pattern;
    pack::PackGame(source, dir_ + "/" + name);
    name_ = name;
  }
  ~PackedGame() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  PackedGame(const PackedGame&) = delete;
  PackedGame& operator=(const PackedGame&) = delete;
  const std::string& Dir() const { return dir_; }
  const std::string& Name() const { return name_; }

 private:
  std::string dir_, name_;
};

// A loaded game on a counting screen.
struct Session {
  explicit Session(const PackedGame& packed) : game(screen, keys, printer) {
    game.files.directory = packed.Dir();
    game.files.GameName = packed.Name();
    game.files.GameId = packed.Name() + ".DAT";
    LoadWorld(game.world, game.files);
    game.descriptions.Open(game.files.PathOf(".D$$"));
  }
  CountingScreen screen;
  NoKeys keys;
  Printer printer{""};
  Game game;
};

void ParseOne(benchmark::State& state, const PackedGame& packed) {
  Session s(packed);
  const char* sentences[] = {"GET THE RED LAMP", "EXAMINE BLUE FLUTE", "PUT RED KEY INTO GREEN BOX", "RUB LAMP",
                             "FROB THE WIDGET"};
  std::size_t i = 0;
  for (auto _ : state) {
    s.game.sentence = Sentence{};
    ParseSentence(s.game, sentences[i++ % 5]);
    benchmark::DoNotOptimize(s.game.sentence.NounNumber);
  }
}

// FLUTE names five nouns, none at hand: both passes scan all 100 nouns and 100 creatures.
void ResolveAmong100(benchmark::State& state, const PackedGame& packed) {
  Session s(packed);
  for (auto _ : state) {
    s.game.sentence.NounWord = "";
    s.game.sentence.ObjectWord = "";
    s.game.sentence.MatchAdjective = "";
    benchmark::DoNotOptimize(ResolveNoun(s.game, "FLUTE"));
  }
}

// 400 commands under one verb, each matching the sentence and failing on its second condition.
nlohmann::json FourHundredCommands() {
  nlohmann::json game = {{"rooms", {{{"id", "hall"}, {"name", "Hall"}}}},
                         {"nouns", {{{"id", "lamp"}, {"name", "LAMP"}, {"location", "hall"}}}},
                         {"verb_synonyms", {{"DUMMY_VERB1", {"RUB"}}}},
                         {"commands", nlohmann::json::array()}};
  for (int i = 0; i < 400; ++i) {
    game["commands"].push_back({{"verb", "DUMMY_VERB1"},
                                {"noun", i % 2 == 0 ? "ANY" : "LAMP"},
                                {"tokens", {"NounIsAtHand", "FlagIsSet", 10 + i % 200, "ShowMessage", 1}}});
  }
  return game;
}

void ScriptedPass(benchmark::State& state, const PackedGame& packed) {
  Session s(packed);
  ParseSentence(s.game, "RUB LAMP");
  for (auto _ : state) {
    Word verb = s.game.sentence.VerbWord, noun = s.game.sentence.NounWord, object = s.game.sentence.ObjectWord;
    RunScriptedCommands(s.game, verb, noun, object);
  }
  benchmark::DoNotOptimize(s.screen.bytes);
}

// A room's help: 20 lines read from the description file, unscrambled, substituted and written.
void PrintTwentyLines(benchmark::State& state, const PackedGame& packed) {
  Session s(packed);
  for (auto _ : state) {
    s.game.out.LinesSincePause = 0;
    ShowText(s.game, "HELP", 2 + static_cast<int>(s.screen.bytes % 198));
  }
  state.SetItemsProcessed(state.iterations() * 20);
}

// The description step after a move into a room: its description, its things and its creatures.
void DescriptionStep(benchmark::State& state, const PackedGame& packed) {
  Session s(packed);
  World& w = s.game.world;
  w.VerboseMode = true;
  s.game.sentence.VerbWord = "EAST";
  int room = 2;
  for (auto _ : state) {
    s.game.out.LinesSincePause = 0;
    room = room == 199 ? 2 : room + 1;
    w.CurrentRoom = static_cast<GameInt>(room);
    DescribeRoom(s.game);
  }
  benchmark::DoNotOptimize(s.screen.bytes);
}

// A whole move through the turn loop's line player, over the session mix of the process benchmark.
void WholeSentence(benchmark::State& state, const PackedGame& packed) {
  Session s(packed);
  std::vector<std::string> sentences = bench::SessionSentences(4000);
  std::size_t i = 0;
  for (auto _ : state) {
    s.game.out.LinesSincePause = 0;
    s.game.line.InputLine = sentences[i++ % sentences.size()];
    NormaliseSeparators(s.game.line.InputLine);
    FindAddressee(s.game, s.game.line.InputLine);
    try {
      PlayLine(s.game);
    } catch (const EndOfInput&) {
      state.SkipWithError(("a sentence asked for input: " + sentences[(i - 1) % sentences.size()]).c_str());
      break;
    }
  }
  benchmark::DoNotOptimize(s.screen.bytes);
}

// What undo costs a move: the state kept before it, with the history full (100 levels deep), so
// every move also lets the oldest go. Each move here changes what a typical move does: the turn,
// a noun, a room and a creature. The counter is the memory the whole history takes.
void UndoSnapshot(benchmark::State& state, const PackedGame& packed) {
  Session s(packed);
  Game& g = s.game;
  World& w = g.world;
  const Line sentence = "GET LAMP";
  std::size_t move = 0;
  auto play = [&] {
    g.undo.BeforeSentence(w, g.sentence, g.line);
    g.undo.MovePlayed(sentence);
    ++move;
    w.Turns = Wrap16(w.Turns + 1);
    NounRecord& noun = w.nouns[move % static_cast<std::size_t>(w.LastNoun() + 1 - kFirstNoun)];
    noun.IsOpen = !noun.IsOpen;
    w.rooms[kFirstRoom + move % static_cast<std::size_t>(w.LastRoom() + 1 - kFirstRoom)].Visited = true;
    CreatureRecord& creature = w.creatures[move % static_cast<std::size_t>(w.LastCreature() + 1 - kFirstCreature)];
    creature.Location = Wrap16(creature.Location + 1);
  };
  for (std::size_t i = 0; i < UndoHistory::kDepth; ++i) play();
  for (auto _ : state) play();
  state.counters["KiB_for_100_levels"] = static_cast<double>(g.undo.MemoryBytes()) / 1024.0;
}

// Taking a move back and playing it again.
void UndoAndRedo(benchmark::State& state, const PackedGame& packed) {
  Session s(packed);
  Game& g = s.game;
  for (std::size_t i = 0; i < UndoHistory::kDepth; ++i) {
    g.undo.BeforeSentence(g.world, g.sentence, g.line);
    g.undo.MovePlayed("WAIT");
  }
  Line earliest;
  for (auto _ : state) {
    g.undo.Undo(g.world, g.sentence, g.line, 1, earliest);
    g.undo.Redo(g.world, g.sentence, g.line, 1);
  }
  benchmark::DoNotOptimize(g.world.Turns);
}

}  // namespace

int main(int argc, char** argv) {
  PackedGame largest(zelt::bench::LargestGame(), "LARGEST");
  PackedGame commands(FourHundredCommands(), "COMMANDS");
  benchmark::RegisterBenchmark("ParseSentence", ParseOne, std::cref(largest));
  benchmark::RegisterBenchmark("ResolveNounAmong100", ResolveAmong100, std::cref(largest));
  benchmark::RegisterBenchmark("ScriptedPass400", ScriptedPass, std::cref(commands));
  benchmark::RegisterBenchmark("ShowText20Lines", PrintTwentyLines, std::cref(largest));
  benchmark::RegisterBenchmark("DescriptionStep", DescriptionStep, std::cref(largest));
  benchmark::RegisterBenchmark("PlayLine", WholeSentence, std::cref(largest));
  benchmark::RegisterBenchmark("UndoSnapshotPerMove", UndoSnapshot, std::cref(largest));
  benchmark::RegisterBenchmark("UndoAndRedoOneMove", UndoAndRedo, std::cref(largest));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
