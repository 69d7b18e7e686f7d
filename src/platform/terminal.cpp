// The full-screen front end, or plain text on the terminal when it cannot be driven full-screen.
#include "platform/terminal.h"

#include <unistd.h>

#include "platform/curses_console.h"
#include "platform/plain.h"

namespace zelt {

TerminalFrontEnd MakeTerminalFrontEnd(bool forceMono) {
  TerminalFrontEnd fe;
  if (auto screen = CursesScreen::Open(forceMono)) {
    fe.keyboard = std::make_unique<CursesKeyboard>(*screen);
    fe.screen = std::move(screen);
    return fe;
  }
  auto screen = std::make_unique<PlainScreen>(stdout, true);
  fe.keyboard = std::make_unique<PlainKeyboard>(STDIN_FILENO, *screen);
  fe.screen = std::move(screen);
  return fe;
}

}  // namespace zelt
