// The packer's own copy of the built-in verb table, whose numbers the game files share.
#pragma once

#include <optional>
#include <string_view>

namespace zelt::pack {

inline constexpr int kPackVerbCount = 106;

// The table entry of a verb number; empty outside 0..105.
std::string_view PackVerbName(int number);
// The number of a table entry (exact, upper case); none for a word that is not in the table.
std::optional<int> PackVerbNumber(std::string_view word);

}  // namespace zelt::pack
