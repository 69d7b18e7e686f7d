// Placeholder parser: the verb, noun, preposition and object by position (the full parser replaces this).
#include <sstream>

#include "console/strings.h"
#include "parser/parser.h"

namespace zelt {

namespace {
// The first 56 verb names in verb-number order, with ANY at index 0; the look-ups below treat a
// position in this array as the verb's number.
const char* const kVerbs[56] = {"ANY", "NORTH", "SOUTH", "EAST", "WEST", "SOUTHEAST", "SOUTHWEST", "NORTHEAST",
                                "NORTHWEST", "UP", "DOWN", "ENTER", "EXIT", "SPECIAL", "THROW", "OPEN", "CLOSE",
                                "LOCK", "UNLOCK", "LOOK", "EXAMINE", "CHANGE_LOCATIONS", "READ", "EAT", "DRINK",
                                "SCORE", "ATTACK", "WAIT", "YELL", "PUT", "QUIT", "TELL", "INVENTORY", "GET", "ASK",
                                "TURN", "PUSH", "PULL", "PLAY", "LIST", "SHOW", "DROP", "LIST_EXITS", "BRIEF",
                                "VERBOSE", "SAVE", "RESTORE", "LIGHT", "EXTINGUISH", "FIRE", "HELP", "WEAR", "REMOVE",
                                "SCRIPT", "UNSCRIPT", "MAGIC_WORD"};
}

// A linear, exact and case-sensitive scan. An unknown word gives 0, the same number as ANY, so the
// result alone cannot tell the two apart.
int VerbNumber(std::string_view word) {
  for (int i = 0; i < 56; ++i) {
    if (word == kVerbs[i]) return i;
  }
  return 0;
}
std::string_view VerbName(int number) { return number >= 0 && number < 56 ? kVerbs[number] : ""; }
// Numbers 1 to 13 run from NORTH to EXIT. Unknown words map to 0, so they are never direction
// verbs.
bool IsDirectionVerb(std::string_view word) {
  int n = VerbNumber(word);
  return n >= 1 && n <= 13;
}
// A thing with synonyms is matched only through its spaced synonym list, and its Name is then not
// consulted. A thing without synonyms must have a Name exactly equal to the word.
bool IsNamedBy(const World& w, int thing, std::string_view word) {
  if (const auto* n = w.Noun(thing)) return n->HasSynonyms ? InSpacedList(n->Synonyms, word) : n->Name == word;
  if (const auto* c = w.Creature(thing)) return c->HasSynonyms ? InSpacedList(c->Synonyms, word) : c->Name == word;
  return false;
}

// Splits on whitespace into at most four words by position and ignores the rest; missing positions
// stay empty. An empty verb only prints a message and sets ParseFailed, and the noun and object
// are still resolved.
void ParseSentence(Game& g, std::string_view sentence) {
  Sentence& s = g.sentence;
  std::istringstream in{std::string(sentence)};
  std::string words[4];
  for (auto& w : words) in >> w;
  s.VerbWord = words[0];
  s.NounWord = words[1];
  s.PrepWord = words[2];
  s.ObjectWord = words[3];
  s.TypedVerb = words[0];
  LowerCase(s.TypedVerb);
  s.ParseFailed = s.VerbWord.empty();
  if (s.ParseFailed) g.out.WriteLine("I don't understand.");
  s.NounNumber = ResolveNoun(g, s.NounWord);
  s.ObjectNumber = ResolveNoun(g, s.ObjectWord);
}

// Gives the first matching noun, else the first matching creature, else 0.
GameInt ResolveNoun(Game& g, std::string_view word) {
  for (int n = kFirstNoun; n <= g.world.LastNoun(); ++n) {
    if (IsNamedBy(g.world, n, word)) return static_cast<GameInt>(n);
  }
  for (int c = kFirstCreature; c <= g.world.LastCreature(); ++c) {
    if (IsNamedBy(g.world, c, word)) return static_cast<GameInt>(c);
  }
  return 0;
}
// When a noun shares the word with a creature, the noun is found first, so this returns 0.
GameInt ResolveCreature(Game& g, std::string_view word) {
  GameInt n = ResolveNoun(g, word);
  return g.world.IsCreature(n) ? n : 0;
}

void ReplaceAll(std::string_view, std::string_view, Line&, bool) {}
void NormaliseSeparators(Line&) {}
void FindAddressee(Game&, Line&) {}

}  // namespace zelt
