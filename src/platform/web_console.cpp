// The browser front end's screen and keys; the page only draws what this keeps.
#include "platform/web_console.h"

#include <algorithm>

#include "platform/cp437.h"
#include "platform/plain.h"

namespace zelt {

WebScreen::WebScreen(std::unique_ptr<WebHost> host, bool forceMono) : host_(std::move(host)), mono_(forceMono) {
  // Until the title chooses colours, text is yellow on black (white on a monochrome display).
  Choose(ColourSet::Highlight);
  ClearRows(0);
}

void WebScreen::Choose(ColourSet set) {
  set_ = set;
  const Colours& c = mono_ ? kMonochromeColours : colours_;
  int fg = set == ColourSet::Status ? c.StatusText : set == ColourSet::Highlight ? c.Highlight : c.Text;
  int bg = set == ColourSet::Status ? c.StatusBackground : c.Background;
  fg = std::clamp(fg, 0, 15);
  bg = std::clamp(bg, 0, 7);
  attr_ = static_cast<std::uint16_t>((fg << 8) | (bg << 12));
}

void WebScreen::UseColours(ColourSet set) { Choose(set); }

void WebScreen::SetColours(const Colours& c) { colours_ = keptColours_ ? *keptColours_ : c; }

void WebScreen::Blank(int y) {
  std::fill_n(cells_.begin() + y * kWidth, kWidth, static_cast<std::uint16_t>(attr_ | ' '));
  changed_ |= 1u << y;
}

void WebScreen::ScrollUp() {
  // The status line stays; the text window moves up a line and its bottom line is blanked in the
  // colours in use, as the PC screen did.
  std::copy(cells_.begin() + (Top() + 1) * kWidth, cells_.end(), cells_.begin() + Top() * kWidth);
  Blank(kHeight - 1);
  for (int y = Top(); y < kHeight; ++y) changed_ |= 1u << y;
}

void WebScreen::Put(unsigned char c) {
  cells_[static_cast<std::size_t>(y_ * kWidth + x_)] = static_cast<std::uint16_t>(attr_ | c);
  changed_ |= 1u << y_;
  if (++x_ == kWidth) {
    // A line that reaches column 80 goes on at the start of the next one.
    x_ = 0;
    if (++y_ == kHeight) {
      ScrollUp();
      y_ = kHeight - 1;
    }
  }
}

void WebScreen::Write(std::string_view cp437) {
  for (char c : cp437) Put(static_cast<unsigned char>(c));
  text_ += Cp437ToUtf8(cp437);
}

void WebScreen::NewLine() {
  x_ = 0;
  if (y_ >= kHeight - 1) {
    ScrollUp();
    y_ = kHeight - 1;
  } else {
    ++y_;
  }
  text_ += '\n';
}

void WebScreen::EraseLastChar() {
  if (x_ > 0) {
    --x_;
  } else if (y_ > Top()) {
    // Back over a line that the typing wrapped from.
    --y_;
    x_ = kWidth - 1;
  } else {
    return;
  }
  cells_[static_cast<std::size_t>(y_ * kWidth + x_)] = static_cast<std::uint16_t>(attr_ | ' ');
  changed_ |= 1u << y_;
  text_ += '\b';
}

void WebScreen::PutAt(int y, int x, std::string_view cp437) {
  for (std::size_t i = 0; i < cp437.size() && x + static_cast<int>(i) < kWidth; ++i)
    cells_[static_cast<std::size_t>(y * kWidth + x) + i] =
        static_cast<std::uint16_t>(attr_ | static_cast<unsigned char>(cp437[i]));
  changed_ |= 1u << y;
}

void WebScreen::DrawStatusLine(std::string_view roomName, int score, int turns) {
  static constexpr std::string_view kTemplate =
      "                                                  SCORE:         MOVE:          ";
  const ColourSet previous = set_;
  Choose(ColourSet::Status);
  PutAt(0, 0, kTemplate);
  PutAt(0, 1, roomName);
  PutAt(0, 57, std::to_string(score));
  PutAt(0, 71, std::to_string(turns));
  // The text window now starts on row 2; text that was on row 1 is under the status line.
  statusShown_ = true;
  Choose(previous);
  y_ = std::max(y_, Top());
}

void WebScreen::ClearRows(int from) {
  for (int y = from; y < kHeight; ++y) Blank(y);
  x_ = 0;
  y_ = from;
}

void WebScreen::ClearTextWindow() { ClearRows(Top()); }

void WebScreen::ClearScreen() { ClearRows(Top()); }

void WebScreen::ClearWholeScreen() { ClearRows(0); }

void WebScreen::SetCursor(CursorShape shape) { cursor_ = shape; }

void WebScreen::Flush() {
  host_->Show(cells_.data(), changed_, x_, y_, cursor_);
  changed_ = 0;
  if (!text_.empty()) {
    host_->Text(text_);
    text_.clear();
  }
}

bool WebScreen::ShowScrollback() {
  Flush();
  return host_->ReadBack();
}

void WebScreen::AtTurnStart(const std::function<std::string()>& saveText) {
  keptColours_.reset();
  if (!host_->KeepsProgress()) return;
  // The page keeps the screen it was last given with the save: it must be this one.
  Flush();
  host_->Progress(saveText(), colours_);
}

std::string WebScreen::ResumeFrom() {
  std::string path = host_->ResumePath();
  if (path.empty()) return path;
  std::array<std::uint16_t, kWidth * kHeight> cells{};
  int x = 0, y = 0;
  if (host_->ResumeScreen(cells.data(), x, y) && x >= 0 && x < kWidth && y >= 1 && y < kHeight) {
    cells_ = cells;
    x_ = x;
    y_ = y;
    changed_ = (1u << kHeight) - 1;
  }
  Colours kept;
  const auto fits = [](int value, int count) { return value >= 0 && value < count; };
  if (host_->ResumeColours(kept) && fits(kept.Text, 16) && fits(kept.Highlight, 16) && fits(kept.Background, 8) &&
      fits(kept.StatusText, 16) && fits(kept.StatusBackground, 8))
    keptColours_ = kept;
  // A game at its prompt always has its status line.
  statusShown_ = true;
  y_ = std::max(y_, Top());
  return path;
}

int WebKeyboard::NextKey() {
  screen_.Flush();
  return host_.NextKey();
}

int WebKeyboard::ReadKey() {
  if (pendingScanCode_ >= 0) {
    int scan = pendingScanCode_;
    pendingScanCode_ = -1;
    return scan;
  }
  int key = NextKey();
  if (key >= 256) {
    pendingScanCode_ = key - 256;
    return kKeyEsc;
  }
  return key;
}

std::string WebKeyboard::ReadPlainLine() {
  // Line input of the machine: extended keys and Esc do nothing, and the line is kept short.
  std::string line;
  for (;;) {
    int key = NextKey();
    if (key >= 256 || key == kKeyEsc) continue;
    if (key == kKeyEnter) break;
    if (key == kKeyBackspace) {
      if (!line.empty()) {
        line.pop_back();
        screen_.EraseLastChar();
      }
      continue;
    }
    if (line.size() >= kPlainLineLongest) continue;
    line += static_cast<char>(key);
    screen_.Write(line.substr(line.size() - 1));
  }
  screen_.NewLine();
  screen_.Flush();
  return line;
}

void WebKeyboard::Wait(int milliseconds) {
  if (!host_.Attended() || milliseconds <= 0) return;
  screen_.Flush();
  host_.Wait(milliseconds);
}

}  // namespace zelt
