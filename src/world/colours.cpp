// Placeholder until this topic lands.
#include "world/colours.h"

namespace zelt {

int ColourNumber(std::string_view) { return -1; }
void ApplyColourCommand(Colours& c, bool, std::string_view) { c = kDefaultColours; }

}  // namespace zelt
