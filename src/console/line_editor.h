// ReadLine: the line editor with its echo, upper-casing, backspace and key commands.
#pragma once

#include "console/output.h"
#include "world/text.h"

namespace zelt {

// Reads one typed line, upper case. With functionKeys, function and keypad keys enter commands.
Line ReadLine(GameOutput& out, bool echoUpperCase, bool functionKeys);
// The same; keyHelpShown tells whether "?" brought up the key help, after which the caller should
// have the room described again.
Line ReadLine(GameOutput& out, bool echoUpperCase, bool functionKeys, bool& keyHelpShown);
// The chart of the command keys, shown on "?".
void ShowKeyHelp(GameOutput& out);

// The command of an extended key's scan code, when it has one.
std::string_view KeyCommand(int scanCode);

}  // namespace zelt
