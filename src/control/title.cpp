// The title screen with its colour directives, the credits, and the paged instructions.
#include "control/title.h"

#include <optional>
#include <vector>

#include "console/line_editor.h"
#include "console/strings.h"
#include "platform/files.h"
#include "world/colours.h"

namespace zelt {
namespace {

// A text file read line by line; reading past the end gives empty lines, as line input did.
class TextLines {
 public:
  explicit TextLines(std::string all) {
    // A DOS end-of-file mark ends the text.
    if (auto eof = all.find('\x1a'); eof != std::string::npos) all.resize(eof);
    std::size_t start = 0;
    while (start < all.size()) {
      std::size_t end = all.find('\n', start);
      if (end == std::string::npos) end = all.size();
      std::string_view l(all.data() + start, end - start);
      if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
      lines_.emplace_back(l);
      start = end + 1;
    }
  }
  Line Next() { return next_ < lines_.size() ? lines_[next_++] : Line(); }
  bool AtEnd() const { return next_ >= lines_.size(); }

 private:
  std::vector<Line> lines_;
  std::size_t next_ = 0;
};

// The title or instructions file (".TTL", ".INS"); none when the game has none.
std::optional<std::string> ReadTextFile(const Game& g, std::string_view ext) {
  if (g.files.packed) {
    std::optional<std::string_view> bytes = g.files.PackedFile(ext);
    return bytes ? std::optional<std::string>(*bytes) : std::nullopt;
  }
  const std::string path = g.files.PathOf(ext);
  if (!CanOpenForReading(path)) return std::nullopt;
  // A title or instructions file is a page or two; anything beyond this is not read (a device
  // or a runaway file must not hang or exhaust the game).
  constexpr std::size_t kMaxTextFile = 1 << 20;
  bool cut = false;
  return ReadFileStart(path, kMaxTextFile, cut).value_or(std::string());
}

// The colours a game starts with, before its title's colour lines.
void UseDefaultColours(Game& g) {
  ApplyColourCommand(g.colours, g.screen.IsMonochrome(), "DEFAULT");
  g.screen.SetColours(g.colours);
}

// A title line that mentions COLOR sets the colours and is shown as an empty line.
void ApplyColourDirective(Game& g, Line& line) {
  Line copy = line;
  TrimUpper(copy);
  if (!Contains(copy, "COLOR")) return;
  ApplyColourCommand(g.colours, g.screen.IsMonochrome(), copy);
  g.screen.SetColours(g.colours);
  line = "";
}

void ShowTitleFile(Game& g, std::string text) {
  TextLines file(std::move(text));
  Line line = file.Next();
  ApplyColourDirective(g, line);
  // Cleared again in the highlight colours so the whole screen takes their background.
  g.screen.ClearWholeScreen();
  g.screen.UseColours(ColourSet::Highlight);
  g.screen.ClearWholeScreen();
  if (file.AtEnd()) return;
  for (;;) {
    if (line.empty()) {
      g.screen.NewLine();
    } else {
      PrintCentred(g, line);
    }
    line = file.Next();
    ApplyColourDirective(g, line);
    g.screen.UseColours(ColourSet::Highlight);
    // The line that ends the title is never shown, not even a last line without the marker.
    if (line == "END OF FILE" || file.AtEnd()) return;
  }
}

void ShowCredits(Game& g) {
  PrintCentred(g, "Created using:  The Vornask 1.35");
  PrintCentred(g, "Vornask was written by Hollin Marsh and Petra Quayle,");
  PrintCentred(g, "who would love to hear about the worlds you build with it.");
  g.out.Write(" ");
  PrintCentred(g, "Quillmoor Software Guild");
  PrintCentred(g, "27 Saltmarsh Row, Suite 4");
  PrintCentred(g, "Fennick Harbour, OR 97999");
  PrintCentred(g, "Telephone (555) 014-2290");
  g.out.Write(" ");
  g.out.LinesSincePause += 2;
}

}  // namespace

void PrintCentred(Game& g, std::string_view text) {
  if (g.out.LinesSincePause >= 23 - g.screen.MissingRows()) {
    g.out.PauseForReturn();
    g.out.LinesSincePause = 0;
  }
  Line line = text;
  if (line.size() > 1) {
    std::string_view v = line.view();
    while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
    line = Line(v);
  }
  for (std::size_t i = 0; i < line.size(); ++i)
    if (line[i] == '#') line[i] = '\xDB';
  g.out.Write(std::string((80 - line.size()) / 2, ' '));
  g.out.WriteLine(line);
  ++g.out.LinesSincePause;
}

void ShowTitle(Game& g) {
  UseDefaultColours(g);
  g.out.PrinterEcho = false;
  g.out.BlankLine();
  g.out.LinesSincePause = 1;

  if (std::optional<std::string> title = ReadTextFile(g, ".TTL")) ShowTitleFile(g, std::move(*title));

  g.screen.UseColours(ColourSet::Normal);
  g.out.BlankLine();
  ++g.out.LinesSincePause;
  ShowCredits(g);
  if (g.keys.IsInteractive()) {
    g.screen.Flush();
    g.keys.WaitUntilKey(5000);
  }
  if (g.gameFilesPresent) PrintCentred(g, "Reading data, please wait (should take 10 to 15 seconds)");
  g.out.LinesSincePause = 1;
}

void ApplyTitleColours(Game& g) {
  UseDefaultColours(g);
  std::optional<std::string> title = ReadTextFile(g, ".TTL");
  if (!title) return;
  TextLines file(std::move(*title));
  for (;;) {
    Line line = file.Next();
    ApplyColourDirective(g, line);
    if (line == "END OF FILE" || file.AtEnd()) return;
  }
}

void OfferInstructions(Game& g) {
  if (std::optional<std::string> instructions = ReadTextFile(g, ".INS")) {
    g.keys.DropTypedAhead();
    g.out.Write("Would you like to read the instructions ? ");
    Line answer = ReadLine(g.out, g.options.echoUpperCase, false);
    // Only an answer beginning with N declines; an empty answer reads them.
    if (answer.empty() || UpperChar(answer[0]) != 'N') {
      g.screen.ClearScreen();
      TextLines file(std::move(*instructions));
      int count = 0;
      for (;;) {
        if (++count >= 22 - g.screen.MissingRows()) {
          g.out.PauseForReturn();
          count = 0;
        }
        Line line = file.Next();
        g.out.WriteLine(line);
        if (Contains(line, "END OF FILE") || file.AtEnd()) break;
      }
      g.out.PauseForReturn();
    }
  }
  g.screen.ClearScreen();
}

}  // namespace zelt
