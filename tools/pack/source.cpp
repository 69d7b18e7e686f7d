// Typed reading of the JSON source, and the conversion of its texts to PC character set bytes.
#include "source.h"

#include <algorithm>

#include "packer.h"
#include "platform/cp437.h"

namespace zelt::pack {
namespace {

// Length of the UTF-8 sequence starting with byte b; 0 when b cannot start one.
std::size_t SequenceLength(unsigned char b) {
  // Only the lead byte is classified: 0xxxxxxx gives 1, 110xxxxx gives 2, 1110xxxx gives 3 and
  // 11110xxx gives 4. A continuation byte 10xxxxxx, or any byte from 0xF8 up, gives 0. For example
  // 0xC3 & 0xE0 is 0xC0, so 0xC3 gives 2.
  if (b < 0x80) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 0;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Edits (insert, delete, change a letter, swap two neighbours) between two words, letter case aside.
std::size_t Distance(std::string_view a, std::string_view b) {
  // d[i][j] holds the edits between the first i letters of a and the first j letters of b. Row and
  // column zero count pure insertions or deletions, so "kitchn" against "kitchen" ends at 1.
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t change = Upper(a[i - 1]) == Upper(b[j - 1]) ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      // Two neighbours in swapped order cost one edit from d[i-2][j-2] rather than two changes, so
      // "nroth" against "north" is 1.
      if (i > 1 && j > 1 && Upper(a[i - 1]) == Upper(b[j - 2]) && Upper(a[i - 2]) == Upper(b[j - 1])) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::string DidYouMean(std::string_view word, const std::vector<std::string>& candidates) {
  // One slip in four letters, at least one: "kitchn" finds "kitchen", "northward" finds nothing.
  const std::size_t allowed = std::max<std::size_t>(1, word.size() / 4);
  const std::string* best = nullptr;
  // Starting one past `allowed` admits only candidates within the limit. The strict < keeps the
  // earliest of equally near candidates.
  std::size_t bestDistance = allowed + 1;
  for (const std::string& c : candidates) {
    const std::size_t d = Distance(word, c);
    // The exact comparison respects case, so a candidate differing only in case has distance 0 and
    // is still offered: "Kitchen" suggests "kitchen".
    if (d < bestDistance && c != word) {
      best = &c;
      bestDistance = d;
    }
  }
  return best == nullptr ? "" : " (did you mean " + Quoted(*best) + "?)";
}

std::string ToGameBytes(std::string_view utf8, const std::string& where) {
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    auto b = static_cast<unsigned char>(utf8[i]);
    std::size_t len = SequenceLength(b);
    // A sequence cut short by the end of the text fails the same way as a bad lead byte.
    if (len == 0 || i + len > utf8.size()) throw PackError(where + ": the text is not valid UTF-8");
    if (len == 1) {
      out += static_cast<char>(b);
      ++i;
      continue;
    }
    std::string_view glyph = utf8.substr(i, len);
    // Prefer the upper half; the control-byte glyphs (smiley faces, arrows) come after.
    int found = -1;
    // Bytes 0 and 32..127 are never searched, so they come only from ASCII copied as it is.
    for (int c = 128; c < 256 && found < 0; ++c) {
      if (Cp437Glyph(static_cast<unsigned char>(c)) == glyph) found = c;
    }
    for (int c = 1; c < 32 && found < 0; ++c) {
      if (Cp437Glyph(static_cast<unsigned char>(c)) == glyph) found = c;
    }
    if (found < 0) throw PackError(where + ": the character " + Quoted(glyph) + " is not in the PC character set");
    out += static_cast<char>(found);
    i += len;
  }
  return out;
}

void Field::Fail(const std::string& what) const { throw PackError(path_ + ": " + what); }

Field Field::operator[](std::string_view key) const {
  // The top-level Field has an empty path, so its members are named without a leading dot.
  std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  // A missing or non-object parent yields an absent child, and typed reads of it return their
  // fallback. The parent's own type is checked only by ExpectObject or Size.
  if (value_ == nullptr || !value_->is_object()) return Field(nullptr, std::move(path), faults_);
  auto it = value_->find(key);
  return Field(it == value_->end() ? nullptr : &*it, std::move(path), faults_);
}

Field Field::At(std::size_t i) const {
  std::string path = path_ + "[" + std::to_string(i) + "]";
  // An index past the end still carries its path, e.g. "lines[3]", so a later Fail names it.
  if (value_ == nullptr || !value_->is_array() || i >= value_->size()) return Field(nullptr, std::move(path), faults_);
  return Field(&(*value_)[i], std::move(path), faults_);
}

void Field::ExpectObject(std::initializer_list<std::string_view> allowed) const {
  if (value_ == nullptr) return;
  if (!value_->is_object()) Fail("an object {...} was expected");
  // The allowed keys are copied into strings for DidYouMean. The key match itself respects case.
  const std::vector<std::string> known(allowed.begin(), allowed.end());
  for (const auto& item : value_->items()) {
    if (std::find(allowed.begin(), allowed.end(), item.key()) == allowed.end()) {
      // The path is built through operator[], so the message names the key's full place, e.g.
      // rooms[2].colour.
      const std::string fault = (*this)[item.key()].Path() + ": unknown key" + DidYouMean(item.key(), known);
      // An unknown key changes nothing read, so the reading goes on and finds the other faults.
      if (faults_ == nullptr) throw PackError(fault);
      faults_->push_back(fault);
    }
  }
}

// An absent list counts as empty, so loops over it run zero times.
std::size_t Field::Size() const {
  if (value_ == nullptr) return 0;
  if (!value_->is_array()) Fail("a list [...] was expected");
  return value_->size();
}

bool Field::Bool(bool fallback) const {
  if (value_ == nullptr) return fallback;
  if (!value_->is_boolean()) Fail("true or false was expected");
  return value_->get<bool>();
}

GameInt Field::Int(GameInt fallback) const {
  if (value_ == nullptr) return fallback;
  if (!value_->is_number_integer()) Fail("a whole number was expected");
  // Values stored unsigned are compared as uint64_t, because a huge one would wrap when read as
  // int64_t. For example 40000 fails here.
  if (value_->is_number_unsigned()) {
    if (value_->get<std::uint64_t>() > 32767) Fail("the number is beyond -32768..32767");
    return static_cast<GameInt>(value_->get<std::uint64_t>());
  }
  auto v = value_->get<std::int64_t>();
  if (v < -32768 || v > 32767) Fail("the number is beyond -32768..32767");
  return static_cast<GameInt>(v);
}

std::string Field::Str(std::size_t max, std::string_view fallback) const {
  if (value_ == nullptr) return std::string(fallback);
  if (!value_->is_string()) Fail("a text \"...\" was expected");
  const std::string& utf8 = value_->get_ref<const std::string&>();
  // A control byte may be written as its glyph; a typed line break is an author's slip.
  if (utf8.find_first_of("\r\n") != std::string::npos) Fail("a line break is not allowed here");
  std::string bytes = ToGameBytes(utf8, path_);
  // `max` counts game bytes, not UTF-8 bytes: "é" takes two bytes in the source but one here.
  if (bytes.size() > max) {
    Fail("the text is " + std::to_string(bytes.size()) + " characters long, at most " + std::to_string(max) +
         " fit");
  }
  return bytes;
}

std::string Field::WordList(std::size_t max, std::string_view fallback) const {
  // A plain string is returned unframed, as it is. A list ["take","get"] becomes " take get ", 10
  // bytes, and each word is also held to `max` alone.
  if (value_ == nullptr || value_->is_string()) return Str(max, fallback);
  std::string framed = " ";
  for (std::size_t i = 0; i < Size(); ++i) {
    std::string word = At(i).Str(max, "");
    if (word.empty() || word.find(' ') != std::string::npos) At(i).Fail("a single word was expected");
    framed += word + " ";
  }
  if (framed.size() > max) {
    Fail("the words make a text of " + std::to_string(framed.size()) + " characters, at most " +
         std::to_string(max) + " fit");
  }
  return framed;
}

std::string Field::LineOfFile(std::size_t max, std::string_view fallback) const {
  std::string bytes = Str(max, fallback);
  // The files of lines split at line feeds and drop a carriage return that ends a line.
  if (bytes.find('\n') != std::string::npos || (!bytes.empty() && bytes.back() == '\r')) {
    Fail("a line break is not allowed here");
  }
  return bytes;
}

// Unlike Str, there is no length limit and line breaks are kept.
std::string Field::AnyText() const {
  if (value_ == nullptr) return {};
  if (!value_->is_string()) Fail("a text \"...\" was expected");
  return ToGameBytes(value_->get_ref<const std::string&>(), path_);
}

std::string Field::Hex() const {
  if (value_ == nullptr) return {};
  if (!value_->is_string()) Fail("hexadecimal bytes \"...\" were expected");
  std::string out;
  int high = -1;
  for (char c : value_->get_ref<const std::string&>()) {
    // A space maps to -1 but is skipped before the check, even between the two digits of a pair:
    // "4 1" gives 0x41, and "41 42" gives "AB".
    int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (c == ' ') continue;
    if (v < 0) Fail("hexadecimal bytes \"...\" were expected");
    if (high < 0) {
      high = v;
    } else {
      out += static_cast<char>(high * 16 + v);
      high = -1;
    }
  }
  // An odd count of digits leaves one digit unpaired.
  if (high >= 0) Fail("hexadecimal bytes come in pairs of digits");
  return out;
}

std::vector<std::string> Field::Lines() const {
  std::vector<std::string> lines;
  // Each line is held to 80 game bytes, and an absent text gives no lines.
  for (std::size_t i = 0; i < Size(); ++i) lines.push_back(At(i).Str(80, ""));
  return lines;
}

}  // namespace zelt::pack
