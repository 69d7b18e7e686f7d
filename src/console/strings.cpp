// String helpers with the cutting and wrapping rules of game texts.
#include "console/strings.h"

#include "platform/cp437.h"

namespace zelt {

// Only the space character is trimmed, not tabs. The result is a view into the caller's text, so
// that text must outlive it; an all-space input gives an empty view.
std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Each valid UTF-8 sequence that is not a control is copied whole. Anything else is escaped one
// byte at a time in lower-case hex, so ESC (27) becomes \x1b.
std::string EscapedForTerminal(std::string_view s) {
  static const char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < s.size();) {
    char32_t c = 0;
    const std::size_t n = Utf8SequenceAt(s, i, c);
    // U+0080 to U+009F are the C1 controls, which some terminals obey.
    if (n == 0 || c < 32 || (c >= 127 && c < 0xA0)) {
      // Only the byte at i is escaped and the scan moves on by one, so a rejected multi-byte
      // sequence is examined again from its second byte.
      const auto b = static_cast<unsigned char>(s[i]);
      out += "\\x";
      out += kHex[b >> 4];
      out += kHex[b & 15];
      ++i;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  return out;
}

// The accepted form is leading spaces, an optional sign, an optional '$' for hexadecimal, then
// digits up to the end. Trailing spaces or a sign with no digits fail; for example "-$1F" gives 31
// negated and then passed through Wrap16.
std::optional<GameInt> TextToInteger(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  bool hex = false;
  if (i < s.size() && s[i] == '$') {
    hex = true;
    ++i;
  }
  if (i >= s.size()) return std::nullopt;
  unsigned long long value = 0;
  for (; i < s.size(); ++i) {
    char c = s[i];
    int digit;
    if (c >= '0' && c <= '9') digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else return std::nullopt;
    value = value * (hex ? 16 : 10) + static_cast<unsigned>(digit);
    // Beyond this the conversion overflows; runs of that length fail.
    if (value >= 1000000000ULL) return std::nullopt;
  }
  long long v = static_cast<long long>(value);
  return Wrap16(negative ? -v : v);
}

// The scan skips to the first digit and ignores any sign, so "-5" gives 5 and "TAKE 12 COINS"
// gives 12. No digits gives 0, and so does a ten-digit run, because TextToInteger rejects it.
GameInt FirstNumber(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && !(s[i] >= '0' && s[i] <= '9')) ++i;
  std::size_t j = i;
  while (j < s.size() && s[j] >= '0' && s[j] <= '9' && j - i < 10) ++j;
  if (j == i) return 0;
  return TextToInteger(s.substr(i, j - i)).value_or(0);
}

Word FirstWord(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && !IsWordChar(s[i])) ++i;
  std::size_t j = i;
  while (j < s.size() && IsWordChar(s[j])) ++j;
  return Word(s.substr(i, j - i));
}

// Because the word is the first run of word characters, find() lands on it. The rest always ends
// in an added space: "GET LAMP" gives " LAMP ", and text with no word gives " ".
Line RestAfterFirstWord(std::string_view s) {
  Word w = FirstWord(s);
  if (w.empty()) return Line(" ");
  std::size_t p = s.find(w.view());
  Line out(p == std::string_view::npos ? std::string_view() : s.substr(p + w.size()));
  out += ' ';
  return out;
}

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// A match needs a space on both sides, so the list must be framed by spaces: in " A B C ", "B" is
// found at 3. Searching again from p + 1 skips a hit inside a longer entry such as "AB".
bool InSpacedList(std::string_view list, std::string_view word) {
  if (word.empty()) return false;
  for (std::size_t p = list.find(word); p != std::string_view::npos; p = list.find(word, p + 1)) {
    if (p > 0 && list[p - 1] == ' ' && p + word.size() < list.size() && list[p + word.size()] == ' ') return true;
  }
  return false;
}

}  // namespace zelt
