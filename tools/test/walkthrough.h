// Walkthrough tests: the plain-text file format of commands and the checks on their replies.
//
//   # a comment                  blank lines and comments are skipped
//   {test NAME}                  starts a test; lines before the first belong to one named after the file
//   {seed N}                     the random seed of the test (before its first command; default 1)
//   {include FILE}               the lines of FILE (relative to this file) in this place
//   > COMMAND                    a line typed to the game (a command, or an answer to its question)
//   TEXT                         must appear within a line of the reply (blanks around it ignored)
//   !TEXT                        must appear in no line of the reply
//   /REGEX/                      some line of the reply matches (ECMAScript syntax)
//   {room NAME} {score N} {moves N}   the status after the command
//   \TEXT                        TEXT as a line that must appear, even when it starts with > ! / { # or a backslash
// Checks before a test's first command apply to the opening (title, introduction, first room).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelt::walk {

// A test file that cannot be read or understood; the message names the file and line.
struct TestFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Place {
  std::string file;
  int line = 0;
  std::string Describe() const { return file + ":" + std::to_string(line); }
};

enum class CheckKind { Appears, Absent, Matches, Room, Score, Moves };

struct Check {
  CheckKind kind;
  std::string text;  // the line, the regular expression, the room name or the number
  Place place;
};

// One typed line and the checks on its reply; index 0 of a test is the opening (no command).
struct Step {
  std::optional<std::string> command;
  Place place;
  std::vector<Check> checks;
};

struct Test {
  std::string name;
  std::uint32_t seed = 1;
  std::vector<Step> steps;
};

// Reads a test file with its includes; throws TestFileError.
std::vector<Test> ReadTestFile(const std::string& path);

// What a test's steps did: for each step, the reply (plain-mode text) and the status after it.
struct Status {
  std::string room;
  int score = 0;
  int moves = 0;
};
struct Outcome {
  std::string reply;
  Status status;
};

struct Failure {
  const Step* step;
  const Check* check;
  std::string why;  // what was wrong, in a line
};

// The checks of the steps that failed; outcomes[i] belongs to steps[i] (a step without one failed).
std::vector<Failure> Evaluate(const Test& test, const std::vector<Outcome>& outcomes);
// The reply's lines as a check sees them: the game's prompt taken off, blanks at the ends kept.
std::vector<std::string> ReplyLines(const std::string& reply);

// Rewrites the file's own commands (not those of its includes): each command's plain-line checks
// become the lines of its reply and its status checks the status after it; the other checks stay.
// outcomes holds, for every test of the file in order, the outcomes of its steps.
void Bless(const std::string& path, const std::vector<Test>& tests, const std::vector<std::vector<Outcome>>& outcomes);

}  // namespace zelt::walk
