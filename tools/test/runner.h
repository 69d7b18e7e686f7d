// Playing a walkthrough test: in this process on the plain front end, or under another program.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "walkthrough.h"

namespace zelt::walk {

struct GameUnderTest {
  std::string game;  // the game argument as zelt takes it
  // The files of a game packed in memory from its source; none for compiled files.
  std::shared_ptr<const std::map<std::string, std::string>> packed;
};

struct Played {
  std::vector<Outcome> outcomes;  // one per step, as far as the game went
  std::string output;             // the whole plain-mode output
  int exit = 0;                   // the program's exit code
  std::string note;               // what the program would say on standard error
};

// The typed input of a test: its commands, one line each.
std::string InputOf(const Test& t);
// Plays the test as `zelt --plain --no-more --seed N` would, saves and the transcript kept in
// scratchDir. Throws GameFileError for a broken game.
Played PlayNative(const GameUnderTest& game, const Test& test, const std::string& scratchDir);

struct ProgramRun {
  std::string output, errors;
  int exit = -1;
};
// Runs `program --plain --no-more --seed N ... gamePath` with the test's input; throws
// std::runtime_error when it cannot be started.
ProgramRun PlayProgram(const std::string& program, const std::string& gamePath, const Test& test,
                       const std::string& scratchDir);

}  // namespace zelt::walk
