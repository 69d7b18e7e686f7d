// String helpers and bounded texts.
#include <gtest/gtest.h>

#include "console/strings.h"

namespace zelt {
namespace {

// A Word keeps 22 of 26 characters, a Text<5> keeps five of seven after the append, and a Line
// keeps 80 of 90.
TEST(Text, CutsSilentlyOnAssignAndAppend) {
  Word w = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  EXPECT_EQ(w.view(), "ABCDEFGHIJKLMNOPQRSTUV");
  Text<5> t = "abc";
  t += "defg";
  EXPECT_EQ(t.view(), "abcde");
  Line l(std::string(90, 'x'));
  EXPECT_EQ(l.size(), 80u);
}

// The wraps work out as 40000 - 65536 = -25536 and 65535 - 65536 = -1. The minus in x-5 is not
// read as a sign, and an eleven-digit run gives 0.
TEST(Strings, FirstNumber) {
  struct Case {
    const char* text;
    int want;
  } cases[] = {{"abc 12 def", 12}, {"x-5", 5}, {"12apples", 12}, {"none", 0}, {"40000", -25536},
               {"", 0},           {"a 65535", -1}, {"12345678901", 0}};
  for (const auto& c : cases) EXPECT_EQ(FirstNumber(c.text), c.want) << c.text;
}

// A dollar sign marks hex in either case, and a trailing space or letter fails. 999999999 is
// accepted and wrapped, while 1000000000 is refused.
TEST(Strings, TextToInteger) {
  struct Case {
    const char* text;
    std::optional<int> want;
  } cases[] = {{"  42", 42},  {"-7", -7},          {"+7", 7},         {"$ff", 255}, {"$FF", 255},
               {"-$10", -16}, {"", std::nullopt},  {"-", std::nullopt}, {"12a", std::nullopt},
               {"12 ", std::nullopt}, {"40000", -25536}, {"999999999", Wrap16(999999999)},
               {"1000000000", std::nullopt}};
  for (const auto& c : cases) {
    auto got = TextToInteger(c.text);
    EXPECT_EQ(got.has_value(), c.want.has_value()) << c.text;
    if (got && c.want) {
      EXPECT_EQ(*got, *c.want) << c.text;
    }
  }
}

// Leading spaces and commas are skipped, but dashes form a word. The rest after the word is framed
// by spaces, and empty input gives a single space.
TEST(Strings, FirstWordAndRest) {
  EXPECT_EQ(FirstWord("  , take lamp").view(), "take");
  EXPECT_EQ(FirstWord("--").view(), "--");
  EXPECT_EQ(FirstWord(", .").view(), "");
  EXPECT_EQ(FirstWord(std::string(30, 'A') + " b").size(), 22u);
  EXPECT_EQ(RestAfterFirstWord("take the lamp").view(), " the lamp ");
  EXPECT_EQ(RestAfterFirstWord("").view(), " ");
  EXPECT_EQ(RestAfterFirstWord(", .").view(), " ");
}

TEST(Strings, TrimUpperAndLowerCase) {
  Line a = "  Brass lamp ";
  TrimUpper(a);
  EXPECT_EQ(a.view(), "BRASS LAMP");
  Line b = "    ";
  TrimUpper(b);
  EXPECT_TRUE(b.empty());
  Word c = "NO_ADJ \x82";
  LowerCase(c);
  EXPECT_EQ(c.view(), "no_adj \x82");
}

// The list must start and end with a space, and only whole words match, so GRAB is not found in
// GRABBER and the empty word is not found.
TEST(Strings, SpacedListNeedsFramingSpaces) {
  EXPECT_TRUE(InSpacedList(" TAKE GRAB ", "GRAB"));
  EXPECT_FALSE(InSpacedList("TAKE GRAB ", "TAKE"));
  EXPECT_FALSE(InSpacedList(" TAKE GRAB", "GRAB"));
  EXPECT_FALSE(InSpacedList(" GRABBER ", "GRAB"));
  EXPECT_FALSE(InSpacedList(" A ", ""));
}

}  // namespace
}  // namespace zelt
