// The line editor: echo, upper-casing, backspace, the key commands and the key help chart.
#include "console/line_editor.h"

#include <array>
#include <string>
#include <vector>

#include "console/strings.h"

namespace zelt {
namespace {

struct KeyCommandEntry {
  int scanCode;
  std::string_view command;
};

constexpr std::array<KeyCommandEntry, 20> kKeyCommands = {{
    {59, "GET "},      {60, "DROP "},     {61, "EXAMINE "},  {62, "READ "},     {63, "OPEN "},
    {64, "CLOSE "},    {65, "INVENTORY"}, {66, "LOOK"},      {67, "SCORE"},     {68, "HELP"},
    {71, "NORTHWEST"}, {72, "NORTH"},     {73, "NORTHEAST"}, {75, "WEST"},      {77, "EAST"},
    {79, "SOUTHWEST"}, {80, "SOUTH"},     {81, "SOUTHEAST"}, {82, "ENTER"},     {83, "EXIT"},
}};

// Box drawing on a character grid: every place collects the directions lines leave it in, and
// the directions pick the glyph, so shared borders and junctions come out right by themselves.
class BoxCanvas {
 public:
  BoxCanvas(int width, int height)
      : width_(width), lines_(static_cast<std::size_t>(height), std::string(static_cast<std::size_t>(width), ' ')),
        links_(static_cast<std::size_t>(width * height), 0) {}

  // A cell with its corners at (x0, y0) and (x1, y1); the texts are centred on the given rows.
  void Cell(int x0, int y0, int x1, int y1, std::string_view name, int nameRow, std::string_view command,
            int commandRow) {
    Horizontal(x0, x1, y0);
    Horizontal(x0, x1, y1);
    Vertical(x0, y0, y1);
    Vertical(x1, y0, y1);
    Centre(x0, x1, y0 + nameRow, name);
    Centre(x0, x1, y0 + commandRow, command);
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> out = lines_;
    for (std::size_t y = 0; y < out.size(); ++y) {
      for (int x = 0; x < width_; ++x) {
        int l = links_[y * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
        if (l != 0) out[y][static_cast<std::size_t>(x)] = Glyph(l);
      }
      while (!out[y].empty() && out[y].back() == ' ') out[y].pop_back();
    }
    return out;
  }

 private:
  static constexpr int kUp = 1, kDown = 2, kLeft = 4, kRight = 8;

  static char Glyph(int links) {
    switch (links) {
      case kLeft | kRight: return '\xC4';
      case kUp | kDown: return '\xB3';
      case kDown | kRight: return '\xDA';
      case kDown | kLeft: return '\xBF';
      case kUp | kRight: return '\xC0';
      case kUp | kLeft: return '\xD9';
      case kUp | kDown | kRight: return '\xC3';
      case kUp | kDown | kLeft: return '\xB4';
      case kLeft | kRight | kDown: return '\xC2';
      case kLeft | kRight | kUp: return '\xC1';
      default: return '\xC5';
    }
  }
  int& At(int x, int y) { return links_[static_cast<std::size_t>(y * width_ + x)]; }
  void Horizontal(int x0, int x1, int y) {
    for (int x = x0; x < x1; ++x) {
      At(x, y) |= kRight;
      At(x + 1, y) |= kLeft;
    }
  }
  void Vertical(int x, int y0, int y1) {
    for (int y = y0; y < y1; ++y) {
      At(x, y) |= kDown;
      At(x, y + 1) |= kUp;
    }
  }
  void Centre(int x0, int x1, int y, std::string_view text) {
    int inside = x1 - x0 - 1;
    int start = x0 + 1 + (inside - static_cast<int>(text.size())) / 2;
    lines_[static_cast<std::size_t>(y)].replace(static_cast<std::size_t>(start), text.size(), text);
  }

  int width_;
  std::vector<std::string> lines_;
  std::vector<int> links_;
};

// Function keys on the left, two cells a row; the keypad five places to their right, in its
// physical layout, with the wide Ins key under the two keys left of Del.
constexpr int kCell = 10;    // nine places inside and the border
constexpr int kKeypad = 26;  // 21 places of function keys and five blanks

std::vector<std::string> KeyChart(bool withKeypad) {
  BoxCanvas canvas(withKeypad ? kKeypad + 4 * kCell + 1 : 2 * kCell + 1, 17);
  const std::array<std::array<std::string_view, 4>, 5> functionKeys = {{
      {"F1", "GET", "F2", "DROP"},
      {"F3", "EXAMINE", "F4", "READ"},
      {"F5", "OPEN", "F6", "CLOSE"},
      {"F7", "INVENTORY", "F8", "LOOK"},
      {"F9", "SCORE", "F10", "HELP"},
  }};
  for (int row = 0; row < 5; ++row) {
    const auto& k = functionKeys[static_cast<std::size_t>(row)];
    canvas.Cell(0, row * 3, kCell, row * 3 + 3, k[0], 1, k[1], 2);
    canvas.Cell(kCell, row * 3, 2 * kCell, row * 3 + 3, k[2], 1, k[3], 2);
  }
  if (!withKeypad) return canvas.Lines();
  struct PadKey {
    int column, row, span;
    std::string_view name, command;
  };
  const PadKey keypad[] = {
      {0, 0, 1, "Home", "NORTHWEST"}, {1, 0, 1, "^", "NORTH"}, {2, 0, 1, "Pg Up", "NORTHEAST"},
      {3, 0, 1, "-", "UP"},           {0, 1, 1, "<--", "WEST"}, {1, 1, 1, "", ""},
      {2, 1, 1, "-->", "EAST"},       {3, 1, 1, "+", "DOWN"},   {0, 2, 1, "End", "SOUTHWEST"},
      {1, 2, 1, "v", "SOUTH"},        {2, 2, 1, "Pg Dn", "SOUTHEAST"}, {0, 3, 2, "Ins", "ENTER"},
      {2, 3, 1, "Del", "EXIT"},
  };
  for (const PadKey& k : keypad) {
    int x0 = kKeypad + k.column * kCell;
    canvas.Cell(x0, k.row * 4, x0 + k.span * kCell, k.row * 4 + 4, k.name, 1, k.command, 3);
  }
  return canvas.Lines();
}

}  // namespace

std::string_view KeyCommand(int scanCode) {
  for (const auto& k : kKeyCommands)
    if (k.scanCode == scanCode) return k.command;
  return {};
}

void CommandHistory::Add(const Line& line) {
  if (line.empty() || (!lines_.empty() && lines_.back() == line)) return;
  if (lines_.size() >= kKept) lines_.pop_front();
  lines_.push_back(line);
}

namespace {

constexpr int kScanHome = 71, kScanUp = 72, kScanLeft = 75, kScanRight = 77, kScanEnd = 79, kScanDown = 80,
              kScanDel = 83;
bool IsFunctionKey(int scan) { return scan >= 59 && scan <= 68; }

// One line being typed. The original keys keep the cursor at the end and may show more than the
// line holds (a function key drops the typed text but leaves it on the screen, and characters past
// the 80th are shown but not kept); the modern keys show exactly the line, with a cursor in it.
class LineEdit {
 public:
  LineEdit(GameOutput& out, bool echoUpperCase, bool functionKeys, CommandHistory* history)
      : out_(out), screen_(out.screen()), echoUpperCase_(echoUpperCase), functionKeys_(functionKeys),
        modern_(out.ModernKeys), history_(history), recall_(history != nullptr ? history->size() : 0) {}

  Line Read(bool& keyHelpShown) {
    keyHelpShown = false;
    screen_.SetCursor(CursorShape::Input);
    screen_.UseColours(ColourSet::Highlight);
    for (bool done = false; !done;) done = Key(out_.keys().ReadKey(), keyHelpShown);
    screen_.SetCursor(CursorShape::Hidden);
    screen_.UseColours(ColourSet::Normal);
    return line_;
  }

 private:
  // Handles one key; true when the line is complete.
  bool Key(int c, bool& keyHelpShown) {
    if (c == kKeyEsc && (functionKeys_ || modern_)) return ExtendedKey(out_.keys().ReadKey());
    if (history_ != nullptr && (c == kKeyCtrlP || c == kKeyCtrlN)) {
      Recall(c == kKeyCtrlP ? -1 : +1);
      return false;
    }
    if (c == '?') {
      ShowKeyHelp(out_);
      keyHelpShown = true;
      line_ = "LOOK";
      return true;
    }
    if (!modern_ && c == '-' && line_.empty()) return WholeCommand("UP");
    if (!modern_ && c == '+') return WholeCommand("DOWN");
    if (c == kKeyBackspace) {
      Backspace();
      return false;
    }
    if (c == kKeyEnter) {
      if (modern_ && cursor_ != line_.size()) Redraw(shown_, line_.size());
      out_.BlankLine();
      if (history_ != nullptr) history_->Add(line_);
      return true;
    }
    Type(static_cast<char>(c));
    return false;
  }

  bool ExtendedKey(int scan) {
    if (modern_) {
      switch (scan) {
        case kScanLeft: if (cursor_ > 0) Redraw(shown_, cursor_ - 1); return false;
        case kScanRight: if (cursor_ < line_.size()) Redraw(shown_, cursor_ + 1); return false;
        case kScanHome: Redraw(shown_, 0); return false;
        case kScanEnd: Redraw(shown_, line_.size()); return false;
        case kScanDel:
          if (cursor_ < line_.size()) Delete(cursor_);
          return false;
        case kScanUp:
        case kScanDown:
          if (history_ != nullptr) Recall(scan == kScanUp ? -1 : +1);
          return false;
        default:
          // The function keys keep their commands; no other key enters one.
          if (!functionKeys_ || !IsFunctionKey(scan)) return false;
      }
    }
    std::string_view command = KeyCommand(scan);
    if (modern_) {
      if (command.empty()) return false;
      Replace(command);
      if (Contains(command, " ")) return false;
      out_.WriteLine();
      return true;
    }
    // What was typed stays on the screen but leaves the line.
    line_ = command;
    if (command.empty()) return false;
    if (Contains(command, " ")) {
      Echo(command);
      return false;
    }
    return WholeCommand(command);
  }

  bool WholeCommand(std::string_view command) {
    line_ = command;
    out_.WriteLine(command);
    return true;
  }

  void Echo(std::string_view text) {
    out_.Write(text);
    shownCount_ += static_cast<int>(text.size());
  }

  void Type(char typed) {
    const char echo = echoUpperCase_ ? UpperChar(typed) : typed;
    if (!modern_) {
      Echo(std::string_view(&echo, 1));
      line_ += UpperChar(typed);
      return;
    }
    if (line_.size() >= Line::capacity()) return;
    if (cursor_ == line_.size()) {
      Echo(std::string_view(&echo, 1));
      shown_ += echo;
      line_ += UpperChar(typed);
      ++cursor_;
      return;
    }
    const char kept = UpperChar(typed);
    Splice(cursor_, 0, std::string_view(&echo, 1), std::string_view(&kept, 1), cursor_ + 1);
  }

  void Backspace() {
    if (line_.empty() || (modern_ && cursor_ == 0)) return;
    if (modern_ && cursor_ < line_.size()) {
      Delete(cursor_ - 1);
      return;
    }
    line_.Truncate(line_.size() - 1);
    if (modern_) {
      shown_.pop_back();
      --cursor_;
    }
    if (shownCount_ > 0) --shownCount_;
    screen_.EraseLastChar();
    // The printer gets the erasing bytes the screen would have had.
    if (out_.PrinterEcho) out_.printer().Print("\b \b");
  }

  void Delete(std::size_t at) { Splice(at, 1, "", "", at); }

  // Modern keys: the line shown and the line kept change alike at one place (erase characters
  // there, then insert), and the line is redrawn with the cursor where it is asked.
  void Splice(std::size_t at, std::size_t erase, std::string_view shownText, std::string_view keptText,
              std::size_t cursor) {
    std::string text = shown_;
    text.replace(at, erase, shownText);
    std::string stored = line_.str();
    stored.replace(at, erase, keptText);
    line_ = stored;
    Redraw(text, cursor);
  }

  // Earlier (-1) or later (+1) lines of the history; past the newest is the line being typed.
  void Recall(int step) {
    const std::size_t n = history_->size();
    if (step < 0 && recall_ == 0) return;
    if (step > 0 && recall_ >= n) return;
    if (recall_ == n) draft_ = line_;
    recall_ = step < 0 ? recall_ - 1 : recall_ + 1;
    Replace(recall_ == n ? draft_ : (*history_)[recall_]);
  }

  // The whole line becomes text, shown as it is kept, with the cursor at its end.
  void Replace(std::string_view text) {
    line_ = text;
    Redraw(line_.str(), line_.size());
  }

  // Shows text in place of what this line shows now, with the cursor at the given place.
  void Redraw(const std::string& text, std::size_t cursor) {
    const int before = modern_ ? static_cast<int>(shown_.size()) : shownCount_;
    const int cursorBefore = modern_ ? static_cast<int>(cursor_) : shownCount_;
    screen_.RedrawTypedLine(before, cursorBefore, text, static_cast<int>(cursor));
    if (out_.PrinterEcho && !(modern_ && text == shown_)) {
      std::string bytes;
      for (int i = 0; i < before; ++i) bytes += "\b \b";
      out_.printer().Print(bytes + text);
    }
    shown_ = text;
    shownCount_ = static_cast<int>(text.size());
    cursor_ = cursor;
  }

  GameOutput& out_;
  Screen& screen_;
  bool echoUpperCase_, functionKeys_, modern_;
  CommandHistory* history_;
  std::size_t recall_;
  Line line_, draft_;
  std::string shown_;    // modern keys: the line as shown
  std::size_t cursor_ = 0;  // modern keys: the cursor's place in the line
  int shownCount_ = 0;   // places this line takes on the screen
};

}  // namespace

Line ReadLine(GameOutput& out, bool echoUpperCase, bool functionKeys) {
  bool keyHelpShown = false;
  return ReadLine(out, echoUpperCase, functionKeys, keyHelpShown);
}

Line ReadLine(GameOutput& out, bool echoUpperCase, bool functionKeys, bool& keyHelpShown) {
  return LineEdit(out, echoUpperCase, functionKeys, nullptr).Read(keyHelpShown);
}

Line ReadCommandLine(GameOutput& out, bool echoUpperCase, CommandHistory& history, bool& keyHelpShown) {
  return LineEdit(out, echoUpperCase, true, &history).Read(keyHelpShown);
}

void ShowKeyHelp(GameOutput& out) {
  out.screen().SetCursor(CursorShape::Hidden);
  out.WriteLine("EXPLAIN KEYS");
  out.BlankLine();
  out.BlankLine();
  out.WriteLine("You may use a single key to enter many of the most common commands:");
  out.BlankLine();
  if (!out.ModernKeys) {
    out.WriteLine("        FUNCTION KEYS                        CURSOR KEYS");
    for (const std::string& row : KeyChart(true)) out.WriteLine("    " + row);
  } else {
    // The keypad edits the line under the modern keys, so its place shows the editing keys.
    out.WriteLine("        FUNCTION KEYS                        EDITING KEYS (modern)");
    const std::array<std::string_view, 17> editing = {
        "",
        "<--  -->       move in the line",
        "Home  End      to its start, its end",
        "Backspace      delete to the left",
        "Del            delete under the cursor",
        "",
        "^  v           earlier, later commands",
        "Ctrl-P Ctrl-N  earlier, later commands",
        "",
        "-  +           typed as they are",
        "",
        "/help          the player's commands",
    };
    std::vector<std::string> rows = KeyChart(false);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      std::string row = rows[i];
      if (i < editing.size() && !editing[i].empty()) {
        row.resize(static_cast<std::size_t>(kKeypad), ' ');
        row += editing[i];
      }
      out.WriteLine("    " + row);
    }
  }
  // The player program's own commands are typed, not keyed, but this is where players look for them.
  out.WriteLine("    Or type: /undo /redo /restart /history /status /settings /scrollback /help");
  out.PauseForReturn();
  out.screen().SetCursor(CursorShape::Input);
}

}  // namespace zelt
