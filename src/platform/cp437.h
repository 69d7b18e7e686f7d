// Code page 437 glyphs in UTF-8, so game bytes never reach the terminal as control codes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelt {

std::string_view Cp437Glyph(unsigned char c);
// The bytes that are the same character in the PC set and in UTF-8.
inline bool IsPrintableAscii(char c) { return c >= 32 && c < 127; }
std::string Cp437ToUtf8(std::string_view bytes);
// Hands over the UTF-8 of PC bytes piece by piece, with no copy made: runs of printable ASCII (nearly
// all of any text) as they stand, and each other byte's glyph.
template <class Put>
void ForEachUtf8Piece(std::string_view cp437, Put&& put) {
  std::size_t i = 0;
  while (i < cp437.size()) {
    std::size_t run = i;
    while (run < cp437.size() && IsPrintableAscii(cp437[run])) ++run;
    if (run > i) put(cp437.substr(i, run - i));
    if (run < cp437.size()) put(Cp437Glyph(static_cast<unsigned char>(cp437[run++])));
    i = run;
  }
}
// The code page 437 byte that shows the given character; -1 when no byte does. Characters below
// 128 are their own byte, control characters included.
int Cp437ByteOf(char32_t character);

// The length of the valid UTF-8 sequence at s[i] (1 for ASCII), with its character; 0 when the
// bytes there are not valid UTF-8 (overlong forms, surrogates and values past U+10FFFF included).
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i, char32_t& character);

// Turns the bytes typed on a terminal into characters. UTF-8 is decoded; a byte that cannot be
// part of valid UTF-8 (a Latin-1 terminal's letter, a Meta key, half a paste) is taken as the
// Latin-1 character of its code, so no byte sequence can hold back the keys after it.
class TypedBytesDecoder {
 public:
  // Appends the characters the byte completes (none while a sequence is unfinished).
  void Feed(unsigned char byte, std::u32string& out);
  // The input paused: an unfinished sequence is taken byte by byte as Latin-1.
  void Finish(std::u32string& out);
  bool Pending() const { return count_ > 0; }

 private:
  void Start(unsigned char byte, std::u32string& out);
  unsigned char bytes_[4] = {};
  int count_ = 0;
  int missing_ = 0;
  char32_t value_ = 0;
  unsigned char low_ = 0x80, high_ = 0xBF;  // the range the next byte must fall in
};

}  // namespace zelt
