// Undo and redo are exact for any sequence: P; K; /undo n is P, and /redo n after it is P; K,
// compared by the save file and by what a probe of ordinary commands shows afterwards.
#include <gtest/gtest.h>

#include <random>

#include "game/game.h"
#include "random/random_play.h"

namespace zelt::test {
namespace {

// Commands that show what a move sees: a move that stays (and AGAIN of it), a move that may fail,
// the room, the inventory, the score.
const std::vector<std::string> kProbe = {"WAIT", "AGAIN", "NORTHWEST", "LOOK", "INVENTORY", "SCORE", "EAST"};
constexpr std::uint32_t kProbeSeed = 4242;

std::vector<std::string> Slice(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
  return {lines.begin() + static_cast<std::ptrdiff_t>(from), lines.begin() + static_cast<std::ptrdiff_t>(to)};
}

// Where two save files part, rather than both whole.
std::string Difference(const std::string& a, const std::string& b) {
  std::size_t at = 0, line = 1;
  while (at < a.size() && at < b.size() && a[at] == b[at]) {
    if (a[at] == '\n') ++line;
    ++at;
  }
  if (at == a.size() && at == b.size()) return {};
  auto rest = [&](const std::string& s) { return s.substr(at, s.find('\n', at) - at); };
  return "line " + std::to_string(line) + ": ..." + rest(a) + " against ..." + rest(b);
}

std::string Listed(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "  [" + line + "]\n";
  return text;
}

// Plays before + probe, the generator seeded afresh where the probe starts.
PlayResult Probed(const RandomGame& game, std::uint32_t seed, const std::vector<std::string>& before) {
  const std::string typed = Typed(before);
  return PlayTyped(game.path, seed, typed + Typed(kProbe), typed.size(), kProbeSeed);
}

struct Outcome {
  bool checked = false;
  bool acrossDeath = false;
};

// One sequence: P the lines up to a prompt, K the lines after it up to the next prompt or death.
Outcome CheckSequence(const RandomGame& game, std::uint32_t seed) {
  const std::vector<std::string> lines = RandomLines(game.words, seed, 40);
  std::mt19937 split(seed ^ 0x5bd1e995u);
  std::size_t p = static_cast<std::size_t>(DrawInRange(split, 0, 22));
  std::size_t k = static_cast<std::size_t>(DrawInRange(split, 1, 6));

  PlayResult afterP;
  for (;; ++p) {
    if (p + 1 >= lines.size()) return {};
    afterP = PlayTyped(game.path, seed, Typed(Slice(lines, 0, p)));
    if (afterP.over) return {};
    if (afterP.atPrompt) break;
  }
  // K is moves (and answers): an /undo in it could reach back into P.
  std::vector<std::string> PK = Slice(lines, 0, p);
  for (std::size_t i = p; i < lines.size(); ++i) {
    if (!lines[i].starts_with("/")) PK.push_back(lines[i]);
  }
  // K ends at the first prompt from its drawn length on, or at a death a little further on: the
  // deaths, rarer, are where undo and redo have most to put back.
  std::size_t end = 0;
  PlayResult afterK;
  for (std::size_t e = p + k; e <= PK.size() && e <= p + k + 10; ++e) {
    PlayResult r = PlayTyped(game.path, seed, Typed(Slice(PK, 0, e)));
    if (r.over) break;
    if ((r.atPrompt && end == 0) || r.atDeath) {
      end = e;
      afterK = std::move(r);
      if (afterK.atDeath) break;
    }
  }
  if (end == 0) return {};
  if (afterK.undoDepth <= afterP.undoDepth || afterK.undoDepth >= 100) return {};
  const std::size_t n = afterK.undoDepth - afterP.undoDepth;
  PK.resize(end);
  const std::vector<std::string> P = Slice(lines, 0, p);
  auto with = [](std::vector<std::string> v, std::initializer_list<std::string> more) {
    v.insert(v.end(), more);
    return v;
  };
  const std::string undo = "/undo " + std::to_string(n), redo = "/redo " + std::to_string(n);
  const std::string replay = game.source + " seed " + std::to_string(seed) + ", P:\n" + Listed(P) + "K:\n" +
                             Listed(Slice(PK, p, end)) + "then " + undo;

  const PlayResult undone = Probed(game, seed, with(PK, {undo}));
  const PlayResult onlyP = Probed(game, seed, P);
  EXPECT_EQ(undone.probe, onlyP.probe) << replay;
  EXPECT_EQ(Difference(undone.saved, onlyP.saved), "") << "save files differ\n" << replay;

  const PlayResult redone = Probed(game, seed, with(PK, {undo, redo}));
  const PlayResult playedK = Probed(game, seed, PK);
  EXPECT_EQ(redone.probe, playedK.probe) << replay << ", " << redo;
  EXPECT_EQ(Difference(redone.saved, playedK.saved), "") << "save files differ\n" << replay << ", " << redo;
  return {true, afterK.atDeath};
}

TEST(RandomSequences, UndoGivesBackTheGameBeforeAndRedoTheGameAfter) {
  const int count = SequenceCount(60);
  int checked = 0, acrossDeath = 0;
  for (const RandomGame& game : RandomGames()) {
    for (int i = 0; i < count; ++i) {
      const Outcome o = CheckSequence(game, FirstSeed() + static_cast<std::uint32_t>(i));
      checked += o.checked;
      acrossDeath += o.acrossDeath;
      if (::testing::Test::HasFailure()) return;
    }
  }
  // Most sequences reach a prompt with moves to take back; a generator that stopped doing so would test nothing.
  EXPECT_GT(checked, count * static_cast<int>(RandomGames().size()) / 3);
  RecordProperty("checked", checked);
  RecordProperty("acrossDeath", acrossDeath);
}

}  // namespace
}  // namespace zelt::test
