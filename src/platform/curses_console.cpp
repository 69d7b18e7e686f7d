// The full-screen back end: status line, scrolling text window, colour sets, cursor and keys.
#define NCURSES_WIDECHAR 1
#include "platform/curses_console.h"

#include <curses.h>
#include <langinfo.h>
#include <signal.h>
#include <term.h>
#include <unistd.h>
// The terminal description's capability macros are not wanted beyond the two calls that need it.
#undef lines
#undef columns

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
// The most common terminal size, 80 x 24, plays too: the text window then has 23 rows.
constexpr int kLeastHeight = kHeight - 1;
// Lines kept for reading back, beyond the 24 of the text window.
constexpr std::size_t kScrollbackLines = 5000;
constexpr int kCtrlC = 3;
constexpr int kCtrlZ = 26;
constexpr std::string_view kStopQuestion = "Stop playing? The game is kept as an autosave. (y/n)";
// The other bytes of one typed character arrive together; a lone lead byte is a Latin-1 letter.
constexpr int kUtf8ContinuationMs = 50;

char32_t GlyphOf(unsigned char c) {
  std::string_view s = Cp437Glyph(c);
  auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(s[i])); };
  if (s.size() == 1) return b(0);
  if (s.size() == 2) return ((b(0) & 0x1F) << 6) | (b(1) & 0x3F);
  return ((b(0) & 0x0F) << 12) | ((b(1) & 0x3F) << 6) | (b(2) & 0x3F);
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

// Whether the terminal named by TERM can be driven full screen: it must be known and able to
// place the cursor. Asked before the library takes the terminal, as a failed take-over cannot be
// undone completely.
bool CanAddressCursor(int fd) {
  int status = 0;
  if (setupterm(nullptr, fd, &status) != OK) return false;
  char* move = tigetstr(const_cast<char*>("cup"));
  const bool can = move != nullptr && move != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  return can;
}

// Text broken at spaces into lines no wider than the given width.
std::vector<std::string> Wrapped(const std::string& text, int width) {
  std::vector<std::string> lines;
  std::string line;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    std::string word = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > width) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : " ") + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

}  // namespace

struct CursesScreen::State {
  // One place of the screen as it is kept for reading back.
  struct Cell {
    char32_t character;
    short pair;
    attr_t attr;
  };
  using Row = std::vector<Cell>;
  // What a read from the terminal gave: a character, a library key code, or nothing more.
  struct Input {
    enum Kind { Character, LibraryKey, End, Timeout } kind;
    int code;
  };

  SCREEN* terminal = nullptr;
  int outFd = STDOUT_FILENO;
  WINDOW* pad = nullptr;   // the 80x25 screen of the game
  WINDOW* view = nullptr;  // the read-back view, drawn over it while open
  bool viewOpen = false;
  bool statusShown = false;
  bool mono = false;
  bool closed = false;
  bool broken = false;     // writing to the terminal failed: nothing can be shown any more
  bool tooSmall = false;
  int height = kHeight;  // rows of the screen in use: 25, or 24 on a terminal of 24 rows
  bool brightColours = false;  // sixteen foregrounds; otherwise light colours are bold dark ones
  int shownLines = -1, shownCols = -1;
  WINDOW* shownWindow = nullptr;
  CursorShape cursor = CursorShape::Normal;
  Colours colours = kDefaultColours;
  ColourSet set = ColourSet::Normal;
  attr_t attr = A_NORMAL;
  short pair = 0;
  std::array<short, 16 * 8> pairs{};  // pair number of each foreground and background, 0 when none yet
  short nextPair = 1;
  std::deque<Row> scrollback;
  TypedBytesDecoder decoder;
  std::u32string decoded;
  std::size_t decodedPos = 0;
  int pushedBack = ERR;

  int Top() const { return statusShown ? 1 : 0; }
  int Bottom() const { return height - 1; }
  int ViewRows() const { return height - 1; }
  int ViewPage() const { return ViewRows() - 1; }  // a page keeps one line of the one before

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

  void ColoursOf(ColourSet s, attr_t& a, short& p) {
    if (mono) {
      p = 0;
      a = s == ColourSet::Status ? A_REVERSE : s == ColourSet::Highlight ? A_BOLD : A_NORMAL;
      return;
    }
    int fg = s == ColourSet::Status ? colours.StatusText : s == ColourSet::Highlight ? colours.Highlight : colours.Text;
    int bg = s == ColourSet::Status ? colours.StatusBackground : colours.Background;
    fg = std::clamp(fg, 0, 15);
    bg = std::clamp(bg, 0, 7);
    p = PairFor(fg, bg);
    a = (fg >= 8 && !brightColours) ? A_BOLD : A_NORMAL;
  }

  static void SetBackground(WINDOW* w, attr_t a, short p) {
    cchar_t blank;
    const wchar_t space[] = {L' ', L'\0'};
    setcchar(&blank, space, a, p, nullptr);
    wbkgrndset(w, &blank);
  }

  void Choose(ColourSet s) {
    set = s;
    ColoursOf(s, attr, pair);
    wattr_set(pad, attr, pair, nullptr);
    // Clearing and scrolling fill with the colours in use, as the PC screen did.
    SetBackground(pad, attr, pair);
  }

  static void PutCell(WINDOW* w, char32_t c, attr_t a, short p) {
    cchar_t cell;
    const wchar_t text[] = {static_cast<wchar_t>(c), L'\0'};
    setcchar(&cell, text, a, p, nullptr);
    wadd_wch(w, &cell);
  }

  // Text in the window: the last column wraps, and the bottom row scrolls the window.
  void Put(char32_t c) {
    int y, x;
    getyx(pad, y, x);
    if (x == kWidth - 1 && y == Bottom()) Keep(Top());
    PutCell(pad, c, attr, pair);
  }

  // Writes at most up to the right edge, without wrapping; for the status line.
  void PutAt(int y, int x, std::string_view cp437) {
    for (std::size_t i = 0; i < cp437.size() && x + static_cast<int>(i) < kWidth; ++i) {
      wmove(pad, y, x + static_cast<int>(i));
      PutCell(pad, GlyphOf(static_cast<unsigned char>(cp437[i])), attr, pair);
    }
  }

  Row RowAt(int y, bool trimmed = true) {
    int cy, cx;
    getyx(pad, cy, cx);
    Row row;
    for (int x = 0; x < kWidth; ++x) {
      cchar_t cc;
      wchar_t text[CCHARW_MAX + 1] = {};
      attr_t a = A_NORMAL;
      short p = 0;
      mvwin_wch(pad, y, x, &cc);
      getcchar(&cc, text, &a, &p, nullptr);
      row.push_back({static_cast<char32_t>(text[0] ? text[0] : L' '), p, a & (A_BOLD | A_REVERSE)});
    }
    wmove(pad, cy, cx);
    // Blanks at the end carry nothing worth keeping.
    while (trimmed && !row.empty() && row.back().character == U' ') row.pop_back();
    return row;
  }

  // The row is about to leave the screen: it goes to the lines kept for reading back.
  void Keep(int y) {
    scrollback.push_back(RowAt(y));
    if (scrollback.size() > kScrollbackLines) scrollback.pop_front();
  }

  int LastUsedRow(int from) {
    int cy, cx;
    getyx(pad, cy, cx);
    (void)cx;
    int last = std::max(from, cy);
    for (int y = Bottom(); y > last; --y)
      if (!RowAt(y).empty()) return y;
    return last;
  }

  void ClearRows(int from) {
    // What was on the screen can still be read back, the title screen among it.
    const int last = LastUsedRow(from);
    for (int y = from; y <= last; ++y) Keep(y);
    for (int y = from; y <= Bottom(); ++y) {
      wmove(pad, y, 0);
      wclrtoeol(pad);
    }
    wmove(pad, from, 0);
  }

  void SetRegion() { wsetscrreg(pad, Top(), Bottom()); }

  void ApplyCursor() {
    if (tooSmall || viewOpen) {
      curs_set(0);
      return;
    }
    switch (cursor) {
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

  void DrawNotice() {
    werase(stdscr);
    const std::string size = "ZELT needs a window of at least " + std::to_string(kWidth) + " x " +
                             std::to_string(kLeastHeight) + "; this one is " + std::to_string(COLS) + " x " +
                             std::to_string(LINES);
    // Keys typed blind are not played, so the notice names the one that works.
    const std::string wayOut = "Enlarge the window, or press Ctrl-C to stop: the game is kept as an autosave.";
    std::vector<std::string> lines = Wrapped(size, std::max(COLS, 1));
    lines.emplace_back();
    for (std::string& l : Wrapped(wayOut, std::max(COLS, 1))) lines.push_back(std::move(l));
    const int top = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int x = std::max(0, (COLS - static_cast<int>(lines[i].size())) / 2);
      mvwaddnstr(stdscr, top + static_cast<int>(i), x, lines[i].c_str(), COLS);
    }
    wnoutrefresh(stdscr);
  }

  // The screen takes the rows the terminal has, 24 or 25. Losing the bottom row moves the text up
  // a row, as the terminal itself would; a row gained stays empty below the text.
  void FitHeight(int rows) {
    if (rows == height) return;
    int y, x;
    getyx(pad, y, x);
    if (rows < height) {
      if (LastUsedRow(Top()) > rows - 1) {
        Keep(Top());
        wscrl(pad, 1);
        y = std::max(Top(), y - 1);
      }
      height = rows;
    } else {
      height = rows;
      wmove(pad, Bottom(), 0);
      wclrtoeol(pad);
    }
    SetRegion();
    wmove(pad, std::min(y, Bottom()), x);
  }

  // Shows the screen (or the read-back view) on the terminal; everything is drawn afresh when the
  // window changed size, or when asked to, as after a suspension.
  void Render(bool afresh = false) {
    if (closed || broken) return;
    WINDOW* shown = viewOpen ? view : pad;
    if (LINES != shownLines || COLS != shownCols) afresh = true;
    shownLines = LINES;
    shownCols = COLS;
    const bool wasTooSmall = tooSmall;
    tooSmall = LINES < kLeastHeight || COLS < kWidth;
    if (!tooSmall) FitHeight(LINES >= kHeight ? kHeight : kLeastHeight);
    if (afresh) {
      clearok(curscr, TRUE);
      if (tooSmall) {
        DrawNotice();
      } else {
        werase(stdscr);
        wnoutrefresh(stdscr);
      }
    }
    if (tooSmall != wasTooSmall) ApplyCursor();
    if (!tooSmall) {
      if (afresh || shown != shownWindow) touchwin(shown);
      shownWindow = shown;
      const int top = (LINES - height) / 2;
      const int left = (COLS - kWidth) / 2;
      pnoutrefresh(shown, 0, 0, top, left, top + height - 1, left + kWidth - 1);
    }
    doupdate();
    // The library drops a failed write silently; an empty write reports the state of the line.
    if (write(outFd, "", 0) < 0 && errno != EINTR && errno != EAGAIN) broken = true;
  }

  // Ctrl-Z: the terminal is given back and the program stops, as with any terminal program.
  void Suspend() {
    endwin();
    std::fflush(stdout);
    struct sigaction standard {}, previous {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(SIGTSTP, &standard, &previous);
    sigset_t tstp, old;
    sigemptyset(&tstp);
    sigaddset(&tstp, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &tstp, &old);
    // The whole process group, as the terminal's own suspend key would; an orphaned group (no
    // shell with job control) is not stopped, and play simply goes on.
    kill(0, SIGTSTP);
    sigprocmask(SIG_SETMASK, &old, nullptr);
    sigaction(SIGTSTP, &previous, nullptr);
    // Continued: the terminal may have changed size meanwhile.
    ApplyCursor();
    Render(true);
  }

  // An escape sequence the terminal description does not know (the library then passes its
  // bytes on one by one) is dropped whole; a lone Esc stays the Esc key.
  bool DropUnknownSequence() {
    wtimeout(pad, 0);
    const int next = wgetch(pad);
    if (next == '[') {
      for (int i = 0; i < 32; ++i) {
        const int b = wgetch(pad);
        if (b == ERR || (b >= 0x40 && b <= 0x7E)) break;
      }
      return true;
    }
    if (next == 'O') {
      // Esc, then the letter O typed after it: the O is kept.
      if (wgetch(pad) != ERR) return true;
      pushedBack = 'O';
      return false;
    }
    pushedBack = next;
    return false;
  }

  // Everything typed so far is dropped (only a change of size is seen to), so that no key typed
  // before a question was shown can answer it.
  void DropPendingInput() {
    decoded.clear();
    decodedPos = 0;
    pushedBack = ERR;
    decoder = TypedBytesDecoder();
    wtimeout(pad, 0);
    for (int c = wgetch(pad); c != ERR; c = wgetch(pad))
      if (c == KEY_RESIZE) Render(true);
  }

  // Ctrl-C asks on the bottom row whether to stop; the row, the cursor and the colours are put
  // back as they were unless the answer is yes.
  bool ConfirmStop() {
    const int row = Bottom();
    int y, x;
    getyx(pad, y, x);
    const Row saved = RowAt(row, false);
    attr_t a;
    short p;
    ColoursOf(ColourSet::Status, a, p);
    std::string question(kStopQuestion);
    question += ' ';
    for (int i = 0; i < kWidth; ++i) {
      const char32_t c = i < static_cast<int>(question.size()) ? static_cast<unsigned char>(question[static_cast<std::size_t>(i)]) : U' ';
      PutCellAt(row, i, c, a, p);
    }
    wmove(pad, row, static_cast<int>(question.size()));
    curs_set(1);
    DropPendingInput();
    Render();
    const Input in = ReadInput(Deadline::max());
    const bool yes = in.kind == Input::End || (in.kind == Input::Character && (in.code == 'y' || in.code == 'Y'));
    if (yes) {
      RequestStop(SIGINT);
      return true;
    }
    for (int i = 0; i < kWidth; ++i) {
      const Cell& cell = saved[static_cast<std::size_t>(i)];
      PutCellAt(row, i, cell.character, cell.attr, cell.pair);
    }
    wattr_set(pad, attr, pair, nullptr);
    wmove(pad, y, x);
    ApplyCursor();
    Render();
    return false;
  }

  // One cell, without moving on: the last cell of the bottom row must not scroll the window.
  void PutCellAt(int y, int x, char32_t c, attr_t a, short p) {
    cchar_t cell;
    const wchar_t text[] = {static_cast<wchar_t>(c), L'\0'};
    setcchar(&cell, text, a, p, nullptr);
    mvwins_wch(pad, y, x, &cell);
  }

  // The next character or key from the terminal. Resizes and Ctrl-Z are handled here, and no key
  // reaches the game while the window is too small to show what it does.
  Input ReadInput(Deadline deadline) {
    using Clock = std::chrono::steady_clock;
    for (;;) {
      if (decodedPos < decoded.size()) {
        const char32_t c = decoded[decodedPos++];
        if (!tooSmall) return {Input::Character, static_cast<int>(c)};
        // The notice says so: Ctrl-C stops the game even while it cannot be shown.
        if (c == kCtrlC) {
          RequestStop(SIGINT);
          return {Input::End, 0};
        }
        continue;
      }
      decoded.clear();
      decodedPos = 0;
      if (broken) RequestStop(SIGHUP);  // nothing can be shown any more: as good as hung up
      if (StopRequested() || broken || closed) return {Input::End, 0};
      int c = pushedBack;
      pushedBack = ERR;
      if (c == ERR) {
        int wait = -1;
        if (decoder.Pending()) {
          wait = kUtf8ContinuationMs;
        } else if (deadline != Deadline::max()) {
          const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
          if (left <= 0) return {Input::Timeout, 0};
          // Short steps, so a stop signal is seen soon whatever the library does with it.
          wait = static_cast<int>(std::min<long long>(left, 100));
        }
        wtimeout(pad, wait);
        errno = 0;
        c = wgetch(pad);
        if (c == ERR) {
          if (decoder.Pending()) {
            decoder.Finish(decoded);
            continue;
          }
          if (StopRequested()) return {Input::End, 0};
          if (wait >= 0 || errno == EINTR) continue;
          // The terminal is gone: a hang-up, whether or not its signal has come yet.
          RequestStop(SIGHUP);
          return {Input::End, 0};
        }
      }
      if (c >= KEY_MIN) {
        if (decoder.Pending()) {
          decoder.Finish(decoded);
          pushedBack = c;
          continue;
        }
        if (c == KEY_RESIZE) {
          Render(true);
          continue;
        }
        if (tooSmall) continue;
        return {Input::LibraryKey, c};
      }
      if (c == kCtrlZ || c == kKeyEsc) {
        decoder.Finish(decoded);
        if (c == kCtrlZ) {
          Suspend();
          continue;
        }
        if (DropUnknownSequence()) continue;
      }
      decoder.Feed(static_cast<unsigned char>(c), decoded);
    }
  }

  // The lines of the read-back view: those kept, then the text window down to its last text.
  std::vector<const Row*> ReadBackLines(std::vector<Row>& current) {
    for (int y = Top(); y <= LastUsedRow(Top()); ++y) current.push_back(RowAt(y));
    std::vector<const Row*> lines;
    lines.reserve(scrollback.size() + current.size());
    for (const Row& r : scrollback) lines.push_back(&r);
    for (const Row& r : current) lines.push_back(&r);
    return lines;
  }

  void DrawView(const std::vector<const Row*>& lines, int first) {
    attr_t a;
    short p;
    ColoursOf(ColourSet::Normal, a, p);
    SetBackground(view, a, p);
    werase(view);
    for (int i = 0; i < ViewRows() && first + i < static_cast<int>(lines.size()); ++i) {
      wmove(view, i + 1, 0);
      for (const Cell& cell : *lines[static_cast<std::size_t>(first + i)]) PutCell(view, cell.character, cell.attr, cell.pair);
    }
    const int total = static_cast<int>(lines.size());
    const int last = std::min(total, first + ViewRows());
    std::string help = " READ BACK  " + std::to_string(total == 0 ? 0 : first + 1) + "-" + std::to_string(last) +
                       " of " + std::to_string(total) + "   PgUp PgDn Up Down Home End   Esc or Q: back";
    help.resize(kWidth, ' ');
    ColoursOf(ColourSet::Status, a, p);
    wmove(view, 0, 0);
    for (char ch : help) PutCell(view, static_cast<unsigned char>(ch), a, p);
  }

  void RunView() {
    if (view == nullptr) view = newpad(kHeight, kWidth);
    if (view == nullptr) return;
    std::vector<Row> current;
    const std::vector<const Row*> lines = ReadBackLines(current);
    auto endOf = [&] { return std::max(0, static_cast<int>(lines.size()) - ViewRows()); };
    // Opened one page back: the page that was on the screen needs no reading back.
    int first = std::max(0, endOf() - ViewPage());
    viewOpen = true;
    ApplyCursor();
    for (bool leave = false; !leave;) {
      const int end = endOf();
      DrawView(lines, first);
      Render();
      const Input in = ReadInput(Deadline::max());
      if (in.kind == Input::End) break;
      if (in.kind == Input::Character) {
        leave = in.code == kKeyEsc || in.code == 'q' || in.code == 'Q';
        continue;
      }
      switch (in.code) {
        case KEY_PPAGE: case KEY_SPREVIOUS: case KEY_A3: first -= ViewPage(); break;
        case KEY_NPAGE: case KEY_C3: first += ViewPage(); break;
        // Shift-PgDn past the end goes back to the game, as a terminal's own scrollback does.
        case KEY_SNEXT: leave = first >= end; first += ViewPage(); break;
        case KEY_UP: --first; break;
        case KEY_DOWN: ++first; break;
        case KEY_HOME: case KEY_A1: first = 0; break;
        case KEY_END: case KEY_C1: first = end; break;
        default: break;
      }
      first = std::clamp(first, 0, endOf());
    }
    viewOpen = false;
    ApplyCursor();
    Render();
  }
};

std::unique_ptr<CursesScreen> CursesScreen::Open(bool forceMono) {
  std::setlocale(LC_ALL, "");
  // The glyphs go out in UTF-8 whatever the locale says.
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) std::setlocale(LC_CTYPE, "C.UTF-8");
  if (!CanAddressCursor(STDOUT_FILENO)) return nullptr;
  // Installed first: the library only puts its own handlers where none are.
  InstallStopSignals();
  auto s = std::make_unique<State>();
  s->terminal = newterm(nullptr, stdout, stdin);
  if (s->terminal == nullptr) return nullptr;
  s->outFd = fileno(stdout);
  set_escdelay(25);
  raw();  // Ctrl-C and the other signal keys arrive as keys
  noecho();
  nonl();
  s->pad = newpad(kHeight, kWidth);
  if (s->pad == nullptr) {
    endwin();
    delscreen(s->terminal);
    return nullptr;
  }
  keypad(s->pad, TRUE);
  // Shift-PgUp and Shift-PgDn as most terminals send them, where the description lacks them.
  if (key_defined("\x1b[5;2~") <= 0) define_key("\x1b[5;2~", KEY_SPREVIOUS);
  if (key_defined("\x1b[6;2~") <= 0) define_key("\x1b[6;2~", KEY_SNEXT);
  scrollok(s->pad, TRUE);
  s->SetRegion();
  s->mono = forceMono || !has_colors();
  if (!s->mono) {
    start_color();
    s->brightColours = COLORS >= 16;
  }
  // Until the title chooses colours, text is yellow on black (white on a monochrome display).
  s->Choose(ColourSet::Highlight);
  werase(s->pad);
  s->Render(true);
  return std::unique_ptr<CursesScreen>(new CursesScreen(std::move(s)));
}

CursesScreen::CursesScreen(std::unique_ptr<State> state) : s_(std::move(state)) {}

CursesScreen::~CursesScreen() { Close(); }

void CursesScreen::Write(std::string_view cp437) {
  for (char c : cp437) s_->Put(GlyphOf(static_cast<unsigned char>(c)));
}

void CursesScreen::NewLine() {
  int y, x;
  getyx(s_->pad, y, x);
  (void)x;
  if (y >= s_->Bottom()) {
    s_->Keep(s_->Top());
    wscrl(s_->pad, 1);
    wmove(s_->pad, s_->Bottom(), 0);
  } else {
    wmove(s_->pad, y + 1, 0);
  }
}

void CursesScreen::EraseLastChar() {
  int y, x;
  getyx(s_->pad, y, x);
  if (x > 0) {
    --x;
  } else if (y > s_->Top()) {
    // Back over a line that the typing wrapped from.
    --y;
    x = kWidth - 1;
  } else {
    return;
  }
  wmove(s_->pad, y, x);
  State::PutCell(s_->pad, U' ', s_->attr, s_->pair);
  wmove(s_->pad, y, x);
}

void CursesScreen::RedrawTypedLine(int shownLength, int shownCursor, std::string_view text, int cursor) {
  // Places count along the rows of the text window; the line may have wrapped, and writing it may
  // scroll the window, which moves its end and its start alike.
  const int top = s_->Top() * kWidth;
  int y, x;
  getyx(s_->pad, y, x);
  const int start = std::max(y * kWidth + x - shownCursor, top);
  wmove(s_->pad, start / kWidth, start % kWidth);
  Write(text);
  const int written = std::max(static_cast<int>(text.size()), shownLength);
  for (int i = static_cast<int>(text.size()); i < written; ++i) s_->Put(U' ');
  getyx(s_->pad, y, x);
  const int place = std::max(y * kWidth + x - (written - cursor), top);
  wmove(s_->pad, place / kWidth, place % kWidth);
}

void CursesScreen::DrawStatusLine(std::string_view roomName, int score, int turns) {
  static constexpr std::string_view kTemplate =
      "                                                  SCORE:         MOVE:          ";
  int y, x;
  getyx(s_->pad, y, x);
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
  wmove(s_->pad, std::max(y, s_->Top()), x);
}

void CursesScreen::ClearTextWindow() { s_->ClearRows(s_->Top()); }

void CursesScreen::ClearScreen() { s_->ClearRows(s_->Top()); }

void CursesScreen::ClearWholeScreen() { s_->ClearRows(0); }

void CursesScreen::SetColours(const Colours& c) { s_->colours = c; }

void CursesScreen::UseColours(ColourSet set) { s_->Choose(set); }

void CursesScreen::SetCursor(CursorShape shape) {
  s_->cursor = shape;
  s_->ApplyCursor();
}

bool CursesScreen::IsMonochrome() const { return s_->mono; }

bool CursesScreen::ShowScrollback() {
  if (s_->closed || s_->broken) return false;
  s_->RunView();
  return true;
}

void CursesScreen::Beep() { beep(); }

int CursesScreen::MissingRows() const { return kHeight - s_->height; }

void CursesScreen::DropPendingInput() {
  if (!s_->closed && !s_->broken) s_->DropPendingInput();
}

void CursesScreen::Flush() { s_->Render(); }

void CursesScreen::Close() {
  if (s_->closed) return;
  s_->closed = true;
  std::vector<std::string> shown;
  for (int y = 0; y < kHeight; ++y) {
    std::string row;
    for (const State::Cell& cell : s_->RowAt(y)) AppendUtf8(row, cell.character);
    shown.push_back(row);
  }
  while (!shown.empty() && shown.back().empty()) shown.pop_back();
  // Only a terminal that leaves its alternate screen loses what was shown; a broken one shows
  // nothing more.
  char* leaveAlternate = tigetstr(const_cast<char*>("rmcup"));
  if (leaveAlternate == nullptr || leaveAlternate == reinterpret_cast<char*>(-1) || s_->broken) shown.clear();
  curs_set(1);
  if (s_->view != nullptr) delwin(s_->view);
  delwin(s_->pad);
  endwin();
  delscreen(s_->terminal);
  for (const std::string& row : shown) std::printf("%s\n", row.c_str());
  std::fflush(stdout);
}

CursesScreen::Key CursesScreen::NextKey(Deadline deadline) {
  s_->Render();
  for (;;) {
    const State::Input in = s_->ReadInput(deadline);
    switch (in.kind) {
      case State::Input::End:
        return {Key::End, 0};
      case State::Input::Timeout:
        return {Key::None, 0};
      case State::Input::LibraryKey: {
        if (in.code == KEY_SPREVIOUS) {
          s_->RunView();
          continue;
        }
        if (in.code == KEY_BACKSPACE) return {Key::Character, kKeyBackspace};
        if (in.code == KEY_ENTER) return {Key::Character, kKeyEnter};
        const int scan = ScanCodeOfKey(in.code);
        if (scan >= 0) return {Key::Special, scan};
        continue;  // a key the PC keyboard did not have
      }
      case State::Input::Character: {
        const auto c = static_cast<char32_t>(in.code);
        if (c == kCtrlC) {
          if (s_->ConfirmStop()) return {Key::End, 0};
          continue;
        }
        // The Esc key on its own: never the start of a key, so the key after it stays itself.
        if (c == kKeyEsc) return {Key::Special, kScanEsc};
        if (c == U'\r' || c == U'\n') return {Key::Character, kKeyEnter};
        if (c == 127 || c == 8) return {Key::Character, kKeyBackspace};
        const int byte = Cp437ByteOf(c);
        if (byte >= 0) return {Key::Character, byte};
        continue;  // a character the PC could not show
      }
    }
  }
}

CursesScreen::Key CursesKeyboard::Next() {
  if (!typedAhead_.empty()) {
    CursesScreen::Key key = typedAhead_.front();
    typedAhead_.pop_front();
    return key;
  }
  return screen_.NextKey();
}

int CursesKeyboard::ReadKey() {
  if (pendingScanCode_ >= 0) {
    int scan = pendingScanCode_;
    pendingScanCode_ = -1;
    return scan;
  }
  CursesScreen::Key key = Next();
  switch (key.kind) {
    case CursesScreen::Key::End:
    case CursesScreen::Key::None:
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
    CursesScreen::Key key = Next();
    if (key.kind == CursesScreen::Key::End || key.kind == CursesScreen::Key::None) throw EndOfInput();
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

void CursesKeyboard::WaitUntilKey(int milliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
  // Whatever the key, it only ends the wait.
  screen_.NextKey(deadline);
}

void CursesKeyboard::DropTypedAhead() {
  typedAhead_.clear();
  pendingScanCode_ = -1;
  screen_.DropPendingInput();
}

void CursesKeyboard::Wait(int milliseconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
  for (;;) {
    CursesScreen::Key key = screen_.NextKey(deadline);
    if (key.kind == CursesScreen::Key::End || key.kind == CursesScreen::Key::None) return;
    typedAhead_.push_back(key);
  }
}

}  // namespace zelt
