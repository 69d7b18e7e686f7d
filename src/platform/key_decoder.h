// Typed bytes decoded into the keys of the PC keyboard: UTF-8 and terminal escape sequences.
#pragma once

#include <string>
#include <vector>

#include "platform/cp437.h"

namespace zelt {

// A character of the PC character set (code page 437), or an extended key by its PC scan code.
struct DecodedKey {
  bool extended = false;
  int code = 0;
  friend bool operator==(const DecodedKey&, const DecodedKey&) = default;
};

// Decodes bytes one at a time. UTF-8 becomes PC characters, and a character the PC set lacks is
// dropped. A byte that is not part of valid UTF-8 is read as Latin-1 (as from a Latin-1 terminal
// or a Meta key) and dropped when the PC set lacks that character too, so no byte can hold the
// input up. With escape sequences on (bytes from a terminal), the function, cursor and keypad keys
// of xterm, vt100/vt220, rxvt and the Linux console become extended keys, the Esc key on its own
// becomes the extended key of its scan code, and any other sequence introduced by ESC [ or ESC O
// is dropped whole.
class KeyDecoder {
 public:
  explicit KeyDecoder(bool escapeSequences) : escapes_(escapeSequences) {}

  // Takes one byte; appends the keys it completes.
  void Push(unsigned char byte, std::vector<DecodedKey>& keys);
  // The rest of a pending character or sequence did not come (in time, or at all): a lone ESC is
  // the Esc key, an unfinished sequence is dropped, an unfinished UTF-8 character is taken byte by
  // byte as Latin-1.
  void Settle(std::vector<DecodedKey>& keys);
  // Whether bytes are held back waiting for the rest of a character or a sequence.
  bool Pending() const { return mode_ != Mode::Text || text_.Pending(); }

 private:
  enum class Mode { Text, Escape, Csi, LinuxFunction, Ss3 };

  void PushText(unsigned char byte, std::vector<DecodedKey>& keys);
  void EndSequence(int scanCode, std::vector<DecodedKey>& keys);

  bool escapes_;
  Mode mode_ = Mode::Text;
  std::string params_;   // parameter and intermediate bytes of the sequence so far
  bool overlong_ = false;  // more parameter bytes than any key sends
  TypedBytesDecoder text_;
};

}  // namespace zelt
