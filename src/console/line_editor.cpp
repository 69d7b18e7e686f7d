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
std::vector<std::string> KeyChart() {
  constexpr int kCell = 10;      // nine places inside and the border
  constexpr int kKeypad = 26;    // 21 places of function keys and five blanks
  BoxCanvas canvas(kKeypad + 4 * kCell + 1, 17);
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

Line ReadLine(GameOutput& out, bool echoUpperCase, bool functionKeys) {
  bool keyHelpShown = false;
  return ReadLine(out, echoUpperCase, functionKeys, keyHelpShown);
}

Line ReadLine(GameOutput& out, bool echoUpperCase, bool functionKeys, bool& keyHelpShown) {
  Screen& screen = out.screen();
  Keyboard& keys = out.keys();
  keyHelpShown = false;
  Line line;
  screen.SetCursor(CursorShape::Input);
  screen.UseColours(ColourSet::Highlight);
  for (bool done = false; !done;) {
    const int c = keys.ReadKey();
    if (c == kKeyEsc && functionKeys) {
      std::string_view command = KeyCommand(keys.ReadKey());
      // What was typed stays on the screen but leaves the line.
      line = command;
      if (command.empty()) continue;
      if (Contains(command, " ")) {
        out.Write(command);
      } else {
        out.WriteLine(command);
        done = true;
      }
    } else if (c == '?') {
      ShowKeyHelp(out);
      keyHelpShown = true;
      line = "LOOK";
      done = true;
    } else if (c == '-' && line.empty()) {
      line = "UP";
      out.WriteLine(line);
      done = true;
    } else if (c == '+') {
      line = "DOWN";
      out.WriteLine(line);
      done = true;
    } else if (c == kKeyBackspace) {
      if (line.empty()) continue;
      line.Truncate(line.size() - 1);
      screen.EraseLastChar();
      // The printer gets the erasing bytes the screen would have had.
      if (out.PrinterEcho) out.printer().Print("\b \b");
    } else if (c == kKeyEnter) {
      out.BlankLine();
      done = true;
    } else {
      const char typed = static_cast<char>(c);
      const char echo = echoUpperCase ? UpperChar(typed) : typed;
      out.Write(std::string_view(&echo, 1));
      line += UpperChar(typed);
    }
  }
  screen.SetCursor(CursorShape::Hidden);
  screen.UseColours(ColourSet::Normal);
  return line;
}

void ShowKeyHelp(GameOutput& out) {
  out.screen().SetCursor(CursorShape::Hidden);
  out.WriteLine("EXPLAIN KEYS");
  out.BlankLine();
  out.BlankLine();
  out.WriteLine("You may use a single key to enter many of the most common commands:");
  out.BlankLine();
  out.WriteLine("        FUNCTION KEYS                        CURSOR KEYS");
  for (const std::string& row : KeyChart()) out.WriteLine("    " + row);
  out.BlankLine();
  out.PauseForReturn();
  out.screen().SetCursor(CursorShape::Input);
}

}  // namespace zelt
