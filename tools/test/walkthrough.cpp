// Reading walkthrough tests, judging replies against their checks, and blessing a file with replies.
#include "walkthrough.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace zelt::walk {
namespace fs = std::filesystem;
namespace {

// The top file reads at depth 0, so includes may nest 16 deep; a 17th level fails.
constexpr int kMaxIncludeDepth = 16;
// A reply line equal to this after trimming is dropped by ReplyLines.
constexpr std::string_view kPrompt = "What Now?";

// Only spaces, tabs and carriage returns are stripped, never newlines.
std::string Trim(std::string_view s) {
  std::size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t' || s[b - 1] == '\r')) --b;
  return std::string(s.substr(a, b - a));
}

// A trailing carriage return is cut from each line, so CRLF files read the same as LF files. A
// file that cannot be opened throws TestFileError.
std::vector<std::string> FileLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw TestFileError(path + ": cannot read the test file");
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

struct Directive {
  std::string word, arg;
};

// "{room Jetty} {score 0}" -> its groups; none when the line is not made of groups only.
std::optional<std::vector<Directive>> Directives(std::string_view line) {
  std::vector<Directive> out;
  std::string rest = Trim(line);
  while (!rest.empty()) {
    if (rest[0] != '{') return std::nullopt;
    std::size_t close = rest.find('}');
    if (close == std::string::npos) return std::nullopt;
    std::string inside = Trim(std::string_view(rest).substr(1, close - 1));
    std::size_t space = inside.find(' ');
    Directive d{inside.substr(0, space), space == std::string::npos ? "" : Trim(inside.substr(space + 1))};
    out.push_back(d);
    rest = Trim(std::string_view(rest).substr(close + 1));
  }
  return out;
}

// from_chars into an int accepts a leading '-' but rejects '+', spaces, an empty string and values
// outside int's range.
bool IsNumber(const std::string& s) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

// Reads the top file and its includes depth-first into a single test list. open_ is the stack of
// files being read and is used to catch a file that includes itself.
class Reader {
 public:
  explicit Reader(std::string top) : top_(std::move(top)) {}

  std::vector<Test> Read() {
    ReadFile(top_, 0);
    return std::move(tests_);
  }

 private:
  [[noreturn]] void Fail(const Place& at, const std::string& what) { throw TestFileError(at.Describe() + ": " + what); }

  // Lines that come before any {test} start an implicit test named after the top file's stem; for
  // example, "walks/cave.walk" gives "cave".
  Test& Current(const Place& at) {
    if (tests_.empty()) StartTest(fs::path(top_).stem().string(), at);
    return tests_.back();
  }
  // Step 0 has no command and stands for the opening, so checks written before the first command
  // judge the game's opening text.
  void StartTest(std::string name, const Place& at) {
    Test t;
    t.name = std::move(name);
    t.steps.push_back(Step{std::nullopt, at, {}});
    tests_.push_back(std::move(t));
  }

  // Files are matched by their canonical path, so two spellings of one path count as the same
  // file. The path is popped after reading, which means a file may be included twice one after
  // another, but never inside itself.
  void ReadFile(const std::string& path, int depth) {
    std::error_code ec;
    std::string key = fs::weakly_canonical(path, ec).string();
    for (const std::string& open : open_) {
      if (open == key) throw TestFileError(path + ": includes itself");
    }
    if (depth > kMaxIncludeDepth) throw TestFileError(path + ": includes nest too deep");
    open_.push_back(key);
    std::vector<std::string> lines = FileLines(path);
    for (std::size_t i = 0; i < lines.size(); ++i) Line(path, static_cast<int>(i + 1), lines[i], depth);
    open_.pop_back();
  }

  // The first character after trimming picks the line's kind: # is a comment, > a command, {
  // groups, ! absent text, / a regex, and anything else text that must appear.
  void Line(const std::string& path, int number, const std::string& raw, int depth) {
    Place at{path, number};
    std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') return;
    if (line[0] == '>') {
      // The command is trimmed. A bare ">" gives an empty command, which is typed as an empty
      // line.
      Current(at).steps.push_back(Step{Trim(std::string_view(line).substr(1)), at, {}});
      return;
    }
    if (line[0] == '{') {
      std::optional<std::vector<Directive>> ds = Directives(line);
      if (!ds) Fail(at, "a line starting with { holds {word value} groups only (write \\{ for a text)");
      for (const Directive& d : *ds) Apply(d, at, path, depth);
      return;
    }
    if (line[0] == '!') {
      std::string text = Trim(std::string_view(line).substr(1));
      if (text.empty()) Fail(at, "! needs the text that must not appear");
      AddCheck(at, CheckKind::Absent, text);
      return;
    }
    if (line[0] == '/') {
      // For example, "/a+/" holds the regex "a+", while a lone "/" fails the length test. The
      // regex is compiled here only to reject a bad one early, with its place; Judge compiles it
      // again.
      if (line.size() < 2 || line.back() != '/') Fail(at, "a regular expression is written /REGEX/");
      std::string re = line.substr(1, line.size() - 2);
      try {
        std::regex compiled(re);
      } catch (const std::regex_error& e) {
        Fail(at, "the regular expression /" + re + "/ is not valid: " + e.what());
      }
      AddCheck(at, CheckKind::Matches, re);
      return;
    }
    // A single leading backslash is removed and the rest is trimmed, so "\> go" checks for "> go".
    if (line[0] == '\\') line = Trim(std::string_view(line).substr(1));
    AddCheck(at, CheckKind::Appears, line);
  }

  void AddCheck(const Place& at, CheckKind kind, std::string text) {
    // A check joins the current test's last step, so it judges the reply to the command line above
    // it.
    Current(at).steps.back().checks.push_back(Check{kind, std::move(text), at});
  }

  void Apply(const Directive& d, const Place& at, const std::string& path, int depth) {
    if (d.word == "test") {
      if (d.arg.empty()) Fail(at, "{test NAME} needs a name");
      StartTest(d.arg, at);
    } else if (d.word == "seed") {
      std::uint32_t seed = 0;
      auto [end, ec] = std::from_chars(d.arg.data(), d.arg.data() + d.arg.size(), seed);
      if (d.arg.empty() || ec != std::errc() || end != d.arg.data() + d.arg.size()) {
        Fail(at, "{seed N} needs a whole number, not \"" + d.arg + "\"");
      }
      Test& t = Current(at);
      // More than one step means a command has already been read.
      if (t.steps.size() > 1) Fail(at, "{seed N} comes before the test's first command");
      t.seed = seed;
    } else if (d.word == "include") {
      if (d.arg.empty()) Fail(at, "{include FILE} needs a file");
      // The include path is taken relative to the including file's directory.
      fs::path target = fs::path(path).parent_path() / d.arg;
      try {
        ReadFile(target.string(), depth + 1);
      } catch (const TestFileError& e) {
        // Each include level adds its own place, so a deep error shows the whole chain.
        throw TestFileError(at.Describe() + ": in the include: " + e.what());
      }
    } else if (d.word == "room") {
      if (d.arg.empty()) Fail(at, "{room NAME} needs the room's name");
      AddCheck(at, CheckKind::Room, d.arg);
    } else if (d.word == "score" || d.word == "moves") {
      if (!IsNumber(d.arg)) Fail(at, "{" + d.word + " N} needs a number, not \"" + d.arg + "\"");
      AddCheck(at, d.word == "score" ? CheckKind::Score : CheckKind::Moves, d.arg);
    } else if (d.word == "status") {
      // The whole status line at once: {status ROOM | SCORE | MOVES}.
      std::vector<std::string> parts;
      // For example, "Jetty | 5 | 12" splits into "Jetty", "5" and "12". Any extra bar makes more
      // than three parts, which fails.
      for (std::size_t from = 0;;) {
        std::size_t bar = d.arg.find('|', from);
        parts.push_back(Trim(std::string_view(d.arg).substr(from, bar == std::string::npos ? bar : bar - from)));
        if (bar == std::string::npos) break;
        from = bar + 1;
      }
      if (parts.size() != 3 || parts[0].empty() || !IsNumber(parts[1]) || !IsNumber(parts[2])) {
        Fail(at, "{status ROOM | SCORE | MOVES} needs a room's name and two numbers, not \"" + d.arg + "\"");
      }
      AddCheck(at, CheckKind::Room, parts[0]);
      AddCheck(at, CheckKind::Score, parts[1]);
      AddCheck(at, CheckKind::Moves, parts[2]);
    } else {
      Fail(at, "unknown {" + d.word + "}: the groups are test, seed, include, room, score, moves and status");
    }
  }

  std::string top_;
  std::vector<Test> tests_;
  std::vector<std::string> open_;
};

// Gives nothing on a pass and the reason on a failure. Text checks look inside one line at a time,
// so their text cannot span lines. Score and moves are compared as strings, so "05" never matches
// 5.
std::optional<std::string> Judge(const Check& c, const std::vector<std::string>& lines, const Status& status) {
  auto any = [&](auto&& pred) {
    for (const std::string& l : lines) {
      if (pred(l)) return true;
    }
    return false;
  };
  switch (c.kind) {
    case CheckKind::Appears:
      if (any([&](const std::string& l) { return l.find(c.text) != std::string::npos; })) return std::nullopt;
      return "no line of the reply holds \"" + c.text + "\"";
    case CheckKind::Absent:
      if (!any([&](const std::string& l) { return l.find(c.text) != std::string::npos; })) return std::nullopt;
      return "\"" + c.text + "\" appears in the reply, and must not";
    case CheckKind::Matches: {
      std::regex re(c.text);
      if (any([&](const std::string& l) { return std::regex_search(l, re); })) return std::nullopt;
      return "no line of the reply matches /" + c.text + "/";
    }
    case CheckKind::Room:
      if (Trim(status.room) == c.text) return std::nullopt;
      return "the room is \"" + Trim(status.room) + "\", not \"" + c.text + "\"";
    case CheckKind::Score:
      if (std::to_string(status.score) == c.text) return std::nullopt;
      return "the score is " + std::to_string(status.score) + ", not " + c.text;
    case CheckKind::Moves:
      if (std::to_string(status.moves) == c.text) return std::nullopt;
      return "the moves are " + std::to_string(status.moves) + ", not " + c.text;
  }
  return std::nullopt;
}

// A reply line written as a check that finds it.
std::string AsCheckLine(const std::string& line) {
  std::string t = Trim(line);
  if (!t.empty() && std::string_view(">!/{#\\").find(t[0]) != std::string_view::npos) return "\\" + t;
  return t;
}

}  // namespace

std::vector<Test> ReadTestFile(const std::string& path) { return Reader(path).Read(); }

// For example, "\n  You are here.\nWhat Now?\n" gives ["You are here."]. Blank lines inside the
// reply are kept.
std::vector<std::string> ReplyLines(const std::string& reply) {
  std::vector<std::string> lines;
  std::istringstream in(reply);
  std::string line;
  // The game's prompt, alone on its line, closes a reply (or stood where the input ended): it is
  // no part of any reply.
  while (std::getline(in, line)) {
    if (Trim(line) != kPrompt) lines.push_back(Trim(line));
  }
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  std::size_t first = 0;
  while (first < lines.size() && lines[first].empty()) ++first;
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(first));
  return lines;
}

// Every check of a step the game never reached fails. A command with no checks still gets one
// failure, so a game that stopped early cannot pass unnoticed.
std::vector<Failure> Evaluate(const Test& test, const std::vector<Outcome>& outcomes) {
  std::vector<Failure> failures;
  for (std::size_t i = 0; i < test.steps.size(); ++i) {
    const Step& step = test.steps[i];
    if (i >= outcomes.size()) {
      for (const Check& c : step.checks) failures.push_back({&step, &c, "the game ended before this command"});
      if (step.checks.empty() && step.command) failures.push_back({&step, nullptr, "the game ended before this command"});
      continue;
    }
    std::vector<std::string> lines = ReplyLines(outcomes[i].reply);
    for (const Check& c : step.checks) {
      if (std::optional<std::string> why = Judge(c, lines, outcomes[i].status)) failures.push_back({&step, &c, *why});
    }
  }
  return failures;
}

// Maps this file's command lines, not those in included files, to their outcomes, skipping step 0
// so opening checks are never rewritten. After a mapped command, its plain text checks are
// replaced by the reply and its group values are refreshed from the status. !, / and # lines are
// kept as written.
void Bless(const std::string& path, const std::vector<Test>& tests, const std::vector<std::vector<Outcome>>& outcomes) {
  // The outcome of each command line of this file.
  std::map<int, const Outcome*> byLine;
  for (std::size_t t = 0; t < tests.size() && t < outcomes.size(); ++t) {
    for (std::size_t i = 1; i < tests[t].steps.size() && i < outcomes[t].size(); ++i) {
      const Step& s = tests[t].steps[i];
      if (s.place.file == path) byLine[s.place.line] = &outcomes[t][i];
    }
  }
  std::vector<std::string> lines = FileLines(path);
  std::string out;
  const Outcome* blessing = nullptr;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& raw = lines[i];
    std::string line = Trim(raw);
    bool command = !line.empty() && line[0] == '>';
    std::optional<std::vector<Directive>> ds = !line.empty() && line[0] == '{' ? Directives(line) : std::nullopt;
    // Blessing ends at the next command or at a {test} or {include} line. A malformed group line
    // gives no directives and is copied unchanged.
    if (command || (ds && !ds->empty() && (ds->front().word == "test" || ds->front().word == "include"))) blessing = nullptr;
    if (blessing != nullptr) {
      // Lines that start with a backslash count as plain checks and are replaced. Empty lines fail
      // this test and are kept.
      bool plainCheck = !line.empty() && std::string_view(">!/{#").find(line[0]) == std::string_view::npos;
      if (plainCheck) continue;  // replaced by the reply's lines
      if (ds) {
        std::string rewritten;
        for (const Directive& d : *ds) {
          std::string value = d.arg;
          if (d.word == "room") value = Trim(blessing->status.room);
          if (d.word == "score") value = std::to_string(blessing->status.score);
          if (d.word == "moves") value = std::to_string(blessing->status.moves);
          if (d.word == "status") {
            value = Trim(blessing->status.room) + " | " + std::to_string(blessing->status.score) + " | " +
                    std::to_string(blessing->status.moves);
          }
          // Groups other than room, score, moves and status keep their own argument. Groups come
          // out as single-spaced "{word value}".
          rewritten += (rewritten.empty() ? "{" : " {") + d.word + (value.empty() ? "" : " " + value) + "}";
        }
        out += rewritten + "\n";
        continue;
      }
    }
    out += raw + "\n";
    // The reply's lines follow the command at once. Empty reply lines are skipped because a blank
    // line is not a check.
    if (command) {
      // The 1-based line number matches the line numbers kept in Place.
      auto it = byLine.find(static_cast<int>(i + 1));
      if (it != byLine.end()) {
        blessing = it->second;
        for (const std::string& l : ReplyLines(blessing->reply)) {
          if (!l.empty()) out += AsCheckLine(l) + "\n";
        }
      }
    }
  }
  // The result is written beside the file first, so a failed write leaves the test file as it was.
  std::string temp = path + ".bless-tmp";
  {
    std::ofstream f(temp, std::ios::binary | std::ios::trunc);
    f << out;
    if (!f.flush()) throw TestFileError(path + ": cannot write the blessed test");
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  // When the rename fails, the temporary file is removed before the error is thrown.
  if (ec) {
    fs::remove(temp, ec);
    throw TestFileError(path + ": cannot replace the test file");
  }
}

}  // namespace zelt::walk
