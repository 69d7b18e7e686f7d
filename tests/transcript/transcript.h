// Transcript scenarios: reading a scenario file, running the real program on it, and showing differences.
//
// A scenario file (tests/transcripts/NAME.txt):
//   # comments, then "key: value" lines:
//   game: tests/fixtures/small.json   a source packed into a fresh directory, where the program runs
//   name: SMALL                       the packed files' name (default: the source's stem in upper case)
//   args: --seed 7 $GAME              arguments after --plain; $GAME is the packed game, added at the
//                                     end when no argument names it (without game:, args stand alone)
//   corrupt: remove .DA4              changes to the packed files before the run, in order:
//   corrupt: truncate .DA2 600          remove EXT, truncate EXT BYTES, cut-lines EXT N (keep N lines),
//   corrupt: line .DA1 6 many           line EXT N TEXT (line N, from 1, becomes TEXT)
//   --- input       lines typed, each ended by Enter
//   --- output      the exact standard output
//   --- stderr      the exact standard error (when absent it must be empty)
//   --- exit        the exit code (default 0)
// A section whose text does not end in a line end has "\ No newline at end" as its last line.
// The fixture's directory shows as $DIR. ZELT_UPDATE_TRANSCRIPTS=1 rewrites the expected sections.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace zelt::test {

// A change made to the packed game files before the run, to make a broken game.
struct Corruption {
  std::string action;  // remove, truncate, line, cut-lines
  std::string extension;
  long number = 0;
  std::string text;
};

struct Scenario {
  std::string path;
  std::optional<std::string> game;  // a fixture source, relative to the source tree
  std::string name;                 // NAME of the packed game files
  std::vector<std::string> args;    // "$GAME" stands for the packed game's path
  std::vector<Corruption> corruptions;
  std::string input;
  std::string output;
  std::optional<std::string> errors;  // standard error; when absent it must be empty
  int exit = 0;
  bool hasExit = false;
};

// Throws std::runtime_error naming the line for a malformed scenario.
Scenario ReadScenario(const std::string& path);
// Rewrites the scenario's expected sections with what the program did.
void RewriteScenario(const Scenario& s, const std::string& output, const std::string& errors, int exit);

struct RunResult {
  std::string output;
  std::string errors;
  int exit = -1;
  int signal = 0;  // the signal that ended the program, 0 when it exited
};

// Runs `program args` in directory `dir` with the given standard input.
RunResult RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& input,
                     const std::string& dir);

// Applies the corruptions to the game files of gamePath (directory + "/" + NAME).
void Corrupt(const std::string& gamePath, const std::vector<Corruption>& corruptions);

// A unified diff of two texts, line by line.
std::string UnifiedDiff(const std::string& expected, const std::string& actual);

}  // namespace zelt::test
