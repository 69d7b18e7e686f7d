// A real terminal for end-to-end tests: a program played inside a tmux server of its own.
#include "support/tmux_terminal.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace zelt::test {

// Standard error is merged into the captured text by the appended redirection; reading continues
// until end of file, the command's exit status is dropped, and a failed popen gives an empty
// string.
std::string Shell(const std::string& command) {
  std::string out;
  if (std::FILE* p = ::popen((command + " 2>&1").c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    ::pclose(p);
  }
  return out;
}

// The text is wrapped in single quotes, and each quote inside becomes '\'' (close, escaped quote,
// reopen): it's becomes 'it'\''s'.
std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// command -v prints the program's path only when it is found, so empty output means no tmux.
bool HaveTmux() { return Shell("command -v tmux").find("tmux") != std::string::npos; }

// The socket name combines the pid with steady-clock ticks, so two Terminals made one after the
// other in the same process get separate servers; -f /dev/null keeps the user's tmux settings out.
// The session is detached, named play and sized width by height.
Terminal::Terminal(const std::string& command, int width, int height)
    : tmux_("tmux -L zelt-e2e-" + std::to_string(::getpid()) + "-" +
            std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + " -f /dev/null ") {
  Shell(tmux_ + "new-session -d -s play -x " + std::to_string(width) + " -y " + std::to_string(height) + " " +
        Quote(command));
}

// Killing the server also ends the program played inside it.
Terminal::~Terminal() { Shell(tmux_ + "kill-server"); }

// The captured pane is split at line ends, and any text after the last one is dropped.
std::vector<std::string> Terminal::Screen() {
  std::string text = Shell(tmux_ + "capture-pane -p -t play");
  std::vector<std::string> rows;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    rows.push_back(text.substr(start, end - start));
  return rows;
}

void Terminal::Keys(const std::string& keys) { Shell(tmux_ + "send-keys -t play " + keys); }

void Terminal::Bytes(const std::string& hex) { Shell(tmux_ + "send-keys -t play -H " + hex); }

void Terminal::Resize(int width, int height) {
  Shell(tmux_ + "resize-window -t play -x " + std::to_string(width) + " -y " + std::to_string(height));
}

// The leading "0" makes empty output, such as when the server has gone, read as 0 instead of
// making stoi throw; stoi stops at the trailing line end.
int Terminal::CursorX() { return std::stoi("0" + Shell(tmux_ + "display -p -t play '#{cursor_x}'")); }
int Terminal::CursorY() { return std::stoi("0" + Shell(tmux_ + "display -p -t play '#{cursor_y}'")); }

// Polls the screen every 100 ms until the deadline; with seconds of 0 or less the test is never
// run and the result is false.
bool Terminal::WaitFor(const std::function<bool(const std::vector<std::string>&)>& test, int seconds) {
  auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (test(Screen())) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

bool Terminal::WaitForPrompt(const std::string& text) {
  return WaitFor([&](const auto& rows) { return LastPrompt(rows) == text; });
}

std::string Terminal::Dump() {
  std::string all;
  for (const auto& row : Screen()) all += "|" + row + "\n";
  return all;
}

// The search starts at the bottom row, and a row counts only when it begins with "What Now?".
std::string LastPrompt(const std::vector<std::string>& rows) {
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    if (it->rfind("What Now?", 0) == 0) return it->substr(0, it->find_last_not_of(' ') + 1);
  return "";
}

// Each row is searched on its own, so text wrapped across two rows is not found.
bool Shows(const std::vector<std::string>& rows, const std::string& text) {
  for (const auto& row : rows)
    if (row.find(text) != std::string::npos) return true;
  return false;
}

}  // namespace zelt::test
