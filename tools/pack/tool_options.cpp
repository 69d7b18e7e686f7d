// The options every game tool answers alike.
#include "tool_options.h"

#include <cstdio>
#include <string_view>

namespace zelt::tools {

std::optional<int> AnswerHelpOrVersion(int argc, char** argv, const char* program, const char* usage) {
  // Only a command line with exactly one argument is looked at, so "--help" next to other
  // arguments gets nullopt and no answer.
  if (argc != 2) return std::nullopt;
  const std::string_view option = argv[1];
  if (option == "--help") {
    std::fputs(usage, stdout);
    return 0;
  }
  if (option == "--version") {
    std::printf("%s %s\n", program, ZELT_VERSION);
    return 0;
  }
  return std::nullopt;
}

}  // namespace zelt::tools
