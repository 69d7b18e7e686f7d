// Wording shared by attacking, shooting, throwing and talking.
#pragma once

#include <string>
#include <string_view>

#include "console/strings.h"

namespace zelt::creatures {

// The word as the replies quote it.
inline std::string Lower(std::string_view word) { return Lowered(word).str(); }
// Refusal shared by every fighting verb when ALL is named.
inline constexpr std::string_view kOneAtATime = "Not everything at once - one at a time!";

}  // namespace zelt::creatures
