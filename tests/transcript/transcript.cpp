// Reading scenario files, running the program under test, corrupting game files and diffing outputs.
#include "transcript/transcript.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/fixture.h"

namespace zelt::test {
namespace {
namespace fs = std::filesystem;

// A marker in the manner of diff's for text whose last line has no line end; Joined, AsSection and
// UnifiedDiff all use it.
constexpr std::string_view kNoNewline = "\\ No newline at end";

// Unlike ReadWholeFile, a file that cannot be opened throws here, so a missing file is never
// mistaken for an empty one.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The stream is checked after writing, so both a failed open and a failed write throw.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path);
}

// A final line end adds no empty line: "a\nb" and "a\nb\n" both give {"a","b"}, "" gives {} and
// "\n" gives {""}.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t nl = text.find('\n', start);
    if (nl == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  return lines;
}

std::vector<std::string> Words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// A section's lines as the text they stand for; a last line "\ No newline at end" drops the final line end.
std::string Joined(std::vector<std::string> lines) {
  // {"x", marker} gives "x" while {"x"} gives "x\n"; the marker counts only as the last line.
  bool noNewline = !lines.empty() && lines.back() == kNoNewline;
  if (noNewline) lines.pop_back();
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    text += lines[i];
    if (!noNewline || i + 1 < lines.size()) text += '\n';
  }
  return text;
}

// The inverse of Joined: "x" becomes "x\n" plus the marker line, which Joined turns back into "x";
// empty text stays empty.
std::string AsSection(const std::string& text) {
  if (text.empty() || text.back() == '\n') return text;
  return text + "\n" + std::string(kNoNewline) + "\n";
}

// The whole string must be the number: "12a" and "" are rejected, and stol's own exceptions, out
// of range included, become the same error naming the place.
long ToNumber(const std::string& s, const std::string& where) {
  try {
    std::size_t used = 0;
    long v = std::stol(s, &used);
    if (used == s.size()) return v;
  } catch (const std::exception&) {
  }
  throw std::runtime_error(where + ": a number was expected, not \"" + s + "\"");
}

}  // namespace

// Lines before the first "--- " header are "key: value" settings (blank and # lines skipped);
// after it each line goes to the current section, and a header repeated later appends to the same
// section.
Scenario ReadScenario(const std::string& path) {
  Scenario s;
  s.path = path;
  std::vector<std::string> lines = SplitLines(ReadFile(path));
  std::string section;
  std::vector<std::string> input, output, errors, exit;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    std::string where = path + ":" + std::to_string(i + 1);
    if (line.rfind("--- ", 0) == 0) {
      section = line.substr(4);
      if (section != "input" && section != "output" && section != "stderr" && section != "exit") {
        throw std::runtime_error(where + ": unknown section \"" + section + "\"");
      }
      // An empty stderr section still sets errors to "", which keeps it apart from a scenario with
      // no stderr section, where errors stays unset.
      if (section == "stderr") s.errors = "";
      if (section == "exit") s.hasExit = true;
      continue;
    }
    if (section.empty()) {
      if (line.empty() || line[0] == '#') continue;
      std::size_t colon = line.find(':');
      if (colon == std::string::npos) throw std::runtime_error(where + ": \"key: value\" was expected");
      std::string key = line.substr(0, colon);
      std::string value = line.substr(colon + 1);
      // Only one space after the colon is dropped; any further spaces stay part of the value.
      if (!value.empty() && value[0] == ' ') value.erase(0, 1);
      if (key == "game") {
        s.game = value;
      } else if (key == "name") {
        s.name = value;
      } else if (key == "args") {
        s.args = Words(value);
      } else if (key == "corrupt") {
        // corrupt: remove EXT | truncate EXT BYTES | cut-lines EXT N | line EXT N TEXT...
        std::vector<std::string> w = Words(value);
        if (w.size() < 2) throw std::runtime_error(where + ": corrupt: ACTION EXTENSION ... was expected");
        Corruption c{w[0], w[1], 0, ""};
        if (c.action == "truncate" || c.action == "cut-lines" || c.action == "line") {
          if (w.size() < 3) throw std::runtime_error(where + ": " + c.action + " needs a number");
          c.number = ToNumber(w[2], where);
        } else if (c.action != "remove") {
          throw std::runtime_error(where + ": unknown corruption \"" + c.action + "\"");
        }
        if (c.action == "line") {
          // The replacement text is everything after the number, spaces included.
          std::size_t at = value.find(w[2], value.find(w[1]) + w[1].size()) + w[2].size();
          c.text = at < value.size() ? value.substr(at + 1) : "";
        }
        s.corruptions.push_back(c);
      } else {
        throw std::runtime_error(where + ": unknown key \"" + key + "\"");
      }
      continue;
    }
    if (section == "input") input.push_back(line);
    if (section == "output") output.push_back(line);
    if (section == "stderr") errors.push_back(line);
    if (section == "exit") exit.push_back(line);
  }
  // Each input line gets a line end, the last one included.
  for (const std::string& line : input) s.input += line + "\n";
  s.output = Joined(output);
  if (s.errors) s.errors = Joined(errors);
  if (s.hasExit) {
    std::string text;
    for (const std::string& line : exit) text += line;
    // Exit lines are joined and only the first word is read; an empty exit section reaches
    // ToNumber as "" and throws.
    s.exit = static_cast<int>(ToNumber(Words(text).empty() ? "" : Words(text)[0], path + " (exit)"));
  }
  if (!s.corruptions.empty() && !s.game) throw std::runtime_error(path + ": corrupt: needs a game");
  return s;
}

// The settings part is copied unchanged and every section is written afresh from the results;
// stderr is written when the scenario had it or the run printed to it, and exit when the scenario
// had it or the code is not 0.
void RewriteScenario(const Scenario& s, const std::string& output, const std::string& errors, int exit) {
  // Everything before the first section stays as it is.
  std::string out;
  for (const std::string& line : SplitLines(ReadFile(s.path))) {
    if (line.rfind("--- ", 0) == 0) break;
    out += line + "\n";
  }
  if (!s.input.empty()) out += "--- input\n" + s.input;
  out += "--- output\n" + AsSection(output);
  if (s.errors || !errors.empty()) out += "--- stderr\n" + AsSection(errors);
  if (s.hasExit || exit != 0) out += "--- exit\n" + std::to_string(exit) + "\n";
  WriteFile(s.path, out);
}

// Standard input comes from a file, and output and errors go to files read after the child ends,
// so no pipe can fill up and stall the child.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                     const std::string& dir) {
  std::string io = FreshDirectory();
  WriteFile(io + "/stdin", input);
  std::vector<std::string> all{program};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // argv points into the strings of all, which stay alive in the child until execv replaces it.
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("cannot start " + program);
  if (child == 0) {
    int in = ::open((io + "/stdin").c_str(), O_RDONLY);
    int out = ::open((io + "/stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = ::open((io + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // 126 marks a failure to set up files or the directory, and 127 a failed execv, both before
    // the program ran.
    if (in < 0 || out < 0 || err < 0 || ::chdir(dir.c_str()) != 0) ::_exit(126);
    ::dup2(in, 0);
    ::dup2(out, 1);
    ::dup2(err, 2);
    // The settings file of whoever runs the tests takes no part.
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    // A program that hangs is ended rather than holding up the tests.
    ::alarm(60);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  // The wait is retried when a signal interrupts it; any other error throws.
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw std::runtime_error("lost the program under test");
  }
  RunResult r;
  r.output = ReadFile(io + "/stdout");
  r.errors = ReadFile(io + "/stderr");
  // exit keeps its default unless the child ended normally; signal is set when it was killed, for
  // example by SIGALRM after the 60-second alarm.
  if (WIFEXITED(status)) r.exit = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  return r;
}

// Corruptions apply in the order given, each to gamePath plus its extension.
void Corrupt(const std::string& gamePath, const std::vector<Corruption>& corruptions) {
  for (const Corruption& c : corruptions) {
    std::string file = gamePath + c.extension;
    if (c.action == "remove") {
      fs::remove(file);
    } else if (c.action == "truncate") {
      // The file is cut to number bytes; a larger number pads it with zero bytes.
      fs::resize_file(file, static_cast<std::uintmax_t>(c.number));
    } else {
      // Text files keep their CRLF line ends.
      std::vector<std::string> lines = SplitLines(ReadFile(file));
      for (std::string& l : lines) {
        if (!l.empty() && l.back() == '\r') l.pop_back();
      }
      // A negative number counts as 0: cut-lines then empties the file, and line throws.
      auto n = static_cast<std::size_t>(c.number < 0 ? 0 : c.number);
      // A count at or above the line count keeps every line, though the file is still rewritten
      // with CRLF ends.
      if (c.action == "cut-lines" && n < lines.size()) lines.resize(n);
      if (c.action == "line") {
        if (n < 1 || n > lines.size()) throw std::runtime_error(file + " has no line " + std::to_string(n));
        lines[n - 1] = c.text;
      }
      std::string text;
      // Every line, the last included, ends in CRLF, so a file that lacked a final line end gains
      // one.
      for (const std::string& l : lines) text += l + "\r\n";
      WriteFile(file, text);
    }
  }
}

std::string UnifiedDiff(const std::string& expected, const std::string& actual) {
  std::vector<std::string> a = SplitLines(expected), b = SplitLines(actual);
  // The marker is added to the last line itself, so texts differing only in the final line end
  // show that line as changed.
  if (!expected.empty() && expected.back() != '\n') a.back() += " " + std::string(kNoNewline);
  if (!actual.empty() && actual.back() != '\n') b.back() += " " + std::string(kNoNewline);
  std::size_t n = a.size(), m = b.size();
  // Above 16 million cells the table of 32-bit counts would take about 64 MB, so both texts are
  // shown whole instead.
  if (n * m > 16'000'000) return "--- expected\n" + expected + "\n+++ actual\n" + actual;
  // Longest common subsequence from the end, then walk forward to an edit script.
  std::vector<std::vector<std::uint32_t>> lcs(n + 1, std::vector<std::uint32_t>(m + 1, 0));
  for (std::size_t i = n; i-- > 0;) {
    for (std::size_t j = m; j-- > 0;) {
      // lcs[i][j] is the length of the longest common subsequence of a[i..] and b[j..]; for
      // a={x,y}, b={y}: lcs[1][0]=1 and lcs[0][0]=1.
      lcs[i][j] = a[i] == b[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    }
  }
  struct Edit {
    char op;
    std::string line;
    std::size_t ai, bi;
  };
  std::vector<Edit> script;
  std::size_t i = 0, j = 0;
  while (i < n || j < m) {
    if (i < n && j < m && a[i] == b[j]) {
      script.push_back({' ', a[i], i++, j++});
    } else if (j < m && (i == n || lcs[i][j + 1] >= lcs[i + 1][j])) {
      script.push_back({'+', b[j], i, j++});
    } else {
      script.push_back({'-', a[i], i++, j});
    }
  }
  constexpr std::size_t kContext = 3;
  std::string out = "--- expected\n+++ actual\n";
  for (std::size_t k = 0; k < script.size();) {
    if (script[k].op == ' ') {
      ++k;
      continue;
    }
    // A hunk starts up to three entries before its first change, fewer at the start of the script.
    std::size_t start = k >= kContext ? k - kContext : 0;
    // A hunk goes on while the changes lie closer than two contexts apart.
    std::size_t lastChange = k;
    // The scan stops once six entries pass with no change, so two changes seven or more entries
    // apart land in separate hunks.
    for (std::size_t t = k; t < script.size() && t - lastChange <= 2 * kContext; ++t) {
      if (script[t].op != ' ') lastChange = t;
    }
    std::size_t end = std::min(script.size(), lastChange + 1 + kContext);
    std::size_t aCount = 0, bCount = 0;
    for (std::size_t t = start; t < end; ++t) {
      if (script[t].op != '+') ++aCount;
      if (script[t].op != '-') ++bCount;
    }
    // ai and bi are 0-based, hence the +1; the counts cover context plus removals for the old side
    // and context plus additions for the new.
    out += "@@ -" + std::to_string(script[start].ai + 1) + "," + std::to_string(aCount) + " +" +
           std::to_string(script[start].bi + 1) + "," + std::to_string(bCount) + " @@\n";
    for (std::size_t t = start; t < end; ++t) out += script[t].op + script[t].line + "\n";
    k = end;
  }
  return out;
}

}  // namespace zelt::test
