// The scripted questions: a number in a range, the game's own questions, and their verdicts for later conditions.
#include "script/ask.h"
#include "unit/script_world.h"

namespace zelt::test {
namespace {

// A reply that is not a number and a number out of range are both refused, and the question
// repeats each time. Each reply is echoed in capitals after the prompt, which names the range.
// Only the accepted 7 reaches TypedNumber, and then message 1 is shown.
TEST(ScriptAskNumber, AsksAgainUntilTheNumberIsInRange) {
  ScriptWorld sw;
  sw.tg.keys.input = "twelve\n11\n7\n";
  sw.Add("ANY", "ANY", "ANY", {151, 1, 10, 62, 7, kShow, 1});
  sw.Index(0, 1, 1);
  sw.Run();
  EXPECT_EQ(sw.Output(),
            "What number (from 1 to 10) ? TWELVE\n"
            "What number (from 1 to 10) ? 11\n"
            "What number (from 1 to 10) ? 7\n" +
                Shown(1));
  EXPECT_EQ(sw.game().world.TypedNumber, 7);
}

// Equal bounds drop the range from the prompt and take the first number in the reply, or 0 when
// there is none. Reversed bounds are printed low to high. A minus sign is not read, so "x -3"
// gives 3.
TEST(ScriptAskNumber, EqualBoundsTakeAnyReplyAndReversedBoundsAreTakenInOrder) {
  struct Case {
    int low, high;
    const char* input;
    const char* question;
    int typed;
  } cases[] = {
      {5, 5, "no idea\n", "What number ? NO IDEA\n", 0},
      {5, 5, "about 40 or 50\n", "What number ? ABOUT 40 OR 50\n", 40},
      {10, 1, "3\n", "What number (from 1 to 10) ? 3\n", 3},
      {-5, 5, "x -3\n", "What number (from -5 to 5) ? X -3\n", 3},  // the first number has no sign
  };
  for (const Case& c : cases) {
    ScriptWorld sw;
    sw.tg.keys.input = c.input;
    AskNumber(sw.game(), static_cast<GameInt>(c.low), static_cast<GameInt>(c.high));
    EXPECT_EQ(sw.Output(), c.question) << c.input;
    EXPECT_EQ(sw.game().world.TypedNumber, c.typed) << c.input;
  }
}

// Matching goes by whole words. RASS and BRASS KEYS fail even though the texts contain them, while
// KEY and a sentence holding BRASS KEY pass. The doubled space in the stored answer matches one
// typed space but not three, and an empty reply never matches.
TEST(ScriptAskQuestion, TheReplyMatchesWhenEitherHoldsTheOther) {
  struct Case {
    const char* reply;
    bool matched;
  } cases[] = {
      {"BRASS KEY", true}, {"the brass key", true}, {"KEY", true},        {"brass   key", false},
      {"BRASS KEYS", false}, {"KEYS", false},      {"", false},          {"RASS", false},
      {"I HAVE A BRASS KEY HERE", true},
  };
  for (const Case& c : cases) {
    ScriptWorld sw;
    World& w = sw.world();
    w.Questions[3] = "   What opens the gate? ";
    w.Answers[3] = "BRASS  KEY";
    sw.tg.keys.input = std::string(c.reply) + "\n";
    AskQuestion(sw.game(), 3);
    EXPECT_EQ(sw.game().world.AnswerMatched, c.matched) << c.reply;
    // The question's leading spaces are not printed.
    EXPECT_TRUE(sw.Output().starts_with("What opens the gate? ")) << c.reply;
  }
}

// The same reply gives the same verdict on every run, and the stored answer keeps its capitals.
// The conditions after the question let message 1 through on a match and message 2 on a miss.
TEST(ScriptAskQuestion, TheVerdictIsTheSameForTheSameReplyAndDrivesTheConditions) {
  ScriptWorld sw;
  World& w = sw.world();
  w.Questions[1] = "Password? ";
  w.Answers[1] = "SWORDFISH";
  sw.Add("ANY", "ANY", "ANY", {152, 1, 65, kShow, 1});
  sw.Add("ANY", "ANY", "ANY", {66, kShow, 2});
  sw.Index(0, 1, 2);
  sw.tg.keys.input = "swordfish\nswordfish\nsalmon\n";
  sw.Run();
  EXPECT_EQ(sw.Output(), "Password? SWORDFISH\n" + Shown(1));
  sw.Run();
  EXPECT_EQ(sw.Output(), "Password? SWORDFISH\n" + Shown(1));
  sw.Run();
  EXPECT_EQ(sw.Output(), "Password? SALMON\n" + Shown(2));
  EXPECT_EQ(w.Answers[1], "SWORDFISH");
}

// Numbers outside the table, and question 2, whose text is NONE, show no prompt and read no reply.
// They still set AnswerMatched back to false.
TEST(ScriptAskQuestion, NoQuestionAsksNothingAndLeavesTheAnswerWrong) {
  for (int q : {-1, 0, 2, 26, 400}) {
    ScriptWorld sw;
    World& w = sw.world();
    for (auto& question : w.Questions) question = "NONE";
    w.Questions[1] = "Asked? ";
    sw.game().world.AnswerMatched = true;
    sw.tg.keys.input = "anything\n";
    AskQuestion(sw.game(), q);
    EXPECT_FALSE(sw.game().world.AnswerMatched) << q;
    EXPECT_EQ(sw.Output(), "") << q;
  }
}

}  // namespace
}  // namespace zelt::test
