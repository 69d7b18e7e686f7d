// Small helpers the verbs that handle things share for building their replies.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "console/strings.h"
#include "world/text.h"

namespace zelt {

// Compares letters without regard to case.
inline bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (UpperChar(a[i]) != UpperChar(b[i])) return false;
  }
  return true;
}

inline std::string Cat(std::initializer_list<std::string_view> parts) {
  std::string s;
  for (std::string_view p : parts) s += p;
  return s;
}

}  // namespace zelt
