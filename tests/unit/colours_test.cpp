// Colour names and the colour command.
#include <gtest/gtest.h>

#include "world/colours.h"

namespace zelt {
namespace {

// Prints the five fields in the order Text, Highlight, Background, StatusText, StatusBackground,
// so a failed comparison shows every field. The start value prints as "{2,10,5,1,6}".
std::string Show(const Colours& c) {
  return "{" + std::to_string(c.Text) + "," + std::to_string(c.Highlight) + "," + std::to_string(c.Background) +
         "," + std::to_string(c.StatusText) + "," + std::to_string(c.StatusBackground) + "}";
}

TEST(ColourNumber, NamesAndOthers) {
  // Only exact upper-case names are known. Lower case, the LIGHTGREY spelling, unknown words and
  // "" all give -1.
  EXPECT_EQ(ColourNumber("BLACK"), 0);
  EXPECT_EQ(ColourNumber("LIGHTGRAY"), 7);
  EXPECT_EQ(ColourNumber("DARKGRAY"), 8);
  EXPECT_EQ(ColourNumber("LIGHTMAGENTA"), 13);
  EXPECT_EQ(ColourNumber("WHITE"), 15);
  EXPECT_EQ(ColourNumber("white"), -1);
  EXPECT_EQ(ColourNumber("PURPLE"), -1);
  EXPECT_EQ(ColourNumber("LIGHTGREY"), -1);
  EXPECT_EQ(ColourNumber(""), -1);
}

TEST(ColourCommand, Cases) {
  const Colours start{2, 10, 5, 1, 6};  // none of the built-in sets, so untouched values show
  struct Case {
    const char* text;
    bool monochromeDisplay;
    Colours want;
  } cases[] = {
      {"COLORS WHITE YELLOW BLUE RED LIGHTGRAY", false, {15, 14, 1, 4, 7}},
      {"COLORS WHITE PURPLE BLUE", false, {15, 10, 5, 1, 6}},
      {"COLORS MONO", false, kMonochromeColours},
      {"COLORS DEFAULT", false, kDefaultColours},
      {"DEFAULT", false, kDefaultColours},
      {"COLORS LIGHTGRAY LIGHTGRAY LIGHTRED", false, {7, 7, 4, 1, 6}},
      {"COLORS WHITE YELLOW BLUE RED LIGHTBLUE", false, {15, 14, 1, 4, 1}},
      {"COLORS WHITE YELLOW BLUE RED LIGHTGRAY BLACK", false, {15, 14, 1, 4, 7}},
      {"COLORSWHITE", false, start},
      {"COLORS", false, start},
      {"COLORS  ,  RED", false, {4, 10, 5, 1, 6}},
      {"COLOR BLACK WHITE", false, {0, 15, 5, 1, 6}},  // a title directive
      {"MULTICOLORED DREAMS", false, start},
      {"COLORS MONOCHROME PLEASE", false, kMonochromeColours},
      {"COLORS WHITE DEFAULT", false, kDefaultColours},
      {"COLORS WHITE YELLOW BLUE", true, kMonochromeColours},
      {"COLORS DEFAULT", true, kMonochromeColours},
      {"NOTHING AT ALL", true, kMonochromeColours},
  };
  // Each case starts from start, so fields the command leaves alone keep its values. The rows show
  // several rules. An unknown word such as PURPLE stops the command after the fields before it. A
  // light colour in a background field turns into its dark colour. A sixth colour is ignored. MONO
  // or DEFAULT anywhere resets everything. A monochrome display ends monochrome whatever the text
  // says.
  for (const Case& c : cases) {
    Colours colours = start;
    ApplyColourCommand(colours, c.monochromeDisplay, c.text);
    EXPECT_EQ(Show(colours), Show(c.want)) << c.text << (c.monochromeDisplay ? " (monochrome display)" : "");
  }
}

}  // namespace
}  // namespace zelt
