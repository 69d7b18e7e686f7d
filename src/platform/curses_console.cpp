// The full-screen back end: status line, scrolling text window, colour sets, cursor and keys.
#define NCURSES_WIDECHAR 1
#include "platform/curses_console.h"

#include <curses.h>
#include <langinfo.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/cp437.h"
#include "platform/plain.h"

namespace zelt {
namespace {

constexpr int kWidth = 80;
constexpr int kHeight = 25;

char32_t DecodeUtf8(std::string_view s) {
  auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
  if (s.empty()) return U' ';
  if (b(0) < 0x80) return b(0);
  if (s.size() >= 2 && b(0) < 0xE0) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  if (s.size() >= 3 && b(0) < 0xF0) return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
  if (s.size() >= 4) return ((b(0) & 0x07) << 18) | ((b(1) & 0x3F) << 12) | ((b(2) & 0x3F) << 6) | (b(3) & 0x3F);
  return U'?';
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// PC colour numbers to the terminal's: the PC counts blue, green, red; the terminal red, green, blue.
constexpr std::array<short, 8> kTerminalColour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN, COLOR_CYAN,
                                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

int ScanCodeOfKey(int key) {
  if (key >= KEY_F(1) && key <= KEY_F(10)) return 59 + (key - KEY_F(1));
  switch (key) {
    case KEY_F(11): return 133;
    case KEY_F(12): return 134;
    case KEY_HOME: case KEY_A1: case KEY_FIND: return 71;
    case KEY_UP: return 72;
    case KEY_PPAGE: case KEY_A3: return 73;
    case KEY_LEFT: return 75;
    case KEY_B2: return 76;
    case KEY_RIGHT: return 77;
    case KEY_END: case KEY_C1: case KEY_SELECT: return 79;
    case KEY_DOWN: return 80;
    case KEY_NPAGE: case KEY_C3: return 81;
    case KEY_IC: return 82;
    case KEY_DC: return 83;
    default: return -1;
  }
}

}  // namespace

int Cp437ByteOf(char32_t character) {
  if (character < 0x80) return static_cast<int>(character);
  for (int b = 0x80; b <= 0xFF; ++b)
    if (DecodeUtf8(Cp437Glyph(static_cast<unsigned char>(b))) == character) return b;
  return -1;
}

struct CursesScreen::State {
  SCREEN* terminal = nullptr;
  WINDOW* win = nullptr;
  int rows = kHeight;
  int cols = kWidth;
  bool statusShown = false;
  bool mono = false;
  bool closed = false;
  bool brightColours = false;  // sixteen foregrounds; otherwise light colours are bold dark ones
  Colours colours = kDefaultColours;
  ColourSet set = ColourSet::Normal;
  attr_t attr = A_NORMAL;
  short pair = 0;
  std::array<short, 16 * 8> pairs{};  // pair number of each foreground and background, 0 when none yet
  short nextPair = 1;

  int Top() const { return statusShown ? 1 : 0; }
  int Bottom() const { return rows - 1; }

  short PairFor(int fg, int bg) {
    short& p = pairs[static_cast<std::size_t>(fg * 8 + bg)];
    if (p == 0) {
      // Text already on the screen keeps its colours, so each combination keeps its own pair.
      p = nextPair < COLOR_PAIRS ? nextPair++ : static_cast<short>(COLOR_PAIRS - 1);
      short f = kTerminalColour[static_cast<std::size_t>(fg % 8)];
      if (fg >= 8 && brightColours) f = static_cast<short>(f + 8);
      init_pair(p, f, kTerminalColour[static_cast<std::size_t>(bg % 8)]);
    }
    return p;
  }

  void Choose(ColourSet s) {
    set = s;
    if (mono) {
      pair = 0;
      attr = s == ColourSet::Status ? A_REVERSE : s == ColourSet::Highlight ? A_BOLD : A_NORMAL;
    } else {
      int fg = s == ColourSet::Status ? colours.StatusText : s == ColourSet::Highlight ? colours.Highlight : colours.Text;
      int bg = s == ColourSet::Status ? colours.StatusBackground : colours.Background;
      fg = std::clamp(fg, 0, 15);
      bg = std::clamp(bg, 0, 7);
      pair = PairFor(fg, bg);
      attr = (fg >= 8 && !brightColours) ? A_BOLD : A_NORMAL;
    }
    wattr_set(win, attr, pair, nullptr);
    // Clearing and scrolling fill with the colours in use, as the PC screen did.
    cchar_t blank;
    const wchar_t space[] = {L' ', L'\0'};
    setcchar(&blank, space, attr, pair, nullptr);
    wbkgrndset(win, &blank);
  }

  void Put(char32_t c) {
    cchar_t cell;
    const wchar_t text[] = {static_cast<wchar_t>(c), L'\0'};
    setcchar(&cell, text, attr, pair, nullptr);
    wadd_wch(win, &cell);
  }

  // Writes at most up to the right edge, without wrapping; for the status line.
  void PutAt(int y, int x, std::string_view cp437) {
    for (std::size_t i = 0; i < cp437.size() && x + static_cast<int>(i) < cols; ++i) {
      wmove(win, y, x + static_cast<int>(i));
      Put(DecodeUtf8(Cp437Glyph(static_cast<unsigned char>(cp437[i]))));
    }
  }

  void ClearRows(int from) {
    for (int y = from; y <= Bottom(); ++y) {
      wmove(win, y, 0);
      wclrtoeol(win);
    }
    wmove(win, from, 0);
  }

  void SetRegion() { wsetscrreg(win, Top(), Bottom()); }
};

std::unique_ptr<CursesScreen> CursesScreen::Open(bool forceMono) {
  std::setlocale(LC_ALL, "");
  // The glyphs go out in UTF-8 whatever the locale says.
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  // Installed first: the library only puts its own handlers where none are.
  InstallStopSignals();
  auto s = std::make_unique<State>();
  s->terminal = newterm(nullptr, stdout, stdin);
  if (s->terminal == nullptr) return nullptr;
  set_escdelay(25);
  raw();  // Ctrl-C and the other signal keys arrive as keys
  noecho();
  nonl();
  s->rows = std::min(LINES, kHeight);
  s->cols = std::min(COLS, kWidth);
  s->win = newwin(s->rows, s->cols, 0, 0);
  if (s->win == nullptr) {
    endwin();
    delscreen(s->terminal);
    return nullptr;
  }
  keypad(s->win, TRUE);
  scrollok(s->win, TRUE);
  idlok(s->win, TRUE);
  s->SetRegion();
  s->mono = forceMono || !has_colors();
  if (!s->mono) {
    start_color();
    s->brightColours = COLORS >= 16;
  }
  wnoutrefresh(stdscr);
  // Until the title chooses colours, text is yellow on black (white on a monochrome display).
  s->Choose(ColourSet::Highlight);
  werase(s->win);
  wrefresh(s->win);
  return std::unique_ptr<CursesScreen>(new CursesScreen(std::move(s)));
}

CursesScreen::CursesScreen(std::unique_ptr<State> state) : s_(std::move(state)) {}

CursesScreen::~CursesScreen() { Close(); }

void CursesScreen::Write(std::string_view cp437) {
  for (char c : cp437) s_->Put(DecodeUtf8(Cp437Glyph(static_cast<unsigned char>(c))));
}

void CursesScreen::NewLine() {
  int y, x;
  getyx(s_->win, y, x);
  (void)x;
  if (y >= s_->Bottom()) {
    wscrl(s_->win, 1);
    wmove(s_->win, s_->Bottom(), 0);
  } else {
    wmove(s_->win, y + 1, 0);
  }
}

void CursesScreen::EraseLastChar() {
  int y, x;
  getyx(s_->win, y, x);
  if (x > 0) {
    --x;
  } else if (y > s_->Top()) {
    // Back over a line that the typing wrapped from.
    --y;
    x = s_->cols - 1;
  } else {
    return;
  }
  wmove(s_->win, y, x);
  s_->Put(U' ');
  wmove(s_->win, y, x);
}

void CursesScreen::DrawStatusLine(std::string_view roomName, int score, int turns) {
  static constexpr std::string_view kTemplate =
      "                                                  SCORE:         MOVE:          ";
  int y, x;
  getyx(s_->win, y, x);
  const ColourSet previous = s_->set;
  s_->Choose(ColourSet::Status);
  s_->PutAt(0, 0, kTemplate);
  s_->PutAt(0, 1, roomName);
  s_->PutAt(0, 57, std::to_string(score));
  s_->PutAt(0, 71, std::to_string(turns));
  // The text window now starts on row 2; text that was on row 1 is under the status line.
  s_->statusShown = true;
  s_->SetRegion();
  // The caller chooses the colours of what follows; until then they are those it had.
  s_->Choose(previous);
  wmove(s_->win, std::max(y, s_->Top()), x);
}

void CursesScreen::ClearTextWindow() { s_->ClearRows(s_->Top()); }

void CursesScreen::ClearScreen() { s_->ClearRows(s_->Top()); }

void CursesScreen::ClearWholeScreen() { s_->ClearRows(0); }

void CursesScreen::SetColours(const Colours& c) { s_->colours = c; }

void CursesScreen::UseColours(ColourSet set) { s_->Choose(set); }

void CursesScreen::SetCursor(CursorShape shape) {
  switch (shape) {
    case CursorShape::Hidden:
      curs_set(0);
      break;
    case CursorShape::Input:
      // The most visible cursor the terminal has stands for the full block.
      if (curs_set(2) == ERR) curs_set(1);
      break;
    case CursorShape::Normal:
      curs_set(1);
      break;
  }
}

bool CursesScreen::IsMonochrome() const { return s_->mono; }

void CursesScreen::Beep() { beep(); }

void CursesScreen::Flush() { wrefresh(s_->win); }

void CursesScreen::Close() {
  if (s_->closed) return;
  s_->closed = true;
  std::vector<std::string> shown;
  for (int y = 0; y < s_->rows; ++y) {
    std::vector<wchar_t> cells(static_cast<std::size_t>(s_->cols) + 1, L'\0');
    int n = mvwinnwstr(s_->win, y, 0, cells.data(), s_->cols);
    std::string row;
    for (int i = 0; i < n && cells[static_cast<std::size_t>(i)] != L'\0'; ++i)
      AppendUtf8(row, static_cast<char32_t>(cells[static_cast<std::size_t>(i)]));
    while (!row.empty() && row.back() == ' ') row.pop_back();
    shown.push_back(row);
  }
  while (!shown.empty() && shown.back().empty()) shown.pop_back();
  // Only a terminal that leaves its alternate screen loses what was shown.
  char* leaveAlternate = tigetstr(const_cast<char*>("rmcup"));
  if (leaveAlternate == nullptr || leaveAlternate == reinterpret_cast<char*>(-1)) shown.clear();
  curs_set(1);
  delwin(s_->win);
  endwin();
  delscreen(s_->terminal);
  for (const std::string& row : shown) std::printf("%s\n", row.c_str());
  std::fflush(stdout);
}

void CursesScreen::Resized() {
  s_->rows = std::min(LINES, kHeight);
  s_->cols = std::min(COLS, kWidth);
  wresize(s_->win, s_->rows, s_->cols);
  s_->SetRegion();
  werase(stdscr);
  wnoutrefresh(stdscr);
  touchwin(s_->win);
  clearok(curscr, TRUE);
  wrefresh(s_->win);
}

CursesScreen::Key CursesScreen::NextKey() {
  wrefresh(s_->win);
  for (;;) {
    if (StopRequested()) return {Key::End, 0};
    wint_t c = 0;
    errno = 0;
    int r = wget_wch(s_->win, &c);
    if (r == ERR) {
      if (StopRequested() || errno != EINTR) return {Key::End, 0};
      continue;
    }
    if (r == KEY_CODE_YES) {
      if (c == KEY_RESIZE) {
        Resized();
        continue;
      }
      if (c == KEY_BACKSPACE) return {Key::Character, kKeyBackspace};
      if (c == KEY_ENTER) return {Key::Character, kKeyEnter};
      int scan = ScanCodeOfKey(static_cast<int>(c));
      if (scan >= 0) return {Key::Special, scan};
      continue;  // a key the PC keyboard did not have
    }
    if (c == L'\r' || c == L'\n') return {Key::Character, kKeyEnter};
    if (c == 127 || c == 8) return {Key::Character, kKeyBackspace};
    int byte = Cp437ByteOf(static_cast<char32_t>(c));
    if (byte >= 0) return {Key::Character, byte};
  }
}

int CursesKeyboard::ReadKey() {
  if (pendingScanCode_ >= 0) {
    int scan = pendingScanCode_;
    pendingScanCode_ = -1;
    return scan;
  }
  CursesScreen::Key key = screen_.NextKey();
  switch (key.kind) {
    case CursesScreen::Key::End:
      throw EndOfInput();
    case CursesScreen::Key::Special:
      pendingScanCode_ = key.code;
      return kKeyEsc;
    case CursesScreen::Key::Character:
      break;
  }
  return key.code;
}

std::string CursesKeyboard::ReadPlainLine() {
  // Line input of the machine: extended keys and Esc do nothing, and the line is kept short.
  constexpr std::size_t kLongest = 127;
  std::string line;
  for (;;) {
    CursesScreen::Key key = screen_.NextKey();
    if (key.kind == CursesScreen::Key::End) throw EndOfInput();
    if (key.kind == CursesScreen::Key::Special || key.code == kKeyEsc) continue;
    if (key.code == kKeyEnter) break;
    if (key.code == kKeyBackspace) {
      if (!line.empty()) {
        line.pop_back();
        screen_.EraseLastChar();
      }
      continue;
    }
    if (line.size() >= kLongest) continue;
    line += static_cast<char>(key.code);
    screen_.Write(line.substr(line.size() - 1));
  }
  screen_.NewLine();
  screen_.Flush();
  return line;
}

}  // namespace zelt
