// The options every game tool answers alike.
#pragma once

#include <optional>

namespace zelt::tools {

// --help prints the usage to standard output and --version the program's version, each alone on
// the command line; the exit status then, none for any other command line.
std::optional<int> AnswerHelpOrVersion(int argc, char** argv, const char* program, const char* usage);

}  // namespace zelt::tools
