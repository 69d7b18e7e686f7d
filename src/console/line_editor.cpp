// Placeholder line editor: typed keys to an upper-case line (the full editor replaces this).
#include "console/line_editor.h"

#include "console/strings.h"

namespace zelt {

Line ReadLine(GameOutput& out, bool echoUpperCase, bool) {
  Line line;
  for (;;) {
    int k = out.keys().ReadKey();
    if (k == kKeyEnter) break;
    char c = static_cast<char>(k);
    if (line.size() < 80) line += UpperChar(c);
    out.Write(std::string_view(echoUpperCase ? &line[line.size() - 1] : &c, 1));
  }
  out.WriteLine();
  return line;
}

void ShowKeyHelp(GameOutput&) {}

}  // namespace zelt
