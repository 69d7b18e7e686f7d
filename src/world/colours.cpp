// Colour names and the colour command of the title file and the COLORS command.
#include "world/colours.h"

#include <array>

#include "console/strings.h"

namespace zelt {
namespace {

constexpr std::array<std::string_view, 16> kColourNames = {
    "BLACK",    "BLUE",      "GREEN",      "CYAN",      "RED",      "MAGENTA",      "BROWN",  "LIGHTGRAY",
    "DARKGRAY", "LIGHTBLUE", "LIGHTGREEN", "LIGHTCYAN", "LIGHTRED", "LIGHTMAGENTA", "YELLOW", "WHITE",
};

}  // namespace

int ColourNumber(std::string_view word) {
  for (std::size_t i = 0; i < kColourNames.size(); ++i)
    if (kColourNames[i] == word) return static_cast<int>(i);
  return -1;
}

void ApplyColourCommand(Colours& colours, bool monochromeDisplay, std::string_view text) {
  if (monochromeDisplay || Contains(text, "MONO")) {
    colours = kMonochromeColours;
    return;
  }
  if (Contains(text, "DEFAULT")) {
    colours = kDefaultColours;
    return;
  }
  // The first word is the command itself, whatever it is; the colours follow it in this order.
  struct Slot {
    int* value;
    int modulo;  // backgrounds have only the eight dark colours
  };
  const Slot slots[] = {{&colours.Text, 16},
                        {&colours.Highlight, 16},
                        {&colours.Background, 8},
                        {&colours.StatusText, 16},
                        {&colours.StatusBackground, 8}};
  Line rest = RestAfterFirstWord(text);
  for (const Slot& slot : slots) {
    Word word = FirstWord(rest);
    int number = ColourNumber(word);
    if (word.empty() || number < 0) return;
    *slot.value = number % slot.modulo;
    rest = RestAfterFirstWord(rest);
  }
}

}  // namespace zelt
