// String helpers shared by the parser, the scripted commands and the built-in verbs.
#pragma once

#include <optional>
#include <string_view>

#include "world/number.h"
#include "world/text.h"

namespace zelt {

inline bool IsWordChar(char c) {
  return c == '-' || c == '_' || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
inline char UpperChar(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
inline char LowerChar(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

template <std::size_t N>
void LowerCase(Text<N>& t) {
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = LowerChar(t[i]);
}
template <std::size_t N>
void UpperCase(Text<N>& t) {
  for (std::size_t i = 0; i < t.size(); ++i) t[i] = UpperChar(t[i]);
}
// A word as replies quote it: lower case, cut like every word.
inline Word Lowered(std::string_view s) {
  Word w = s;
  LowerCase(w);
  return w;
}
std::string_view TrimSpaces(std::string_view s);
// Text from outside the game (a settings file, the command line) made safe to show on a terminal:
// control characters, C1 controls and bytes that are not UTF-8 become \xNN.
std::string EscapedForTerminal(std::string_view s);
template <std::size_t N>
void TrimUpper(Text<N>& t) {
  Text<N> out = TrimSpaces(t.view());
  UpperCase(out);
  t = out;
}

// Empty when the text is not a number as the scripted actions write them.
std::optional<GameInt> TextToInteger(std::string_view s);
GameInt FirstNumber(std::string_view s);
Word FirstWord(std::string_view s);
Line RestAfterFirstWord(std::string_view s);
bool Contains(std::string_view text, std::string_view part);
// Whether "word" stands in a list framed by spaces (" A B C ").
bool InSpacedList(std::string_view list, std::string_view word);

}  // namespace zelt
