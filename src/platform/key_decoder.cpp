// Typed bytes to PC keys: a UTF-8 decoder that never stalls, and the terminals' key sequences.
#include "platform/key_decoder.h"

#include <array>
#include <string_view>

#include "platform/cp437.h"

namespace zelt {
namespace {

constexpr unsigned char kEsc = 27;
// Longer than any key's sequence; a longer one is still read to its end, then dropped.
constexpr std::size_t kLongestParameters = 16;

// The glyph table is well-formed UTF-8, one character per entry.
char32_t DecodeGlyph(std::string_view s) {
  auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
  if (s.size() == 1) return b(0);
  if (s.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
}

// Scan codes of the sequences ESC [ <number> ~.
int TildeKey(std::string_view number) {
  struct Entry {
    std::string_view number;
    int scanCode;
  };
  static constexpr Entry kKeys[] = {
      {"1", 71},  {"2", 82},  {"3", 83},  {"4", 79},  {"5", 73},  {"6", 81},  {"7", 71},  {"8", 79},
      {"11", 59}, {"12", 60}, {"13", 61}, {"14", 62}, {"15", 63}, {"17", 64}, {"18", 65}, {"19", 66},
      {"20", 67}, {"21", 68}, {"23", 133}, {"24", 134},
  };
  for (const Entry& e : kKeys)
    if (e.number == number) return e.scanCode;
  return -1;
}

// Scan codes of the keys sent as ESC [ <letter> or ESC O <letter>.
int LetterKey(unsigned char letter, bool ss3) {
  switch (letter) {
    case 'A': return 72;
    case 'B': return 80;
    case 'C': return 77;
    case 'D': return 75;
    case 'H': return 71;
    case 'F': return 79;
    case 'E': return 76;  // keypad 5
    case 'G': return ss3 ? -1 : 76;
    case 'P': return ss3 ? 59 : -1;
    case 'Q': return ss3 ? 60 : -1;
    case 'R': return ss3 ? 61 : -1;
    case 'S': return ss3 ? 62 : -1;
    default: return -1;
  }
}

bool IsContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The second byte of a UTF-8 sequence is narrower after some leads: no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool SecondByteFits(unsigned char lead, unsigned char b) {
  switch (lead) {
    case 0xE0: return b >= 0xA0 && b <= 0xBF;
    case 0xED: return b >= 0x80 && b <= 0x9F;
    case 0xF0: return b >= 0x90 && b <= 0xBF;
    case 0xF4: return b >= 0x80 && b <= 0x8F;
    default: return IsContinuation(b);
  }
}

void Emit(int cp437, std::vector<DecodedKey>& keys) {
  if (cp437 >= 0) keys.push_back({false, cp437});
}

// A byte that is not UTF-8, read as Latin-1.
void EmitLatin1(unsigned char b, std::vector<DecodedKey>& keys) { Emit(Cp437FromCodePoint(b), keys); }

}  // namespace

int Cp437FromCodePoint(char32_t c) {
  if (c < 0x80) return static_cast<int>(c);
  static const std::array<char32_t, 128> kUpperHalf = [] {
    std::array<char32_t, 128> t{};
    for (int b = 0x80; b <= 0xFF; ++b) t[static_cast<std::size_t>(b - 0x80)] = DecodeGlyph(Cp437Glyph(static_cast<unsigned char>(b)));
    return t;
  }();
  for (std::size_t i = 0; i < kUpperHalf.size(); ++i)
    if (kUpperHalf[i] == c) return static_cast<int>(0x80 + i);
  return -1;
}

void KeyDecoder::Push(unsigned char b, std::vector<DecodedKey>& keys) {
  switch (mode_) {
    case Mode::Text:
      PushText(b, keys);
      return;
    case Mode::Escape:
      if (b == '[' || b == 'O') {
        mode_ = b == '[' ? Mode::Csi : Mode::Ss3;
        params_.clear();
        overlong_ = false;
        return;
      }
      // ESC and a key that starts no sequence: the Esc key, then that key.
      keys.push_back({false, kEsc});
      mode_ = Mode::Text;
      PushText(b, keys);
      return;
    case Mode::LinuxFunction:
      // The Linux console's F1 to F5: ESC [ [ A to ESC [ [ E.
      EndSequence(b >= 'A' && b <= 'E' ? 59 + (b - 'A') : -1, keys);
      return;
    case Mode::Csi:
    case Mode::Ss3:
      if (mode_ == Mode::Csi && b == '[' && params_.empty()) {
        mode_ = Mode::LinuxFunction;
        return;
      }
      if (b >= 0x20 && b <= 0x3F) {
        if (params_.size() < kLongestParameters) params_ += static_cast<char>(b);
        else overlong_ = true;
        return;
      }
      if (b >= 0x40 && b <= 0x7E) {
        int scan = -1;
        if (!overlong_) {
          if (params_.empty()) scan = LetterKey(b, mode_ == Mode::Ss3);
          else if (mode_ == Mode::Csi && b == '~') scan = TildeKey(params_);
        }
        EndSequence(scan, keys);
        return;
      }
      // A control character or a non-ASCII byte cannot be inside a sequence: the sequence so far is
      // dropped and the byte is read as typed.
      EndSequence(-1, keys);
      PushText(b, keys);
      return;
  }
}

void KeyDecoder::EndSequence(int scanCode, std::vector<DecodedKey>& keys) {
  if (scanCode >= 0) keys.push_back({true, scanCode});
  mode_ = Mode::Text;
  params_.clear();
  overlong_ = false;
}

void KeyDecoder::PushText(unsigned char b, std::vector<DecodedKey>& keys) {
  if (utfHave_ > 0) {
    bool fits = utfHave_ == 1 ? SecondByteFits(utf_[0], b) : IsContinuation(b);
    if (fits) {
      utf_[utfHave_++] = b;
      if (utfHave_ < utfNeed_) return;
      char32_t c = utf_[0] & (0x7F >> utfNeed_);
      for (int i = 1; i < utfNeed_; ++i) c = (c << 6) | (utf_[i] & 0x3F);
      utfHave_ = 0;
      Emit(Cp437FromCodePoint(c), keys);
      return;
    }
    SettleUtf8(keys);
  }
  if (b == kEsc && escapes_) {
    mode_ = Mode::Escape;
    return;
  }
  if (b < 0x80) {
    keys.push_back({false, b});
  } else if (b >= 0xC2 && b <= 0xF4) {
    utf_[0] = b;
    utfHave_ = 1;
    utfNeed_ = b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
  } else {
    EmitLatin1(b, keys);
  }
}

void KeyDecoder::SettleUtf8(std::vector<DecodedKey>& keys) {
  for (int i = 0; i < utfHave_; ++i) EmitLatin1(utf_[i], keys);
  utfHave_ = 0;
}

void KeyDecoder::Settle(std::vector<DecodedKey>& keys) {
  if (mode_ == Mode::Escape) keys.push_back({false, kEsc});
  if (mode_ != Mode::Text) EndSequence(-1, keys);
  SettleUtf8(keys);
}

}  // namespace zelt
