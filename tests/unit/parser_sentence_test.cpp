// The sentence parser: its grammar, its messages, pronouns, and lines of several sentences.
#include <gtest/gtest.h>

#include <string>

#include "parser_fixture.h"

namespace zelt {
namespace {

TEST(ParseSentence, FailureMessages) {
  struct Case {
    std::string sentence;
    std::string output;
  } cases[] = {
      {"", "\nEh?\n"},
      {"...", "\nI don't understand  as a verb.\n"},
      {" ", "\nI don't understand  as a verb.\n"},
      {"XYZZY BALL", "\nI don't understand XYZZY as a verb.\n"},
      {"GO NORTH", "\nI don't understand GO as a verb.\n"},
      {"EXAMINE FOO", "\nYou see nothing unusual.\n"},
      {"CHECK THE FOO", "\nYou see nothing unusual.\n"},
      {"GET FOO", "\nI don't understand FOO as a noun.\n"},
      {"GET BRASS", "\nI don't understand BRASS as a noun.\n"},
      {"LOOK UNDER FOO", "\nI don't understand FOO as the object of a preposition.\n"},
      {"PUT BALL IN FOO", "\nI don't understand FOO as the object of a preposition.\n"},
      {"PUT BALL IN BRASS", "\nI don't understand BRASS as the object of a preposition.\n"},
      {"GET BALL QUICKLY", "\nI don't understand QUICKLY as a preposition\n"},
      {"GET ABCDEFGHIJKLMNOPQRSTUVWXYZ", "\nI don't understand ABCDEFGHIJKLMNOPQRSTUV as a noun.\n"},
      // Both messages: the limit does not stop the grammar.
      {"GET BALL A B C D E F G H I J K",
       "\nToo many words in sentence\nI don't understand B as a preposition\n"},
  };
  for (const auto& c : cases) {
    test::ParserWorld tg;
    const Sentence& s = tg.Parse(c.sentence);
    EXPECT_TRUE(s.ParseFailed) << c.sentence;
    EXPECT_EQ(tg.Output(), c.output) << c.sentence;
    EXPECT_EQ(s.NounNumber, 0) << c.sentence;
  }
}

TEST(ParseSentence, TooManyWordsFailsEvenWhenTheGrammarFits) {
  test::ParserWorld tg;
  const Sentence& s = tg.Parse("NORTH A B C D E F G H I J K L");
  EXPECT_TRUE(s.ParseFailed);
  EXPECT_EQ(tg.Output(), "\nToo many words in sentence\n");
  EXPECT_EQ(s.VerbWord, "NORTH");
}

TEST(ParseSentence, Grammar) {
  struct Case {
    std::string sentence;
    const char *verb, *noun, *prep, *object, *nounAdjective, *objectAdjective, *typed;
  } cases[] = {
      {"PICK UP THE RED BALL", "GET", "BALL", "", "", "RED", "", "pick up"},
      {"LOOK UNDER BED", "LOOK", "BED", "UNDER", "BED", "", "", "look"},
      {"LOOK UNDER THE WOODEN CHEST", "LOOK", "CHEST", "UNDER", "CHEST", "WOODEN", "WOODEN", "look"},
      {"NORTH QUICKLY PLEASE NOW", "NORTH", "QUICKLY", "", "", "", "", "north"},
      {"N", "NORTH", "", "", "", "", "", "north"},
      {"UP THE STAIRS TO BED", "UP", "STAIRS", "TO", "BED", "", "", "up"},
      {"PUT BALL IN", "PUT", "BALL", "IN", "", "", "", "put"},
      {"UNLOCK DOOR", "UNLOCK", "DOOR", "", "", "", "", "unlock"},
      {"PUT THE RED BALL ON THE WOODEN CHEST", "PUT", "BALL", "ON", "CHEST", "RED", "WOODEN", "put"},
      {"PUT BALL ON CHEST AND MORE WORDS", "PUT", "BALL", "ON", "CHEST", "", "", "put"},
      {"GET LANTERN", "GET", "LAMP", "", "", "", "", "get"},
      {"GET OLD LANTERN", "GET", "LAMP", "", "", "OLD", "", "get"},
      {"TAKE 12", "GET", "12", "", "", "", "", "take"},
      {"DROP ALL", "DROP", "ALL", "", "", "", "", "drop"},
      {"TALK TO BURLY GUARD", "TELL", "GUARD", "", "", "BURLY", "", "talk to"},
      {"ASK DOG ABOUT KNIFE", "ASK", "DOG", "ABOUT", "KNIFE", "", "", "ask"},
      {"INVENTORY", "INVENTORY", "", "", "", "", "", "inventory"},
      {"DUMMY_VERB7 BED", "DUMMY_VERB7", "BED", "", "", "", "", "dummy_verb7"},
  };
  for (const auto& c : cases) {
    test::ParserWorld tg;
    const Sentence& s = tg.Parse(c.sentence);
    EXPECT_FALSE(s.ParseFailed) << c.sentence;
    EXPECT_EQ(tg.Output(), "\n") << c.sentence;
    EXPECT_EQ(s.VerbWord, c.verb) << c.sentence;
    EXPECT_EQ(s.NounWord, c.noun) << c.sentence;
    EXPECT_EQ(s.PrepWord, c.prep) << c.sentence;
    EXPECT_EQ(s.ObjectWord, c.object) << c.sentence;
    EXPECT_EQ(s.NounAdjective, c.nounAdjective) << c.sentence;
    EXPECT_EQ(s.ObjectAdjective, c.objectAdjective) << c.sentence;
    EXPECT_EQ(s.TypedVerb, c.typed) << c.sentence;
  }
}

TEST(ParseSentence, ResolvesNounAndObject) {
  test::ParserWorld tg;
  const Sentence& s = tg.Parse("PICK UP THE RED BALL");
  EXPECT_EQ(s.NounNumber, tg.redBall);
  EXPECT_EQ(s.ObjectNumber, 0);

  tg.Parse("LOOK UNDER BED");
  EXPECT_EQ(s.NounNumber, tg.bed);
  EXPECT_EQ(s.ObjectNumber, tg.bed);

  tg.Parse("PUT KNIFE IN LANTERN");
  EXPECT_EQ(s.NounNumber, tg.knife);
  EXPECT_EQ(s.ObjectNumber, tg.lamp);
  EXPECT_EQ(s.ObjectWord, "LAMP");

  // A special noun word or a number resolves to nothing and stays as typed.
  tg.Parse("DROP ALL");
  EXPECT_EQ(s.NounNumber, 0);
  tg.Parse("GET -3");  // a hyphen cannot start a word
  EXPECT_EQ(s.NounWord, "3");
  EXPECT_EQ(s.NounNumber, 0);
}

TEST(ParseSentence, WordsBeyondTwentyTwoCharactersAreCutBeforeComparing) {
  test::ParserWorld tg;
  int statue = tg.Noun("ABCDEFGHIJKLMNOPQRSTUV", "NO_ADJ", tg.hall);
  const Sentence& s = tg.Parse("GET ABCDEFGHIJKLMNOPQRSTUVWXYZ IN CHEST");
  EXPECT_FALSE(s.ParseFailed);
  EXPECT_EQ(s.NounNumber, statue);
  EXPECT_EQ(s.PrepWord, "IN");
  EXPECT_EQ(s.ObjectNumber, tg.chest);
}

TEST(ParseSentence, PronounsTakeTheLastNoun) {
  test::ParserWorld tg;
  Sentence& s = tg.s();
  tg.Parse("GET RED BALL");
  tg.Parse("DROP IT");
  EXPECT_EQ(s.NounWord, "BALL");
  EXPECT_EQ(s.NounAdjective, "RED");
  EXPECT_EQ(s.NounNumber, tg.redBall);
  EXPECT_EQ(s.LastNoun, "BALL");

  // The object pronoun means the earlier sentence's noun, never this sentence's.
  tg.Parse("GET KNIFE");
  tg.Parse("PUT BED ON IT");
  EXPECT_EQ(s.ObjectWord, "KNIFE");
  EXPECT_EQ(s.ObjectNumber, tg.knife);
  EXPECT_EQ(s.LastNoun, "BED");
  tg.Parse("PUT THEM ON HIM");
  EXPECT_EQ(s.NounNumber, tg.bed);
  EXPECT_EQ(s.ObjectNumber, tg.bed);

  // LastNoun keeps the word as typed; the pronoun's sentence then gets the canonical name.
  tg.Parse("GET LANTERN");
  EXPECT_EQ(s.LastNoun, "LANTERN");
  tg.Parse("DROP HER");
  EXPECT_EQ(s.NounWord, "LAMP");

  // A failed sentence leaves the last noun alone.
  tg.Parse("GET KNIFE");
  tg.Parse("GET FOO");
  tg.Parse("DROP IT");
  EXPECT_EQ(s.NounNumber, tg.knife);
}

TEST(ParseSentence, GetItAfterASentenceWithoutNoun) {
  test::ParserWorld tg;
  tg.Parse("GET KNIFE");
  tg.Parse("LOOK");
  const Sentence& s = tg.Parse("GET IT");
  EXPECT_FALSE(s.ParseFailed);
  EXPECT_EQ(s.NounWord, "");
  EXPECT_EQ(s.NounNumber, 0);
}

TEST(ParseSentence, ClearsTheLastSentence) {
  test::ParserWorld tg;
  tg.Parse("PUT THE RED BALL ON THE WOODEN CHEST");
  const Sentence& s = tg.Parse("WAIT");
  EXPECT_EQ(s.NounWord, "");
  EXPECT_EQ(s.ObjectWord, "");
  EXPECT_EQ(s.PrepWord, "");
  EXPECT_EQ(s.NounAdjective, "");
  EXPECT_EQ(s.ObjectAdjective, "");
  EXPECT_EQ(s.NounNumber, 0);
  EXPECT_EQ(s.ObjectNumber, 0);
  EXPECT_FALSE(s.ParseFailed);
}

TEST(ParseLine, UnlockDoorAndChestWithKey) {
  test::ParserWorld tg;
  tg.world().Noun(tg.ironKey)->Location = static_cast<GameInt>(tg.cellar);
  auto played = tg.PlayLine("UNLOCK DOOR AND CHEST WITH KEY");
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(tg.Output(), "\n\n");
  const Sentence& a = played[0];
  EXPECT_FALSE(a.ParseFailed);
  EXPECT_EQ(a.VerbWord, "UNLOCK");
  EXPECT_EQ(a.NounWord, "DOOR");
  EXPECT_EQ(a.PrepWord, "WITH");
  EXPECT_EQ(a.ObjectWord, "KEY");
  EXPECT_EQ(a.ObjectNumber, tg.brassKey);
  const Sentence& b = played[1];
  EXPECT_FALSE(b.ParseFailed);
  EXPECT_EQ(b.VerbWord, "UNLOCK");
  EXPECT_EQ(b.NounWord, "CHEST");
  EXPECT_EQ(b.NounNumber, tg.chest);
  EXPECT_EQ(b.PrepWord, "WITH");
  EXPECT_EQ(b.ObjectNumber, tg.brassKey);
  EXPECT_EQ(b.TypedVerb, "unlock");
}

TEST(ParseLine, Failures) {
  struct Case {
    std::string line;
    std::size_t played;
    std::string output;
  } cases[] = {
      {"TAKE KNIFE AND UNLOCK DOOR", 2,
       "\n\nYou need a preposition and object whenever you try to \"UNLOCK DOOR\"!\n"},
      {"LOCK CHEST AND DOOR", 1,
       "\nYou need a preposition and object whenever you try to \"LOCK CHEST\"!\n"},
      {"UNLOCK CHEST WITH KNIFE AND DOOR", 2,
       "\n\nYou need a preposition and object whenever you try to \"UNLOCK DOOR\"!\n"},
      {"GET BED AND ASK", 2, "\n\nYou need a preposition and object whenever you try to \"ASK \"!\n"},
      {"TAKE LAMP AND XYZZY", 2, "\n\nI don't understand XYZZY as either a verb or a noun.\n"},
      {"... AND WAIT", 1, "\nI don't understand  as either a verb or a noun.\n"},
      {"XYZZY AND TAKE LAMP", 1, "\nI don't understand XYZZY as either a verb or a noun.\n"},
      // A successful borrow does not save a sentence that already failed.
      {"PUT BALL QUICKLY AND CHEST IN BED", 1, "\nI don't understand QUICKLY as a preposition\n"},
  };
  for (const auto& c : cases) {
    test::ParserWorld tg;
    auto played = tg.PlayLine(c.line);
    EXPECT_EQ(played.size(), c.played) << c.line;
    EXPECT_TRUE(played.back().ParseFailed) << c.line;
    EXPECT_EQ(tg.Output(), c.output) << c.line;
  }
}

TEST(ParseLine, SentencesThatBorrowTheirVerb) {
  test::ParserWorld tg;
  auto played = tg.PlayLine("TAKE LAMP AND KNIFE");
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[1].VerbWord, "GET");
  EXPECT_EQ(played[1].NounNumber, tg.knife);
  EXPECT_EQ(played[1].TypedVerb, "get");

  played = tg.PlayLine("TAKE KNIFE AND RED BALL THEN BED");
  ASSERT_EQ(played.size(), 3u);
  EXPECT_EQ(played[1].NounNumber, tg.redBall);
  EXPECT_EQ(played[1].NounAdjective, "RED");
  EXPECT_EQ(played[2].VerbWord, "GET");
  EXPECT_EQ(played[2].NounNumber, tg.bed);

  // The borrowed object skips an adjective and carries none.
  played = tg.PlayLine("PUT KNIFE AND BALL IN WOODEN CHEST");
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[0].PrepWord, "IN");
  EXPECT_EQ(played[0].ObjectWord, "CHEST");
  EXPECT_EQ(played[0].ObjectAdjective, "");
  EXPECT_EQ(played[0].ObjectNumber, tg.chest);
  EXPECT_EQ(played[1].VerbWord, "PUT");
  EXPECT_EQ(played[1].NounWord, "BALL");
  EXPECT_EQ(played[1].ObjectNumber, tg.chest);

  // After THEN the next sentence starts with a blank, which the parser ignores.
  played = tg.PlayLine("OPEN CHEST THEN NORTH");
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(played[1].VerbWord, "NORTH");
  EXPECT_FALSE(played[1].ParseFailed);
}

TEST(ParseLine, NounFirstOfTwelveWordsDropsItsLastWord) {
  test::ParserWorld tg;
  auto played = tg.PlayLine("GET BED AND KNIFE B C D E F G H I J K L");
  ASSERT_EQ(played.size(), 2u);
  EXPECT_EQ(tg.Output(), "\n\n");
  EXPECT_FALSE(played[1].ParseFailed);
  EXPECT_EQ(played[1].VerbWord, "GET");
  EXPECT_EQ(played[1].NounWord, "KNIFE");
  EXPECT_EQ(played[1].PrepWord, "B");
  EXPECT_EQ(played[1].ObjectWord, "C");
}

TEST(ParseLine, NounFirstOpeningALineTakesTheBlankVerb) {
  test::ParserWorld tg;
  auto played = tg.PlayLine("KNIFE AND BED");
  ASSERT_EQ(played.size(), 2u);
  EXPECT_FALSE(played[0].ParseFailed);
  EXPECT_EQ(played[0].VerbWord, " ");
  EXPECT_EQ(played[0].NounNumber, tg.knife);
  EXPECT_EQ(played[0].TypedVerb, " ");
}

TEST(ParseSentence, WhichQuestionChoosesByAdjective) {
  test::ParserWorld tg;
  tg.keys.input = "THE IRON ONE\n";
  const Sentence& s = tg.Parse("GET KEY");
  EXPECT_FALSE(s.ParseFailed);
  EXPECT_EQ(s.NounNumber, tg.ironKey);
  EXPECT_EQ(s.NounWord, "KEY");
  std::string out = tg.Output();
  EXPECT_EQ(out.rfind("\nWhich \"KEY\", the BRASS KEY or the IRON KEY?\n", 0), 0u) << out;
  EXPECT_EQ(out.substr(out.size() - 2), "\n\n") << out;
}

TEST(ParseSentence, WhichQuestionUnansweredAbandonsTheSentence) {
  test::ParserWorld tg;
  tg.keys.input = "THE SHINY ONE\n";
  const Sentence& s = tg.Parse("PUT KNIFE IN KEY");
  EXPECT_TRUE(s.ParseFailed);
  std::string out = tg.Output();
  EXPECT_NE(out.find("Which \"KEY\", the BRASS KEY or the IRON KEY?\n"), std::string::npos) << out;
  const std::string tail =
      "\nPlease repeat your command again and this time try to\nbe more specific about which \"KEY\" you mean.\n";
  ASSERT_GE(out.size(), tail.size());
  EXPECT_EQ(out.substr(out.size() - tail.size()), tail);
  EXPECT_EQ(s.NounWord, "KNIFE");  // no canonical names after a failure
}

TEST(ParseSentence, OneQuestionWhenNounAndObjectAreTheSameWord) {
  test::ParserWorld tg;
  tg.keys.input = "BRASS\n";
  const Sentence& s = tg.Parse("LOOK UNDER KEY");
  EXPECT_FALSE(s.ParseFailed);
  EXPECT_EQ(s.NounNumber, tg.brassKey);
  EXPECT_EQ(s.ObjectNumber, tg.brassKey);
  std::string out = tg.Output();
  EXPECT_EQ(out.find("Which"), out.rfind("Which"));
}

}  // namespace
}  // namespace zelt
