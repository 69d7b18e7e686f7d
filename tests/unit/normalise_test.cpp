// Input normalisation: text replacement, separators, and the creature a line is addressed to.
#include <gtest/gtest.h>

#include <string>

#include "parser_fixture.h"

namespace zelt {
namespace {

// Copies the text into a Line, lets ReplaceAll rewrite it in place and returns the result, so each
// case below is a single call; lower is passed through as given.
std::string Replaced(std::string_view pattern, std::string_view replacement, std::string_view text,
                     bool lower = false) {
  Line line = text;
  ReplaceAll(pattern, replacement, line, lower);
  return line.str();
}

// When a pattern starts with "$", its spelling decides the case of what goes in. All capitals
// gives capitals, a capital followed by small letters gives one capital, and small letters give
// small letters.
TEST(ReplaceAll, PlaceholderCaseRules) {
  struct Case {
    const char *pattern, *replacement, *text, *want;
  } cases[] = {
      // All capitals serves all three spellings in one call.
      {"$NOUN$", "brass Key", "$NOUN$ / $noun$ / $Noun$", "BRASS KEY / brass key / Brass key"},
      {"$Noun$", "brass key", "$Noun$ $NOUN$ $noun$", "Brass key $NOUN$ $noun$"},
      {"$noun$", "BRASS KEY", "$noun$ $Noun$", "brass key $Noun$"},
      // The second and third characters are judged by their codes: digits and signs count as capitals.
      {"$1", "abc", "[$1]", "[Abc]"},
      {"$12", "abc", "[$12]", "[ABC]"},
      {"$n1", "ABC", "[$n1]", "[abc]"},
      {"$", "Abc", "[$]", "[abc]"},
      // Without "$" the replacement keeps its case unless asked.
      {"NAME", "Fred", "HELLO NAME", "HELLO Fred"},
  };
  // Streaming the pattern into the failure message names the case that failed.
  for (const auto& c : cases) EXPECT_EQ(Replaced(c.pattern, c.replacement, c.text), c.want) << c.pattern;
  // With lower set, the replacement goes in in small letters even though the pattern holds no "$".
  EXPECT_EQ(Replaced("NAME", "Fred", "HELLO NAME", true), "HELLO fred");
}

// After each replacement the search starts again at the beginning, so "AAAB" with "AB" to "B" goes
// AAAB, AAB, AB, B.
TEST(ReplaceAll, RepeatsFromTheStart) {
  EXPECT_EQ(Replaced("  ", " ", "A   B     C"), "A B C");
  EXPECT_EQ(Replaced("AB", "B", "AAAB"), "B");
  EXPECT_EQ(Replaced("X", "Y", "no match"), "no match");
  // An empty replacement deletes every occurrence.
  EXPECT_EQ(Replaced("X", "", "XAXBX"), "AB");
}

TEST(ReplaceAll, CutsTheLineAtEightyCharacters) {
  // 75 letters plus ",B" make 77 characters, and putting " AND " in place of the comma would give
  // 81. The line is cut to 80, so the final "B" is lost.
  std::string text = std::string(75, 'A') + ",B";
  std::string want = std::string(75, 'A') + " AND ";
  EXPECT_EQ(Replaced(",", " AND ", text), want);
  // A replacement that holds its own pattern is made once here, giving "AB" rather than a line
  // that keeps growing.
  EXPECT_EQ(Replaced("A", "AB", "A"), "AB");
}

TEST(ReplaceAll, NeverLoopsForEver) {
  // A replacement that holds its pattern replaces each occurrence once.
  EXPECT_EQ(Replaced("A", "AA", "ABA"), "AABAA");
  EXPECT_EQ(Replaced("$NAME$", "$NAME$ II", "I am $NAME$."), "I am $NAME$ II.");
  // An empty pattern matches nothing and leaves the text as it is.
  EXPECT_EQ(Replaced("", "X", "ABC"), "ABC");
  // A rewrite that keeps reproducing its pattern across the text still ends.
  Line line{std::string(80, 'B')};
  // The only "A" sits in the last slot, so the rewrite to "BA" would make 81 characters; the cut
  // keeps the line at 80.
  line[79] = 'A';
  ReplaceAll("A", "BA", line, false);
  EXPECT_EQ(line.size(), 80u);
}

// Commas, semicolons and a comma before AND or THEN all become one " AND ", and runs of spaces
// shrink to one. IN TO, NEAR BY and NEXT TO become INTO, BY and NEAR, while THEN without a comma
// and IN TO at the end of a line stay as typed.
TEST(NormaliseSeparators, RewritesInOrder) {
  struct Case {
    const char *line, *want;
  } cases[] = {
      {"TAKE LAMP, DROP SWORD", "TAKE LAMP AND DROP SWORD"},
      {"TAKE LAMP,DROP SWORD", "TAKE LAMP AND DROP SWORD"},
      {"TAKE LAMP; DROP SWORD", "TAKE LAMP AND DROP SWORD"},
      {"TAKE LAMP, AND DROP SWORD", "TAKE LAMP AND DROP SWORD"},
      {"OPEN DOOR, THEN GO NORTH", "OPEN DOOR AND GO NORTH"},
      {"A,,B", "A AND B"},
      {"A,;B", "A AND B"},
      {"GET   LAMP", "GET LAMP"},
      {"PUT KEY IN TO BOX", "PUT KEY INTO BOX"},
      {"PUT KEY IN  TO BOX", "PUT KEY INTO BOX"},
      {"DROP BALL NEAR BY BED", "DROP BALL BY BED"},
      {"PUT LAMP NEXT TO BED", "PUT LAMP NEAR BED"},
      {"PUT LAMP NEXT  TO BED", "PUT LAMP NEAR BED"},
      {"GO IN TO", "GO IN TO"},
      {"OPEN DOOR THEN GO NORTH", "OPEN DOOR THEN GO NORTH"},
      {"GUARD, OPEN THE DOOR", "GUARD AND OPEN THE DOOR"},
      {"", ""},
  };
  for (const auto& c : cases) {
    Line line = c.line;
    NormaliseSeparators(line);
    EXPECT_EQ(line, c.want) << c.line;
  }
}

// Address runs the two steps in the order a typed line meets them, so by the time FindAddressee
// looks, the comma after a name has already become " AND ".
struct Addressing : ::testing::Test {
  test::ParserWorld tg;
  // A reference into tg, which is declared first and so built first; after each Address call it
  // shows what FindAddressee left in the sentence.
  Sentence& s = tg.s();
  std::string Address(std::string_view typed) {
    Line line = typed;
    NormaliseSeparators(line);
    FindAddressee(tg.game, line);
    return line.str();
  }
};

TEST_F(Addressing, GuardOpenTheDoor) {
  // The name and the " AND " made from the comma are taken out, leaving one space in front and two
  // behind.
  EXPECT_EQ(Address("GUARD, OPEN THE DOOR"), " OPEN THE DOOR  ");
  EXPECT_EQ(s.Addressee, tg.guard);  // wherever the guard is
  // The typed name is kept with one capital and the rest in small letters.
  EXPECT_EQ(s.AddresseeName, "Guard");
  // Parsing the leftover, padding and all, still finds the verb and the noun.
  const Sentence& parsed = tg.Parse(" OPEN THE DOOR  ");
  EXPECT_FALSE(parsed.ParseFailed);
  EXPECT_EQ(parsed.VerbWord, "OPEN");
  EXPECT_EQ(parsed.NounWord, "DOOR");
}

// ANYONE and ANYBODY give kAnybody, and EVERYONE and EVERYBODY give kEverybody. A line without a
// comma is left with one space fewer at the end.
TEST_F(Addressing, AnyoneAndEveryone) {
  struct Case {
    const char *line, *rest, *name;
    int addressee;
  } cases[] = {
      {"ANYONE, HELP", " HELP  ", "Anyone", kAnybody},
      {"ANYBODY, HELP", " HELP  ", "Anybody", kAnybody},
      {"EVERYONE, WAIT", " WAIT  ", "Everyone", kEverybody},
      {"EVERYBODY WAIT", " WAIT ", "Everybody", kEverybody},
      {"DOG, SIT AND STAY", " SIT AND STAY  ", "Dog", 0},
  };
  for (auto& c : cases) {
    // Zero marks the case whose creature number is known only once the world is built, and the
    // loop takes each case by reference to fill it in.
    if (c.addressee == 0) c.addressee = tg.dog;
    EXPECT_EQ(Address(c.line), c.rest) << c.line;
    EXPECT_EQ(s.Addressee, c.addressee) << c.line;
    EXPECT_EQ(s.AddresseeName, c.name) << c.line;
  }
}

TEST_F(Addressing, AnUnaddressedLineIsLeftAloneAndClearsTheAddressee) {
  // The guard is set first, so the next check shows that an unaddressed line clears it.
  Address("GUARD, WAIT");
  EXPECT_EQ(Address("OPEN DOOR"), "OPEN DOOR");
  EXPECT_EQ(s.Addressee, 0);
  EXPECT_EQ(s.AddresseeName, "");
  // Normalisation alone shrinks the leading spaces; no name is found.
  EXPECT_EQ(Address("  ... "), " ... ");
  EXPECT_EQ(s.Addressee, 0);
}

TEST_F(Addressing, OnlyACreatureNamesTheAddressee) {
  // BED is a noun, not a creature, so the line keeps its words and the comma still turns into AND.
  EXPECT_EQ(Address("BED, WAIT"), "BED AND WAIT");
  EXPECT_EQ(s.Addressee, 0);
}

TEST_F(Addressing, ALineOfOnlyACreaturesName) {
  // Nothing but a space is left, and parsing it fails with an empty verb word in the message.
  EXPECT_EQ(Address("GUARD"), " ");
  EXPECT_EQ(s.Addressee, tg.guard);
  tg.Parse(" ");
  EXPECT_TRUE(s.ParseFailed);
  EXPECT_EQ(tg.Output(), "\nI don't understand  as a verb.\n");
}

TEST_F(Addressing, TheFirstWordRunsOverLettersDigitsHyphensAndUnderscores) {
  // The typed first word runs through the digits, hyphen and underscore, so all of R2-D_2 matches
  // the renamed dog; the stored name comes back with one capital and the rest small.
  tg.world().Creature(tg.dog)->Name = "R2-D_2";
  EXPECT_EQ(Address("R2-D_2, BEEP"), " BEEP  ");
  EXPECT_EQ(s.AddresseeName, "R2-d_2");
  // A name too long for a word is cut, and the whole typed word is dropped from the line.
  tg.world().Creature(tg.dog)->Name = "ABCDEFGHIJKLMNOPQRSTUV";
  // 26 letters are typed against a 22-letter name; the creature is still found, and all 26 letters
  // leave the line.
  EXPECT_EQ(Address("ABCDEFGHIJKLMNOPQRSTUVWXYZ, SIT"), " SIT  ");
  EXPECT_EQ(s.Addressee, tg.dog);
}

}  // namespace
}  // namespace zelt
