// The built-in vocabulary: verb numbers, word lists and the word predicates.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "parser/parser.h"
#include "parser_fixture.h"

namespace zelt {
namespace {

// Each case ties a verb number and its word in both directions, so renumbering any entry or
// renaming a word breaks the lookups both ways.
TEST(VerbTable, NumbersAreBinding) {
  struct Case {
    int number;
    const char* word;
  } cases[] = {{0, "ANY"},         {1, "NORTH"},      {5, "SOUTHEAST"},  {8, "NORTHWEST"},   {13, "SPECIAL"},
               {14, "THROW"},      {21, "CHANGE_LOCATIONS"}, {25, "SCORE"}, {33, "GET"},     {34, "ASK"},
               {35, "TURN"},       {42, "LIST_EXITS"}, {45, "SAVE"},      {55, "MAGIC_WORD"}, {56, "DUMMY_VERB1"},
               {57, "DUMMY_VERB26"}, {58, "DUMMY_VERB2"}, {104, "DUMMY_VERB25"}, {105, "DUMMY_VERB50"}};
  // VerbName and VerbNumber are checked against each other on the same case, so a table that is
  // right one way only still fails.
  for (const auto& c : cases) {
    EXPECT_EQ(VerbName(c.number), c.word) << c.number;
    EXPECT_EQ(VerbNumber(c.word), c.number) << c.word;
  }
  // The fifty dummy verbs interleave rather than run in order: DUMMY_VERB1 to 25 take the even
  // numbers from 56, and DUMMY_VERB26 to 50 take the odd numbers from 57.
  for (int k = 1; k <= 50; ++k) {
    // Worked through the formula: k = 1 gives 54 + 2 = 56, k = 25 gives 104, k = 26 gives 5 + 52 =
    // 57, and k = 50 gives 105, which matches the fixed cases above.
    int number = k <= 25 ? 54 + 2 * k : 5 + 2 * k;
    EXPECT_EQ(VerbName(number), "DUMMY_VERB" + std::to_string(k)) << k;
  }
}

// Over the whole table, no name is empty or repeated, each name maps back to its own number, and
// each one passes as a verb word.
TEST(VerbTable, EveryEntryIsDistinctAndFindsItsOwnNumber) {
  std::set<std::string_view> seen;
  for (int i = 0; i <= kHighestVerb; ++i) {
    EXPECT_FALSE(VerbName(i).empty()) << i;
    EXPECT_TRUE(seen.insert(VerbName(i)).second) << i;
    EXPECT_EQ(VerbNumber(VerbName(i)), i);
    EXPECT_TRUE(IsVerbWord(VerbName(i)));
  }
  // Numbers outside the table give an empty name. The expectations for 105 above and 106 here fix
  // where the table ends.
  EXPECT_EQ(VerbName(-1), "");
  EXPECT_EQ(VerbName(106), "");
  EXPECT_EQ(VerbName(32767), "");
}

// Unknown words and ANY both give number 0, so a 0 from VerbNumber does not tell them apart.
// IsVerbWord is the test that does.
TEST(VerbTable, WordsWithoutANumber) {
  // VERB passes as a verb word even though it has no number of its own.
  EXPECT_TRUE(IsVerbWord("VERB"));
  EXPECT_EQ(VerbNumber("VERB"), 0);
  EXPECT_EQ(VerbNumber("XYZZY"), 0);
  EXPECT_EQ(VerbNumber("get"), 0);  // comparisons are exact, upper case
  EXPECT_FALSE(IsVerbWord("TAKE"));
  EXPECT_FALSE(IsVerbWord(""));
  // Matching is on the whole word, so a prefix of CHANGE_LOCATIONS is not a verb.
  EXPECT_FALSE(IsVerbWord("CHANGE_LOCATION"));
}

// Only the numbers 1 to 13 count, which includes SPECIAL at 13. Abbreviations such as N are not
// direction verbs.
TEST(Vocabulary, DirectionVerbsAreOneToThirteen) {
  for (int i = 0; i <= kHighestVerb; ++i) EXPECT_EQ(IsDirectionVerb(VerbName(i)), i >= 1 && i <= 13) << i;
  EXPECT_FALSE(IsDirectionVerb("N"));
  EXPECT_FALSE(IsDirectionVerb(""));
}

// The four predicates each check a fixed list and are tested side by side. A word may be on more
// than one list, as ANY is here, and matching is exact, so lower case fails.
TEST(Vocabulary, ClosedLists) {
  struct Case {
    const char* word;
    bool noise, preposition, prepObject, special;
  } cases[] = {
      {"THE", true, false, false, false},     {"MY", true, false, false, false},
      {"ITS", true, false, false, false},     {"IN", false, true, false, false},
      {"THRU", false, true, false, false},    {"UP", false, true, false, false},
      {"ANY", false, true, false, true},      {"OUT", false, false, false, false},
      {"UNLOCK", false, false, true, false},  {"FIRE", false, false, true, false},
      {"OPEN", false, false, false, false},   {"DOOR", false, false, false, true},
      {"IT", false, false, false, true},      {"ALL", false, false, false, true},
      {"", false, false, false, false},       {"the", false, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsNoiseWord(c.word), c.noise) << c.word;
    EXPECT_EQ(IsPreposition(c.word), c.preposition) << c.word;
    EXPECT_EQ(NeedsPrepObject(c.word), c.prepObject) << c.word;
    EXPECT_EQ(IsSpecialNounWord(c.word), c.special) << c.word;
  }
  // ANY is also a verb word (verb 0), besides being a preposition and a special noun word.
  EXPECT_TRUE(IsVerbWord("ANY"));
}

// IsThingWord accepts an integer with a single optional leading minus and surrounding spaces, a
// noun name in either case, or a special word such as ALL or DOOR. IsNounWord accepts creature
// names as well.
TEST(Vocabulary, ThingWords) {
  test::ParserWorld tg;
  const World& w = tg.world();
  struct Case {
    const char* word;
    bool thing, noun;
  } cases[] = {
      {"12", true, true},   {"-5", true, true},    {" 7 ", true, true},   {"0", true, true},
      {"12A", false, false}, {"-", false, false},  {"--1", false, false}, {"1-2", false, false},
      {"", false, false},   {"   ", false, false}, {"BALL", true, true},  {"ball", true, true},
      {"LANTERN", true, true}, {"ALL", true, true}, {"DOOR", true, true}, {"GUARD", false, true},
      {"XYZZY", false, false},
  };
  // GUARD shows the split: it is a noun word through the creature but not a thing word.
  for (const auto& c : cases) {
    EXPECT_EQ(IsThingWord(w, c.word), c.thing) << c.word;
    EXPECT_EQ(IsNounWord(w, c.word), c.noun) << c.word;
  }
  // The creature test takes the word as given.
  EXPECT_TRUE(IsCreatureWord(w, "GUARD"));
  // Unlike the thing test, leading spaces and lower case make the creature test fail.
  EXPECT_FALSE(IsCreatureWord(w, " GUARD"));
  EXPECT_FALSE(IsCreatureWord(w, "guard"));
  EXPECT_FALSE(IsCreatureWord(w, ""));
}

// In a world with no nouns or creatures, a noun name is not found, but the special word ALL still
// is.
TEST(Vocabulary, NoNounsOrCreaturesMakeEmptyScans) {
  test::TestGame tg;
  EXPECT_FALSE(IsThingWord(tg.world(), "BALL"));
  EXPECT_TRUE(IsThingWord(tg.world(), "ALL"));
  EXPECT_FALSE(IsCreatureWord(tg.world(), "GUARD"));
}

// A synonyms string matches only words with a space on both sides, so each synonym must be framed
// by spaces.
TEST(Vocabulary, NamedByNameOrByFramedSynonyms) {
  test::ParserWorld tg;
  World& w = tg.world();
  EXPECT_TRUE(IsNamedBy(w, tg.lamp, "LANTERN"));
  EXPECT_TRUE(IsNamedBy(w, tg.lamp, "LAMP"));
  EXPECT_FALSE(IsNamedBy(w, tg.lamp, "LAM"));
  // With synonyms, the name itself counts only when listed.
  w.Noun(tg.lamp)->Synonyms = " LANTERN ";
  EXPECT_FALSE(IsNamedBy(w, tg.lamp, "LAMP"));
  // Unframed first and last words never match.
  w.Noun(tg.lamp)->Synonyms = "LANTERN TORCH LIGHT";
  EXPECT_FALSE(IsNamedBy(w, tg.lamp, "LANTERN"));
  EXPECT_TRUE(IsNamedBy(w, tg.lamp, "TORCH"));
  EXPECT_FALSE(IsNamedBy(w, tg.lamp, "LIGHT"));
  // Creatures follow the same rules.
  w.Creature(tg.guard)->HasSynonyms = true;
  w.Creature(tg.guard)->Synonyms = " SOLDIER ";
  EXPECT_TRUE(IsNamedBy(w, tg.guard, "SOLDIER"));
  EXPECT_FALSE(IsNamedBy(w, tg.guard, "GUARD"));
  EXPECT_TRUE(IsNamedBy(w, tg.dog, "DOG"));
  // Numbers that are not things name nothing.
  EXPECT_FALSE(IsNamedBy(w, tg.hall, "Hall"));
  // 299 is no noun or creature in this world, and 0 with an empty word names nothing.
  EXPECT_FALSE(IsNamedBy(w, 299, "BALL"));
  EXPECT_FALSE(IsNamedBy(w, 0, ""));
}

}  // namespace
}  // namespace zelt
