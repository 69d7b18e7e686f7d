// ReadLine: the line editor with its echo, upper-casing, backspace and key commands.
#pragma once

#include "console/output.h"
#include "world/text.h"

namespace zelt {

// Reads one typed line, upper case. With functionKeys, function and keypad keys enter commands.
Line ReadLine(GameOutput& out, bool echoUpperCase, bool functionKeys);
// The chart of the command keys, shown on "?".
void ShowKeyHelp(GameOutput& out);

}  // namespace zelt
