// Wording shared by attacking, shooting, throwing and talking.
#include "creatures/creature_words.h"

#include "console/strings.h"

namespace zelt::creatures {

std::string Lower(std::string_view word) {
  std::string s(word);
  for (char& c : s) c = LowerChar(c);
  return s;
}

}  // namespace zelt::creatures
