// Typed bytes to PC keys: UTF-8 through the shared decoder, and the terminals' key sequences.
#include "platform/key_decoder.h"

#include <string>
#include <string_view>

#include "platform/cp437.h"
#include "platform/keyboard.h"

namespace zelt {
namespace {

constexpr unsigned char kEsc = 27;
// Longer than any key's sequence; a longer one is still read to its end, then dropped.
constexpr std::size_t kLongestParameters = 16;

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

// Characters the PC set lacks are left out.
void Emit(const std::u32string& characters, std::vector<DecodedKey>& keys) {
  for (char32_t c : characters)
    if (int b = Cp437ByteOf(c); b >= 0) keys.push_back({false, b});
}

}  // namespace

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
      keys.push_back({true, kScanEsc});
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
  std::u32string characters;
  if (b == kEsc && escapes_) {
    // ESC is no part of UTF-8: a character left unfinished before it is settled first.
    text_.Finish(characters);
    mode_ = Mode::Escape;
  } else {
    text_.Feed(b, characters);
  }
  Emit(characters, keys);
}

void KeyDecoder::Settle(std::vector<DecodedKey>& keys) {
  if (mode_ == Mode::Escape) keys.push_back({true, kScanEsc});
  if (mode_ != Mode::Text) EndSequence(-1, keys);
  std::u32string characters;
  text_.Finish(characters);
  Emit(characters, keys);
}

}  // namespace zelt
