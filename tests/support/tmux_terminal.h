// A real terminal for end-to-end tests: a program played inside a tmux server of its own.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zelt::test {

// What the shell prints (standard output and error) for the command.
std::string Shell(const std::string& command);
// The text as one word for the shell.
std::string Quote(const std::string& s);
bool HaveTmux();

// One tmux server of its own, so nothing else running on the machine is touched (nor the server
// of the test before, which may still be on its way out).
class Terminal {
 public:
  explicit Terminal(const std::string& command, int width = 80, int height = 25);
  ~Terminal();
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  std::vector<std::string> Screen();
  // Keys in tmux's send-keys words: "'look' Enter", "C-p", "F8".
  void Keys(const std::string& keys);
  // Bytes as they are, whatever they mean: "e9" sends the single byte 0xE9.
  void Bytes(const std::string& hex);
  void Resize(int width, int height);
  int CursorX();
  int CursorY();
  // Waits until the screen satisfies the test; false after the time is up.
  bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& test, int seconds = 10);
  // Waits until the last prompt on the screen reads exactly text.
  bool WaitForPrompt(const std::string& text);
  // The screen for a failure message.
  std::string Dump();

 private:
  std::string tmux_;
};

// The last row that holds the prompt, without its trailing spaces; "" when none does.
std::string LastPrompt(const std::vector<std::string>& rows);
bool Shows(const std::vector<std::string>& rows, const std::string& text);

}  // namespace zelt::test
