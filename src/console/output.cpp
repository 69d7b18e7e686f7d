// The output writer's chunk rules and the printer echo.
#include "console/output.h"

#include "platform/cp437.h"

namespace zelt {

void GameOutput::Request(std::string_view text, bool lineEnd) {
  // A request is the text followed by CR LF when it ends a line; it reaches the devices in chunks
  // of at most 128 bytes. Only positions below text.size() are text.
  const std::size_t total = text.size() + (lineEnd ? 2 : 0);
  IoResult = 0;
  bool echo = PrinterEcho;
  for (std::size_t start = 0; start < total || (start == 0 && total == 0); start += kChunk) {
    std::size_t end = std::min(total, start + kChunk);
    std::string_view part = start < text.size() ? text.substr(start, std::min(end, text.size()) - start) : std::string_view();
    bool endsLine = lineEnd && end == total;
    bool spaceThenLineEnd = lineEnd && start + 1 == text.size() && text[start] == ' ' && end == total;
    if (spaceThenLineEnd) {
      screen_.NewLine();
    } else {
      if (!part.empty()) screen_.Write(part);
      if (endsLine) screen_.NewLine();
    }
    if (echo) {
      std::string bytes = Cp437ToUtf8(part);
      if (endsLine) bytes += '\n';
      if (!bytes.empty() && !printer_.Print(bytes)) {
        // The transcript can no longer be written: stop echoing rather than fail every write.
        IoResult = 255;
        PrinterEcho = false;
        echo = false;
        printerFailed_ = true;
      }
    }
    if (total == 0) break;
  }
  // Said once the line in progress is complete, so that it does not break into the game's text.
  if (printerFailed_ && lineEnd) {
    printerFailed_ = false;
    screen_.Write(" *** Printer is not ready to Print ***");
    screen_.NewLine();
  }
}

void GameOutput::PauseForReturn() {
  if (NoMore) return;
  BlankLine();
  screen_.UseColours(ColourSet::Highlight);
  screen_.SetCursor(CursorShape::Hidden);
  Write("                    -- Hit <RETURN> to continue --");
  screen_.Flush();
  keys_.ReadPlainLine();
  screen_.UseColours(ColourSet::Normal);
  BlankLine();
}

}  // namespace zelt
