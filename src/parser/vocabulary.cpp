// The built-in vocabulary: the verb table, the closed word lists and the word predicates.
#include <algorithm>
#include <array>

#include "console/strings.h"
#include "parser/parser.h"

namespace zelt {

namespace {

// Positions are verb numbers shared with the game files; the game-defined verbs interleave.
constexpr std::array<std::string_view, kVerbCount> kVerbTable = {
    "ANY", "NORTH", "SOUTH", "EAST", "WEST", "SOUTHEAST", "SOUTHWEST", "NORTHEAST", "NORTHWEST", "UP", "DOWN",
    "ENTER", "EXIT", "SPECIAL", "THROW", "OPEN", "CLOSE", "LOCK", "UNLOCK", "LOOK", "EXAMINE",
    "CHANGE_LOCATIONS", "READ", "EAT", "DRINK", "SCORE", "ATTACK", "WAIT", "YELL", "PUT", "QUIT", "TELL",
    "INVENTORY", "GET", "ASK", "TURN", "PUSH", "PULL", "PLAY", "LIST", "SHOW", "DROP", "LIST_EXITS", "BRIEF",
    "VERBOSE", "SAVE", "RESTORE", "LIGHT", "EXTINGUISH", "FIRE", "HELP", "WEAR", "REMOVE", "SCRIPT",
    "UNSCRIPT", "MAGIC_WORD", "DUMMY_VERB1", "DUMMY_VERB26", "DUMMY_VERB2", "DUMMY_VERB27", "DUMMY_VERB3",
    "DUMMY_VERB28", "DUMMY_VERB4", "DUMMY_VERB29", "DUMMY_VERB5", "DUMMY_VERB30", "DUMMY_VERB6",
    "DUMMY_VERB31", "DUMMY_VERB7", "DUMMY_VERB32", "DUMMY_VERB8", "DUMMY_VERB33", "DUMMY_VERB9",
    "DUMMY_VERB34", "DUMMY_VERB10", "DUMMY_VERB35", "DUMMY_VERB11", "DUMMY_VERB36", "DUMMY_VERB12",
    "DUMMY_VERB37", "DUMMY_VERB13", "DUMMY_VERB38", "DUMMY_VERB14", "DUMMY_VERB39", "DUMMY_VERB15",
    "DUMMY_VERB40", "DUMMY_VERB16", "DUMMY_VERB41", "DUMMY_VERB17", "DUMMY_VERB42", "DUMMY_VERB18",
    "DUMMY_VERB43", "DUMMY_VERB19", "DUMMY_VERB44", "DUMMY_VERB20", "DUMMY_VERB45", "DUMMY_VERB21",
    "DUMMY_VERB46", "DUMMY_VERB22", "DUMMY_VERB47", "DUMMY_VERB23", "DUMMY_VERB48", "DUMMY_VERB24",
    "DUMMY_VERB49", "DUMMY_VERB25", "DUMMY_VERB50",
};

// SplitWords removes these after splitting, so they never reach the verb or noun positions.
constexpr std::string_view kNoiseWords[] = {"THE", "PLEASE", "NOW", "A", "AN", "ITS", "MY"};
// Several entries also appear in other lists: ANY is verb 0 and a special noun word, and UP and
// DOWN are direction verbs. Which meaning applies depends on which position is being checked.
constexpr std::string_view kPrepositions[] = {"TO",     "INTO",   "WITH",   "FOR",     "FROM",   "AT",
                                              "ABOUT",  "ANY",    "BEHIND", "ACROSS",  "OVER",   "UNDER",
                                              "BY",     "BESIDE", "NEAR",   "INSIDE",  "THROUGH", "THRU",
                                              "DOWN",   "UP",     "OFF",    "ON",      "IN"};
// For these verbs, ParseSentence borrows a missing preposition and object from elsewhere in a
// split line, or fails asking for them.
constexpr std::string_view kPrepObjectVerbs[] = {"UNLOCK", "LOCK", "ASK", "TELL", "PUT", "FIRE"};
constexpr std::string_view kSpecialNounWords[] = {"ALL",  "EXITS", "DOORS", "GAME", "IT",     "THEM", "HIM",
                                                  "HER",  "VERB",  "NAME",  "NOUN", "OBJECT", "ANY",  "DOOR"};

// An exact, case-sensitive comparison against each entry.
template <std::size_t N>
bool InList(const std::string_view (&list)[N], std::string_view word) {
  return std::find(std::begin(list), std::end(list), word) != std::end(list);
}

}  // namespace

// Returns the first matching position, including the game-defined DUMMY entries after MAGIC_WORD.
// Both ANY and an unknown word give 0.
int VerbNumber(std::string_view word) {
  for (int i = 0; i <= kHighestVerb; ++i) {
    if (kVerbTable[static_cast<std::size_t>(i)] == word) return i;
  }
  return 0;
}

// An out-of-range number gives an empty view.
std::string_view VerbName(int number) {
  return number >= 0 && number <= kHighestVerb ? kVerbTable[static_cast<std::size_t>(number)] : std::string_view();
}

// VERB counts as a verb word although it is not in the table.
bool IsVerbWord(std::string_view word) {
  return word == "VERB" || std::find(kVerbTable.begin(), kVerbTable.end(), word) != kVerbTable.end();
}

// Searches positions 1 through 13, NORTH to EXIT. A word not found returns the range end, so the
// result is false, and ANY at position 0 is excluded.
bool IsDirectionVerb(std::string_view word) {
  return std::find(kVerbTable.begin() + 1, kVerbTable.begin() + 14, word) != kVerbTable.begin() + 14;
}

bool IsNoiseWord(std::string_view word) { return InList(kNoiseWords, word); }
bool IsPreposition(std::string_view word) { return InList(kPrepositions, word); }
bool NeedsPrepObject(std::string_view word) { return InList(kPrepObjectVerbs, word); }
bool IsSpecialNounWord(std::string_view word) { return InList(kSpecialNounWords, word); }

// Accepts an optional leading minus followed by at least one digit, so "-" and "" fail. The length
// is not checked, so the digits may exceed any integer range.
bool IsWholeNumber(std::string_view word) {
  if (!word.empty() && word.front() == '-') word.remove_prefix(1);
  return !word.empty() && std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A synonym list names a word only when spaces frame it, so an unframed first or last word never matches.
namespace {

// HasSynonyms picks one test or the other, so the Name is ignored whenever synonyms exist.
template <class Record>
bool NamedBy(const Record& r, std::string_view word) {
  return r.HasSynonyms ? InSpacedList(r.Synonyms, word) : r.Name == word;
}

// Some thing of a table is named by the word. The table itself, not the checked accessors:
// every word of every sentence is looked up here.
template <class Record, std::size_t N>
bool AnyNamedBy(const std::array<Record, N>& table, int count, std::string_view word) {
  for (int i = 0; i < count; ++i) {
    if (NamedBy(table[static_cast<std::size_t>(i)], word)) return true;
  }
  return false;
}

}  // namespace

// Tries the noun accessor, then the creature accessor. A number that neither accepts gives false.
bool IsNamedBy(const World& w, int thing, std::string_view word) {
  if (const auto* n = w.Noun(thing)) return NamedBy(*n, word);
  if (const auto* c = w.Creature(thing)) return NamedBy(*c, word);
  return false;
}

// Works on a trimmed, upper-cased copy, unlike IsCreatureWord, which matches the word exactly as
// given.
bool IsThingWord(const World& w, std::string_view word) {
  Word copy = word;
  TrimUpper(copy);
  if (copy.empty()) return false;
  if (IsWholeNumber(copy)) return true;
  return AnyNamedBy(w.nouns, w.LastNoun() + 1 - kFirstNoun, copy) || IsSpecialNounWord(copy);
}

bool IsCreatureWord(const World& w, std::string_view word) {
  return !word.empty() && AnyNamedBy(w.creatures, w.LastCreature() + 1 - kFirstCreature, word);
}

// True when the word is a thing word or a creature word.
bool IsNounWord(const World& w, std::string_view word) { return IsThingWord(w, word) || IsCreatureWord(w, word); }

}  // namespace zelt
