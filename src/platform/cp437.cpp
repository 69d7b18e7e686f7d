// Code page 437 glyph table.
#include "platform/cp437.h"

#include <array>

namespace zelt {
namespace {
// Indexed by byte value, each entry is that byte's glyph in UTF-8, one to three bytes long, which
// DecodeGlyph relies on. Entries 32 to 126 are the printable ASCII characters as they stand, so
// ForEachUtf8Piece can pass runs of them through without a lookup.
const std::array<std::string_view, 256> kGlyphs = {
    "\x20",
    "\xe2\x98\xba",
    "\xe2\x98\xbb",
    "\xe2\x99\xa5",
    "\xe2\x99\xa6",
    "\xe2\x99\xa3",
    "\xe2\x99\xa0",
    "\xe2\x80\xa2",
    "\xe2\x97\x98",
    "\xe2\x97\x8b",
    "\xe2\x97\x99",
    "\xe2\x99\x82",
    "\xe2\x99\x80",
    "\xe2\x99\xaa",
    "\xe2\x99\xab",
    "\xe2\x98\xbc",
    "\xe2\x96\xba",
    "\xe2\x97\x84",
    "\xe2\x86\x95",
    "\xe2\x80\xbc",
    "\xc2\xb6",
    "\xc2\xa7",
    "\xe2\x96\xac",
    "\xe2\x86\xa8",
    "\xe2\x86\x91",
    "\xe2\x86\x93",
    "\xe2\x86\x92",
    "\xe2\x86\x90",
    "\xe2\x88\x9f",
    "\xe2\x86\x94",
    "\xe2\x96\xb2",
    "\xe2\x96\xbc",
    " ",
    "!",
    "\x22",
    "#",
    "$",
    "%",
    "&",
    "'",
    "(",
    ")",
    "*",
    "+",
    ",",
    "-",
    ".",
    "/",
    "0",
    "1",
    "2",
    "3",
    "4",
    "5",
    "6",
    "7",
    "8",
    "9",
    ":",
    ";",
    "<",
    "=",
    ">",
    "?",
    "@",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "[",
    "\x5c",
    "]",
    "^",
    "_",
    "`",
    "a",
    "b",
    "c",
    "d",
    "e",
    "f",
    "g",
    "h",
    "i",
    "j",
    "k",
    "l",
    "m",
    "n",
    "o",
    "p",
    "q",
    "r",
    "s",
    "t",
    "u",
    "v",
    "w",
    "x",
    "y",
    "z",
    "{",
    "|",
    "}",
    "~",
    "\xe2\x8c\x82",
    "\xc3\x87",
    "\xc3\xbc",
    "\xc3\xa9",
    "\xc3\xa2",
    "\xc3\xa4",
    "\xc3\xa0",
    "\xc3\xa5",
    "\xc3\xa7",
    "\xc3\xaa",
    "\xc3\xab",
    "\xc3\xa8",
    "\xc3\xaf",
    "\xc3\xae",
    "\xc3\xac",
    "\xc3\x84",
    "\xc3\x85",
    "\xc3\x89",
    "\xc3\xa6",
    "\xc3\x86",
    "\xc3\xb4",
    "\xc3\xb6",
    "\xc3\xb2",
    "\xc3\xbb",
    "\xc3\xb9",
    "\xc3\xbf",
    "\xc3\x96",
    "\xc3\x9c",
    "\xc2\xa2",
    "\xc2\xa3",
    "\xc2\xa5",
    "\xe2\x82\xa7",
    "\xc6\x92",
    "\xc3\xa1",
    "\xc3\xad",
    "\xc3\xb3",
    "\xc3\xba",
    "\xc3\xb1",
    "\xc3\x91",
    "\xc2\xaa",
    "\xc2\xba",
    "\xc2\xbf",
    "\xe2\x8c\x90",
    "\xc2\xac",
    "\xc2\xbd",
    "\xc2\xbc",
    "\xc2\xa1",
    "\xc2\xab",
    "\xc2\xbb",
    "\xe2\x96\x91",
    "\xe2\x96\x92",
    "\xe2\x96\x93",
    "\xe2\x94\x82",
    "\xe2\x94\xa4",
    "\xe2\x95\xa1",
    "\xe2\x95\xa2",
    "\xe2\x95\x96",
    "\xe2\x95\x95",
    "\xe2\x95\xa3",
    "\xe2\x95\x91",
    "\xe2\x95\x97",
    "\xe2\x95\x9d",
    "\xe2\x95\x9c",
    "\xe2\x95\x9b",
    "\xe2\x94\x90",
    "\xe2\x94\x94",
    "\xe2\x94\xb4",
    "\xe2\x94\xac",
    "\xe2\x94\x9c",
    "\xe2\x94\x80",
    "\xe2\x94\xbc",
    "\xe2\x95\x9e",
    "\xe2\x95\x9f",
    "\xe2\x95\x9a",
    "\xe2\x95\x94",
    "\xe2\x95\xa9",
    "\xe2\x95\xa6",
    "\xe2\x95\xa0",
    "\xe2\x95\x90",
    "\xe2\x95\xac",
    "\xe2\x95\xa7",
    "\xe2\x95\xa8",
    "\xe2\x95\xa4",
    "\xe2\x95\xa5",
    "\xe2\x95\x99",
    "\xe2\x95\x98",
    "\xe2\x95\x92",
    "\xe2\x95\x93",
    "\xe2\x95\xab",
    "\xe2\x95\xaa",
    "\xe2\x94\x98",
    "\xe2\x94\x8c",
    "\xe2\x96\x88",
    "\xe2\x96\x84",
    "\xe2\x96\x8c",
    "\xe2\x96\x90",
    "\xe2\x96\x80",
    "\xce\xb1",
    "\xc3\x9f",
    "\xce\x93",
    "\xcf\x80",
    "\xce\xa3",
    "\xcf\x83",
    "\xc2\xb5",
    "\xcf\x84",
    "\xce\xa6",
    "\xce\x98",
    "\xce\xa9",
    "\xce\xb4",
    "\xe2\x88\x9e",
    "\xcf\x86",
    "\xce\xb5",
    "\xe2\x88\xa9",
    "\xe2\x89\xa1",
    "\xc2\xb1",
    "\xe2\x89\xa5",
    "\xe2\x89\xa4",
    "\xe2\x8c\xa0",
    "\xe2\x8c\xa1",
    "\xc3\xb7",
    "\xe2\x89\x88",
    "\xc2\xb0",
    "\xe2\x88\x99",
    "\xc2\xb7",
    "\xe2\x88\x9a",
    "\xe2\x81\xbf",
    "\xc2\xb2",
    "\xe2\x96\xa0",
    "\xc2\xa0"};
// Chooses the decoding by the entry's length alone and never checks continuation bytes, so it
// holds only for well-formed entries of at most three bytes, as in kGlyphs.
char32_t DecodeGlyph(std::string_view s) {
  auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
  if (s.size() == 1) return b(0);
  if (s.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
}

}  // namespace

// Above 0x7F this is a linear search that decodes up to 128 entries per call, and the lowest
// matching byte wins. Only bytes 0x80 to 0xFF are searched, so a character whose glyph sits only
// at bytes 1 to 31 gives -1.
int Cp437ByteOf(char32_t character) {
  if (character < 0x80) return static_cast<int>(character);
  for (int b = 0x80; b <= 0xFF; ++b)
    if (DecodeGlyph(kGlyphs[static_cast<std::size_t>(b)]) == character) return b;
  return -1;
}

// The first byte of a sequence goes to Start. A later byte that falls outside the allowed range
// first releases the pending bytes as Latin-1 and then starts afresh itself, so no byte is lost. A
// character is appended only when missing_ reaches zero.
void TypedBytesDecoder::Feed(unsigned char byte, std::u32string& out) {
  if (count_ == 0) {
    Start(byte, out);
    return;
  }
  if (byte < low_ || byte > high_) {
    Finish(out);
    Start(byte, out);
    return;
  }
  bytes_[count_++] = byte;
  value_ = (value_ << 6) | (byte & 0x3F);
  // The narrowed bounds set by Start apply to the second byte only; the third and fourth need just
  // a plain continuation byte.
  low_ = 0x80;
  high_ = 0xBF;
  if (--missing_ == 0) {
    out += value_;
    count_ = 0;
  }
}

// Each held byte becomes the character of its own code. Resetting count_ and missing_ makes the
// next Feed start a new sequence, and a call with nothing pending appends nothing.
void TypedBytesDecoder::Finish(std::u32string& out) {
  for (int i = 0; i < count_; ++i) out += static_cast<char32_t>(bytes_[i]);
  count_ = 0;
  missing_ = 0;
}

void TypedBytesDecoder::Start(unsigned char byte, std::u32string& out) {
  // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
  low_ = 0x80;
  high_ = 0xBF;
  // The lead bytes 0xC0, 0xC1 and 0xF5 to 0xFF, and any stray continuation byte, fall to the last
  // branch. For example, 0xE0 followed by 0x9F fails the 0xA0 lower bound, so Feed emits U+00E0
  // and then starts 0x9F as U+009F.
  if (byte >= 0xC2 && byte <= 0xDF) {
    missing_ = 1;
    value_ = byte & 0x1F;
  } else if (byte >= 0xE0 && byte <= 0xEF) {
    missing_ = 2;
    value_ = byte & 0x0F;
    if (byte == 0xE0) low_ = 0xA0;
    if (byte == 0xED) high_ = 0x9F;
  } else if (byte >= 0xF0 && byte <= 0xF4) {
    missing_ = 3;
    value_ = byte & 0x07;
    if (byte == 0xF0) low_ = 0x90;
    if (byte == 0xF4) high_ = 0x8F;
  } else {
    out += static_cast<char32_t>(byte);  // ASCII, or a byte that starts nothing: Latin-1
    return;
  }
  // The raw bytes are kept so that Finish can replay an unfinished sequence one byte at a time.
  bytes_[0] = byte;
  count_ = 1;
}

// Uses the same range rules as TypedBytesDecoder::Start, but on a whole string, where a sequence
// cut short by the end of s is invalid rather than pending. The caller must keep i below s.size().
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i, char32_t& character) {
  const auto b = static_cast<unsigned char>(s[i]);
  if (b < 0x80) {
    character = b;
    return 1;
  }
  std::size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;
  if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    if (b == 0xE0) low = 0xA0;
    if (b == 0xED) high = 0x9F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    if (b == 0xF0) low = 0x90;
    if (b == 0xF4) high = 0x8F;
  }
  if (n == 0 || i + n > s.size()) return 0;
  // Shifting 0x7F right by n leaves the lead byte's payload bits: 0x1F for two bytes, 0x0F for
  // three and 0x07 for four.
  char32_t value = b & (0x7F >> n);
  for (std::size_t k = 1; k < n; ++k) {
    const auto c = static_cast<unsigned char>(s[i + k]);
    // For example, 0xE0 0x80 0x80 is rejected at k == 1 because 0x80 is below the low bound of
    // 0xA0, which excludes that overlong form.
    if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF)) return 0;
    value = (value << 6) | (c & 0x3F);
  }
  character = value;
  return n;
}

// Any unsigned char is below 256, so the index is always within the table.
std::string_view Cp437Glyph(unsigned char c) { return kGlyphs[c]; }

// The reserved size is a lower bound, because each byte outside printable ASCII grows to a glyph
// of two or three bytes.
std::string Cp437ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  ForEachUtf8Piece(bytes, [&](std::string_view piece) { out += piece; });
  return out;
}

}  // namespace zelt
