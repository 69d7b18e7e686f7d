// Undo and redo against the whole world: every record and every global a move can change comes back.
#include <gtest/gtest.h>

#include <memory>

#include "console/strings.h"
#include "control/meta_commands.h"
#include "control/turn_loop.h"
#include "parser/parser.h"
#include "saves/save_file.h"
#include "support/fixture.h"

namespace zelt {
namespace {

// Every field of every record, the saved globals and the rest of the state a move may touch.
std::string Fingerprint(const Game& g) {
  const World& w = g.world;
  std::string f;
  auto add = [&](const auto& bytes) { f.append(reinterpret_cast<const char*>(bytes.data()), bytes.size()); };
  for (int r = kFirstRoom; r <= w.LastRoom(); ++r) add(EncodeRoom(*w.Room(r)));
  for (int n = kFirstNoun; n <= w.LastNoun(); ++n) add(EncodeNoun(*w.Noun(n)));
  for (int c = kFirstCreature; c <= w.LastCreature(); ++c) add(EncodeCreature(*w.Creature(c)));
  f += FormatSaveFile(CaptureGame(g));
  for (bool b : {w.PlayerDead, w.GameWon, w.GameEnded, w.NewStart, w.FirstTurn, w.NewRoomFlag, w.AnswerMatched})
    f += b ? '1' : '0';
  f += std::to_string(w.LastDescribedRoom) + "|" + std::to_string(w.TypedNumber) + "|";
  f += g.sentence.LastNoun.str() + "|" + g.sentence.LastNounAdjective.str() + "|" + g.line.LastLine.str();
  return f;
}

std::string SaveFile(const Game& g) { return FormatSaveFile(CaptureGame(g)); }

// One typed line played as the turn loop plays it after reading it.
void PlayOn(test::TestGame& t, std::string_view line) {
  std::string typed(line);
  for (char& c : typed) c = UpperChar(c);
  t.game.line.InputLine = typed;
  NormaliseSeparators(t.game.line.InputLine);
  FindAddressee(t.game, t.game.line.InputLine);
  t.game.out.LinesSincePause = 0;
  PlayLine(t.game);
}

struct UndoTest : ::testing::Test {
  void SetUp() override {
    test::LoadFixture(tg, test::PackFixtureFile("games/demo.json"));
    tg.world().CurrentRoom = tg.world().StartRoom;
  }
  void Play(std::string_view line) { PlayOn(tg, line); }
  void Meta(const std::string& typed) {
    tg.game.out.LinesSincePause = 0;
    RunMetaCommand(tg.game, Line(typed));
  }
  int Undo(int n) {
    Line earliest;
    return tg.game.undo.Undo(tg.world(), tg.game.sentence, tg.game.line, n, earliest);
  }
  test::TestGame tg;
};

// The moves of the demo's walkthrough, from the jetty to the lit beacon.
const std::vector<std::string_view> kWalkthrough = {
      "crab, wait", "south", "east", "read words", "west", "north", "east", "read logbook", "x mat",
      "get key", "get lantern", "light lantern", "down", "open tin", "get biscuit", "up", "west", "feed dog",
      "pat dog", "west", "ring bell", "ring bell", "ring bell", "north", "unlock chest with key",
      "open chest", "get pistol", "south", "east", "south", "east", "halloo", "shoot eel with pistol", "get oil",
      "get doubloon", "west", "west", "north", "east", "drop doubloon", "west", "north", "up", "pull chain",
      "light beacon", "pour oil", "set dial", "set dial", "light beacon"};
// The answers to the questions the walkthrough's moves ask.
constexpr std::string_view kWalkthroughAnswers = "beacon\n30\n7\n12\n";

// The demo's whole walkthrough, taken back move by move and played forward again with redo.
TEST_F(UndoTest, EveryMoveOfTheWalkthroughComesBackExactly) {
  const std::vector<std::string_view>& lines = kWalkthrough;
  tg.keys.input = kWalkthroughAnswers;
  std::vector<std::string> before;
  for (std::string_view line : lines) {
    before.push_back(Fingerprint(tg.game));
    Play(line);
  }
  ASSERT_TRUE(tg.world().GameWon) << tg.Output();
  const std::string end = Fingerprint(tg.game);
  for (std::size_t i = before.size(); i-- > 0;) {
    ASSERT_EQ(Undo(1), 1);
    ASSERT_EQ(Fingerprint(tg.game), before[i]) << "undoing: " << lines[i];
  }
  EXPECT_EQ(Undo(1), 0);
  EXPECT_EQ(tg.game.undo.Redo(tg.world(), tg.game.sentence, tg.game.line, 1000), static_cast<int>(lines.size()));
  EXPECT_EQ(Fingerprint(tg.game), end);
}

TEST_F(UndoTest, KeepsTheLastHundredMovesAndNewMovesForgetTheRedo) {
  for (int i = 0; i < 130; ++i) Play(i % 2 == 0 ? "south" : "north");
  EXPECT_EQ(Undo(1000), static_cast<int>(UndoHistory::kDepth));
  EXPECT_EQ(tg.world().Turns, 30);
  // Back and forth over a history that has wrapped round its kept slots.
  EXPECT_EQ(tg.game.undo.Redo(tg.world(), tg.game.sentence, tg.game.line, 1000), static_cast<int>(UndoHistory::kDepth));
  EXPECT_EQ(tg.world().Turns, 130);
  EXPECT_EQ(Undo(40), 40);
  EXPECT_EQ(tg.world().Turns, 90);
  EXPECT_EQ(Undo(1000), static_cast<int>(UndoHistory::kDepth) - 40);
  EXPECT_EQ(tg.world().Turns, 30);
  Play("north");
  EXPECT_EQ(tg.game.undo.RedoDepth(), 0u);
  EXPECT_EQ(Undo(1), 1);
  EXPECT_EQ(tg.world().Turns, 30);
}

TEST_F(UndoTest, SaveAndRestoreCountsAndFailedParsesAreNoMoves) {
  Play("south");
  tg.world().SaveCount = 2;
  tg.world().RestoreCount = 1;
  Play("xyzzy plugh");  // does not parse
  EXPECT_EQ(Undo(5), 1);
  EXPECT_EQ(tg.world().Turns, 0);
  EXPECT_EQ(tg.world().SaveCount, 2);
  EXPECT_EQ(tg.world().RestoreCount, 1);
}

// The same through /undo and /redo, which describe the room: showing it must leave the room as it
// was (seen or new), so each move undone gives the save file and the whole state of before. The
// walk starts with a drowning off the reef and a resurrection on the jetty.
TEST_F(UndoTest, EachMoveOfTheWalkthroughUndoneAndRedoneByTheCommandsComesBackExactly) {
  std::vector<std::string_view> lines = {"east", "east"};
  lines.insert(lines.end(), kWalkthrough.begin(), kWalkthrough.end());
  tg.keys.input = "y\n" + std::string(kWalkthroughAnswers);
  for (std::string_view line : lines) {
    const std::string before = Fingerprint(tg.game), beforeSave = SaveFile(tg.game);
    const std::size_t depth = tg.game.undo.UndoDepth();
    Play(line);
    const std::string after = Fingerprint(tg.game), afterSave = SaveFile(tg.game);
    const std::string n = std::to_string(tg.game.undo.UndoDepth() - depth);
    Meta("/undo " + n);
    ASSERT_EQ(SaveFile(tg.game), beforeSave) << "undoing: " << line;
    ASSERT_EQ(Fingerprint(tg.game), before) << "undoing: " << line;
    Meta("/redo " + n);
    ASSERT_EQ(SaveFile(tg.game), afterSave) << "redoing: " << line;
    ASSERT_EQ(Fingerprint(tg.game), after) << "redoing: " << line;
  }
  EXPECT_EQ(tg.world().LivesUsed, 2);
  EXPECT_TRUE(tg.world().GameWon);
}

// A death taken back at the resurrection question comes back with a redo, question and all: the
// game after the redo is the one that died, whatever the answer.
TEST(UndoCommands, ARedoOfAFatalMoveAsksTheResurrectionQuestionAgain) {
  const std::string demo = test::PackFixtureFile("games/demo.json");
  for (std::string_view answer : {"y", "n"}) {
    SCOPED_TRACE(answer);
    // Once straight through: onto the beach, off the reef, and the answer.
    auto straight = std::make_unique<test::TestGame>();
    test::LoadFixture(*straight, demo);
    PlayOn(*straight, "east");
    const std::string beach = SaveFile(straight->game), beachState = Fingerprint(straight->game);
    straight->keys.input = std::string(answer) + "\n";
    PlayOn(*straight, "east");
    ASSERT_EQ(straight->keys.pos, straight->keys.input.size()) << "the question was asked and answered";

    // Again, the death taken back at the question and played again.
    auto again = std::make_unique<test::TestGame>();
    test::LoadFixture(*again, demo);
    PlayOn(*again, "east");
    again->keys.input = "/undo\n";
    PlayOn(*again, "east");
    EXPECT_EQ(SaveFile(again->game), beach);
    EXPECT_EQ(Fingerprint(again->game), beachState);
    again->keys.input += std::string(answer) + "\n";
    again->Output();
    RunMetaCommand(again->game, Line("/redo"));
    EXPECT_NE(again->Output().find("Oh dear, you seem to have gotten yourself killed."), std::string::npos);
    EXPECT_EQ(again->keys.pos, again->keys.input.size()) << "the question was asked again and answered";
    EXPECT_EQ(again->game.world.PlayerDead, straight->game.world.PlayerDead);
    EXPECT_EQ(SaveFile(again->game), SaveFile(straight->game));
    EXPECT_EQ(Fingerprint(again->game), Fingerprint(straight->game));
  }
}

}  // namespace
}  // namespace zelt
