// The full-screen front end, when the terminal can be driven full screen.
#include "platform/terminal.h"

#include "platform/curses_console.h"

namespace zelt {

TerminalFrontEnd MakeTerminalFrontEnd(bool forceMono) {
  TerminalFrontEnd fe;
  if (auto screen = CursesScreen::Open(forceMono)) {
    fe.keyboard = std::make_unique<CursesKeyboard>(*screen);
    fe.screen = std::move(screen);
  }
  return fe;
}

}  // namespace zelt
