// The token reference of the source-format documentation, written from the program's own token table.
#pragma once

#include <string>

namespace zelt::pack {

// Markdown table rows: code, name, parameters, meaning; one row per code 0..171.
std::string TokenTableMarkdown();
// Markdown list of the verb names by number.
std::string VerbTableMarkdown();

}  // namespace zelt::pack
