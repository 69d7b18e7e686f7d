// ReadLine: the line editor with its echo, upper-casing, backspace and key commands.
#pragma once

#include <cstddef>
#include <deque>

#include "console/output.h"
#include "world/text.h"

namespace zelt {

inline constexpr int kKeyCtrlN = 14;
inline constexpr int kKeyCtrlP = 16;

// The command lines typed this run, oldest first, for recall with Ctrl-P and Ctrl-N.
class CommandHistory {
 public:
  static constexpr std::size_t kKept = 500;
  // Empty lines and a repeat of the line before are not kept.
  void Add(const Line& line);
  std::size_t size() const { return lines_.size(); }
  const Line& operator[](std::size_t i) const { return lines_[i]; }

 private:
  std::deque<Line> lines_;
};

// Reads one typed line, upper case. With functionKeys, function and keypad keys enter commands.
Line ReadLine(GameOutput& out, bool echoUpperCase, bool functionKeys);
// The same; keyHelpShown tells whether "?" brought up the key help, after which the caller should
// have the room described again.
Line ReadLine(GameOutput& out, bool echoUpperCase, bool functionKeys, bool& keyHelpShown);
// The command prompt's read: as above with the function keys on, and earlier lines recalled from
// the history, which keeps the line typed.
Line ReadCommandLine(GameOutput& out, bool echoUpperCase, CommandHistory& history, bool& keyHelpShown);
// The chart of the command keys, shown on "?"; with the modern keys, the editing keys beside it.
void ShowKeyHelp(GameOutput& out);

// The command of an extended key's scan code, when it has one.
std::string_view KeyCommand(int scanCode);

}  // namespace zelt
