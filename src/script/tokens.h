// Token codes of the scripted commands: their names and how many parameter words follow each.
#pragma once

#include <optional>
#include <string_view>

namespace zelt {

inline constexpr int kTokenNot = 90;
inline constexpr int kTokenOr = 91;
inline constexpr int kFirstAction = 92;
inline constexpr int kLastToken = 171;

// Parameter words after a token. Codes without a meaning (172..255, and anything outside
// 0..255) take none, so an illegal token skips only itself and the list stays in step.
int ParamCount(int code);
// The token's name; empty for a code without one.
std::string_view TokenName(int code);
// The code of a token name (exact, case-sensitive); none for an unknown name.
std::optional<int> TokenCode(std::string_view name);

}  // namespace zelt
