// Placeholder until the full-screen back end lands: plain text on the terminal.
#include "platform/terminal.h"

#include <unistd.h>

#include "platform/plain.h"

namespace zelt {

TerminalFrontEnd MakeTerminalFrontEnd(bool) {
  TerminalFrontEnd fe;
  auto screen = std::make_unique<PlainScreen>(stdout, true);
  fe.keyboard = std::make_unique<PlainKeyboard>(STDIN_FILENO, *screen);
  fe.screen = std::move(screen);
  return fe;
}

}  // namespace zelt
