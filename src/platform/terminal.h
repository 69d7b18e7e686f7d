// The full-screen terminal front end; its header keeps the terminal library out of the core.
#pragma once

#include <memory>

#include "platform/keyboard.h"
#include "platform/screen.h"

namespace zelt {

struct TerminalFrontEnd {
  std::unique_ptr<Screen> screen;
  std::unique_ptr<Keyboard> keyboard;
};

// Takes over the terminal; Screen::Close gives it back. Both parts are empty when the terminal
// cannot be driven full screen (an unknown type, or one that cannot place the cursor).
TerminalFrontEnd MakeTerminalFrontEnd(bool forceMono);

}  // namespace zelt
