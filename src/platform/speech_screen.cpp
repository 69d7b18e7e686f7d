// Holding back the lines of block art for speech.
#include "platform/speech_screen.h"

namespace zelt {

// Bytes up to the first that is neither blank nor drawing join the held line, appended to the last
// piece when its direct flag matches.
void SpeechScreen::Put(std::string_view cp437, bool direct) {
  if (holding_) {
    std::size_t i = 0;
    for (; i < cp437.size(); ++i) {
      const auto b = static_cast<unsigned char>(cp437[i]);
      if (b != ' ' && !IsDrawingByte(b)) break;
      drawn_ = drawn_ || b != ' ';
    }
    if (i > 0) {
      if (held_.empty() || held_.back().first != direct) held_.emplace_back(direct, std::string());
      held_.back().second.append(cp437.substr(0, i));
    }
    if (i == cp437.size()) return;
    // That first other byte shows the line says something, so what was held is written first, in
    // order, before the rest.
    Release();
    cp437.remove_prefix(i);
  }
  if (direct) below_->WriteDirect(cp437);
  else below_->Write(cp437);
}

void SpeechScreen::Release() {
  for (const auto& [direct, text] : held_) {
    if (direct) below_->WriteDirect(text);
    else below_->Write(text);
  }
  held_.clear();
  holding_ = false;
}

void SpeechScreen::NewLine() {
  // Held art with a drawing byte is dropped with its line end; held blanks alone are released.
  const bool art = holding_ && drawn_;
  if (art) held_.clear();
  else Release();
  holding_ = true;
  drawn_ = false;
  if (!art) below_->NewLine();
}

void SpeechScreen::EraseLastChar() {
  if (!holding_ || held_.empty()) {
    below_->EraseLastChar();
    return;
  }
  // Dropping an emptied piece keeps every held piece non-empty for the next pop_back.
  held_.back().second.pop_back();
  if (held_.back().second.empty()) held_.pop_back();
}

void SpeechScreen::Close() {
  // Blanks still pending are written; an art line is not.
  if (!drawn_) Release();
  held_.clear();
  below_->Close();
}

}  // namespace zelt
