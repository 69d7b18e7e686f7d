// Noun resolution: adjectives, things at hand, and the Which question.
#include <gtest/gtest.h>

#include <string>

#include "parser_fixture.h"

namespace zelt {
namespace {

// Fixture over a small parser world. tg is declared before s and w, so it is built first and both
// references bind to its live sentence and world.
struct Resolve : ::testing::Test {
  test::ParserWorld tg;
  Sentence& s = tg.s();
  World& w = tg.world();
  // Moves a noun, by number, by writing its Location directly. The place may be a room or a
  // special place such as kWorn or kPlayer.
  void Place(int thing, int where) { w.Noun(thing)->Location = static_cast<GameInt>(where); }
};

// Blanks around the word are ignored, and a second word for the lamp still finds it. A word naming
// nothing, a number, an empty word and an all-blank word each give 0 and leave Ambiguous unset.
TEST_F(Resolve, SingleMatchesAndNothing) {
  EXPECT_EQ(ResolveNoun(tg.game, "BED"), tg.bed);
  EXPECT_EQ(ResolveNoun(tg.game, "  lantern "), tg.lamp);
  EXPECT_EQ(ResolveNoun(tg.game, "DOG"), tg.dog);
  EXPECT_EQ(ResolveNoun(tg.game, "ALL"), 0);
  EXPECT_EQ(ResolveNoun(tg.game, "12"), 0);
  EXPECT_EQ(ResolveNoun(tg.game, ""), 0);
  EXPECT_EQ(ResolveNoun(tg.game, "   "), 0);
  EXPECT_FALSE(s.Ambiguous);
}

TEST_F(Resolve, TheThingAtHandWinsWithoutAQuestion) {
  // Both keys start at hand. Moving the iron key to the cellar leaves the brass key as the only
  // one at hand, so it wins with no question.
  Place(tg.ironKey, tg.cellar);
  EXPECT_EQ(ResolveNoun(tg.game, "KEY"), tg.brassKey);
  EXPECT_FALSE(s.Ambiguous);
  // Only a later one at hand: that one.
  Place(tg.brassKey, tg.cellar);
  Place(tg.ironKey, kWorn);
  EXPECT_EQ(ResolveNoun(tg.game, "KEY"), tg.ironKey);
  EXPECT_FALSE(s.Ambiguous);
}

TEST_F(Resolve, NoneAtHandGivesTheLowestNumber) {
  // The blue ball does not start at hand, so moving the red one away leaves no ball at hand, and
  // the lower-numbered red ball is returned.
  Place(tg.redBall, tg.cellar);
  EXPECT_EQ(ResolveNoun(tg.game, "BALL"), tg.redBall);
  EXPECT_FALSE(s.Ambiguous);
}

TEST_F(Resolve, AnAdjectiveWinsOutright) {
  Place(tg.blueBall, tg.hall);
  // MatchAdjective is read from the sentence during resolution, so setting it first picks the blue
  // ball although the red one is also at hand.
  s.MatchAdjective = "BLUE";
  EXPECT_EQ(ResolveNoun(tg.game, "BALL"), tg.blueBall);
  EXPECT_FALSE(s.Ambiguous);
  // Even a thing elsewhere.
  Place(tg.blueBall, tg.cellar);
  EXPECT_EQ(ResolveNoun(tg.game, "BALL"), tg.blueBall);
  // No adjective typed: only a thing with an empty adjective matches that way.
  s.MatchAdjective = "";
  w.Noun(tg.blueBall)->Adjective = "";
  EXPECT_EQ(ResolveNoun(tg.game, "BALL"), tg.blueBall);
}

TEST_F(Resolve, SeveralAtHandAreAmbiguousInNumberOrder) {
  Place(tg.blueBall, tg.hall);
  // Red starts at hand, so placing blue in the hall makes two at hand. Both go into Candidates in
  // number order, and the later one is returned as the provisional answer.
  EXPECT_EQ(ResolveNoun(tg.game, "BALL"), tg.blueBall);  // the last one at hand
  EXPECT_TRUE(s.Ambiguous);
  ASSERT_EQ(s.CandidateCount, 2);
  EXPECT_EQ(s.Candidates[0].Number, tg.redBall);
  EXPECT_EQ(s.Candidates[0].Adjective, "RED");
  EXPECT_EQ(s.Candidates[1].Number, tg.blueBall);
  EXPECT_EQ(s.Candidates[1].Name, "BALL");
  // The next resolution clears the mark.
  EXPECT_EQ(ResolveNoun(tg.game, "BED"), tg.bed);
  EXPECT_FALSE(s.Ambiguous);
}

TEST_F(Resolve, NounsComeBeforeCreatures) {
  // Adds a noun named GUARD with the adjective STONE in the hall and returns its number, so the
  // word now fits both a noun and the guard creature.
  int statue = tg.Noun("GUARD", "STONE", tg.hall);
  w.Creature(tg.guard)->Location = static_cast<GameInt>(tg.hall);
  EXPECT_EQ(ResolveNoun(tg.game, "GUARD"), tg.guard);
  ASSERT_EQ(s.CandidateCount, 2);
  EXPECT_EQ(s.Candidates[0].Number, statue);
  EXPECT_EQ(s.Candidates[1].Number, tg.guard);
  // ResolveCreature looks only at creatures. BURLY gives the guard, STONE gives 0 because only the
  // statue has it, and a noun word such as BED gives 0.
  s.MatchAdjective = "BURLY";
  EXPECT_EQ(ResolveCreature(tg.game, "GUARD"), tg.guard);
  s.MatchAdjective = "STONE";
  EXPECT_EQ(ResolveNoun(tg.game, "GUARD"), statue);
  EXPECT_EQ(ResolveCreature(tg.game, "GUARD"), 0);
  EXPECT_EQ(ResolveCreature(tg.game, "BED"), 0);
  EXPECT_EQ(ResolveCreature(tg.game, "DOG"), tg.dog);
}

TEST_F(Resolve, TheSentencesSettledWordsShortCut) {
  // A word equal to the sentence's settled NounWord, ignoring case, returns NounNumber without a
  // search.
  s.NounWord = "BALL";
  s.NounNumber = static_cast<GameInt>(tg.blueBall);
  EXPECT_EQ(ResolveNoun(tg.game, "ball"), tg.blueBall);
  s.ObjectWord = "BED";
  // The ObjectWord shortcut returns ObjectNumber even when that is a different thing from the one
  // the word names. An ObjectNumber of 0 turns the shortcut off, so the search finds the bed.
  s.ObjectNumber = static_cast<GameInt>(tg.knife);
  EXPECT_EQ(ResolveNoun(tg.game, "BED"), tg.knife);
  s.ObjectNumber = 0;
  EXPECT_EQ(ResolveNoun(tg.game, "BED"), tg.bed);
}

TEST_F(Resolve, CandidatesBeyondFiveAreCountedNotKept) {
  // Five carried copper keys join the two keys at hand, so seven candidates are counted. Only the
  // first five in number order are kept: brass, iron, COPPER0, COPPER1, COPPER2. The last key
  // created, numbered NounCount, is returned.
  for (int i = 0; i < 5; ++i) tg.Noun("KEY", "COPPER" + std::to_string(i), kPlayer);
  EXPECT_EQ(ResolveNoun(tg.game, "KEY"), w.NounCount);
  EXPECT_EQ(s.CandidateCount, 7);
  EXPECT_EQ(s.Candidates[0].Number, tg.brassKey);
  EXPECT_EQ(s.Candidates[4].Adjective, "COPPER2");
}

TEST_F(Resolve, WhichWithTwoCandidates) {
  // The reply comes from the keyboard buffer. IRON matches the iron key's adjective, so AskWhich
  // stores that key in NounNumber and clears Ambiguous and ParseFailed.
  tg.keys.input = "IRON\n";
  s.NounWord = "KEY";
  s.NounNumber = ResolveNoun(tg.game, "KEY");
  ASSERT_TRUE(s.Ambiguous);
  AskWhich(tg.game, Which::Noun);
  EXPECT_FALSE(s.Ambiguous);
  EXPECT_FALSE(s.ParseFailed);
  EXPECT_EQ(s.NounNumber, tg.ironKey);
  std::string out = tg.Output();
  EXPECT_EQ(out.rfind("Which \"KEY\", the BRASS KEY or the IRON KEY?\n", 0), 0u) << out;
  // A blank line follows the question and echoed reply, so the output ends in two line ends.
  EXPECT_EQ(out.substr(out.size() - 2), "\n\n");
}

TEST_F(Resolve, WhichForTheObjectSetsTheObject) {
  // Which::Object writes the chosen key to ObjectNumber and leaves NounNumber at 0.
  tg.keys.input = "BRASS\n";
  s.ObjectWord = "KEY";
  s.ObjectNumber = ResolveNoun(tg.game, "KEY");
  AskWhich(tg.game, Which::Object);
  EXPECT_EQ(s.ObjectNumber, tg.brassKey);
  EXPECT_EQ(s.NounNumber, 0);
}

TEST_F(Resolve, AReplyNamingTwoAdjectivesTakesTheLaterRow) {
  // A third key, at hand in the hall, makes three candidates, and all three are listed in the
  // question.
  tg.Noun("KEY", "SILVER", tg.hall);
  tg.keys.input = "IRON, NO, BRASS\n";
  s.NounWord = "KEY";
  s.NounNumber = ResolveNoun(tg.game, "KEY");
  ASSERT_EQ(s.CandidateCount, 3);
  AskWhich(tg.game, Which::Noun);
  // The reply names both IRON and BRASS. The match in the later candidate row wins (iron, row 1,
  // over brass, row 0), whatever order they were typed in.
  EXPECT_EQ(s.NounNumber, tg.ironKey);
  EXPECT_EQ(tg.Output().rfind("Which \"KEY\", the BRASS KEY or the IRON KEY or the SILVER KEY?\n", 0), 0u);
}

TEST_F(Resolve, EmptyAdjectivesAreNeverChosen) {
  // Both balls are at hand with empty adjectives. RED matches neither, so both stay candidates,
  // and the reply ANY cannot match an empty adjective.
  Place(tg.blueBall, tg.hall);
  w.Noun(tg.blueBall)->Adjective = "";
  w.Noun(tg.redBall)->Adjective = "";
  s.MatchAdjective = "RED";
  tg.keys.input = "ANY\n";
  s.NounWord = "BALL";
  s.NounNumber = ResolveNoun(tg.game, "BALL");
  ASSERT_TRUE(s.Ambiguous);
  AskWhich(tg.game, Which::Noun);
  EXPECT_TRUE(s.ParseFailed);
  std::string out = tg.Output();
  // An empty adjective prints as nothing between its two blanks, which gives the doubled space.
  EXPECT_EQ(out.rfind("Which \"BALL\", the  BALL or the  BALL?\n", 0), 0u) << out;
  const std::string tail =
      "\n\nPlease repeat your command again and this time try to\nbe more specific about which \"BALL\" you mean.\n";
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
}

TEST_F(Resolve, SixAtHandAsksNothing) {
  // Four copper keys in the hall plus the two starting keys make six at hand, one more than
  // Candidates keeps.
  for (int i = 0; i < 4; ++i) tg.Noun("KEY", "COPPER" + std::to_string(i), tg.hall);
  s.NounWord = "KEY";
  s.NounNumber = ResolveNoun(tg.game, "KEY");
  ASSERT_EQ(s.CandidateCount, 6);
  // With more candidates than are kept, AskWhich prints only the request to repeat, sets
  // ParseFailed and clears Ambiguous.
  AskWhich(tg.game, Which::Noun);  // reads nothing: the keyboard is empty
  EXPECT_TRUE(s.ParseFailed);
  EXPECT_FALSE(s.Ambiguous);
  EXPECT_EQ(tg.Output(),
            "Please repeat your command again and this time try to\n"
            "be more specific about which \"KEY\" you mean.\n");
}

TEST_F(Resolve, SixCandidatesThroughTheParser) {
  for (int i = 0; i < 4; ++i) tg.Noun("KEY", "COPPER" + std::to_string(i), tg.hall);
  // Going through the parser, the same refusal is preceded by one extra line end.
  tg.Parse("GET KEY");
  EXPECT_TRUE(s.ParseFailed);
  EXPECT_EQ(tg.Output(),
            "\nPlease repeat your command again and this time try to\n"
            "be more specific about which \"KEY\" you mean.\n");
}

}  // namespace
}  // namespace zelt
