// Colour names and the colour command that sets the screen's five colour values.
#pragma once

#include <string_view>

#include "platform/screen.h"

namespace zelt {

int ColourNumber(std::string_view word);  // -1 when the word is no colour
void ApplyColourCommand(Colours& colours, bool monochromeDisplay, std::string_view text);

}  // namespace zelt
