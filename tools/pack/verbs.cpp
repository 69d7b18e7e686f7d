// The verb table: 56 built-in verbs, then the fifty game-defined verbs interleaved.
#include "verbs.h"

#include <array>
#include <string>

namespace zelt::pack {
namespace {

// Positions in this array are the verb numbers 0..55, so moving or inserting an entry renumbers
// every verb after it.
constexpr std::array<std::string_view, 56> kBuiltin = {
    "ANY",     "NORTH",   "SOUTH",     "EAST",       "WEST",    "SOUTHEAST",   "SOUTHWEST",  "NORTHEAST",
    "NORTHWEST", "UP",    "DOWN",      "ENTER",      "EXIT",    "SPECIAL",     "THROW",      "OPEN",
    "CLOSE",   "LOCK",    "UNLOCK",    "LOOK",       "EXAMINE", "CHANGE_LOCATIONS", "READ",  "EAT",
    "DRINK",   "SCORE",   "ATTACK",    "WAIT",       "YELL",    "PUT",         "QUIT",       "TELL",
    "INVENTORY", "GET",   "ASK",       "TURN",       "PUSH",    "PULL",        "PLAY",       "LIST",
    "SHOW",    "DROP",    "LIST_EXITS", "BRIEF",     "VERBOSE", "SAVE",        "RESTORE",    "LIGHT",
    "EXTINGUISH", "FIRE", "HELP",      "WEAR",       "REMOVE",  "SCRIPT",      "UNSCRIPT",   "MAGIC_WORD",
};

struct Table {
  std::array<std::string, kPackVerbCount> names;
  Table() {
    for (std::size_t i = 0; i < kBuiltin.size(); ++i) names[i] = kBuiltin[i];
    // DUMMY_VERBk is 54 + 2k for k = 1..25 and 5 + 2k for k = 26..50.
    for (int k = 1; k <= 50; ++k) {
      // Worked: k = 1 gives 56, k = 25 gives 104, k = 26 gives 57, k = 50 gives 105, so the
      // dummies take the even numbers 56..104 and the odd ones 57..105, and with the 56 built-ins
      // each of the 106 slots is filled once.
      int number = k <= 25 ? 54 + 2 * k : 5 + 2 * k;
      names[static_cast<std::size_t>(number)] = "DUMMY_VERB" + std::to_string(k);
    }
  }
};

const Table& Verbs() {
  // Built once on first use as a function-local static and shared by both lookups.
  static const Table table;
  return table;
}

}  // namespace

std::string_view PackVerbName(int number) {
  // Out-of-range numbers give an empty view before the array is touched.
  if (number < 0 || number >= kPackVerbCount) return {};
  return Verbs().names[static_cast<std::size_t>(number)];
}

std::optional<int> PackVerbNumber(std::string_view word) {
  const auto& names = Verbs().names;
  // A linear scan with exact, case-sensitive comparison; the first match wins.
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == word) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace zelt::pack
