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

// Takes over the terminal; Screen::Close gives it back.
TerminalFrontEnd MakeTerminalFrontEnd(bool forceMono);

}  // namespace zelt
