// Code page 437 glyphs in UTF-8, so game bytes never reach the terminal as control codes.
#pragma once

#include <string>
#include <string_view>

namespace zelt {

std::string_view Cp437Glyph(unsigned char c);
std::string Cp437ToUtf8(std::string_view bytes);

}  // namespace zelt
