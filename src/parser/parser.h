// The parser's interface to the rest of the game: vocabulary, sentences, nouns and input lines.
#pragma once

#include <string_view>

#include "game/game.h"

namespace zelt {

// Vocabulary.
inline constexpr int kHighestVerb = kVerbCount - 1;
int VerbNumber(std::string_view word);        // 0 for ANY and unknown words
std::string_view VerbName(int number);        // the verb table entry; empty outside 0..105
bool IsDirectionVerb(std::string_view word);  // entries 1..13
bool IsNamedBy(const World& w, int thing, std::string_view word);

bool IsVerbWord(std::string_view word);  // a verb table entry, or VERB
bool IsNoiseWord(std::string_view word);
bool IsPreposition(std::string_view word);
bool NeedsPrepObject(std::string_view word);  // verbs that take a preposition and an object
bool IsSpecialNounWord(std::string_view word);
bool IsWholeNumber(std::string_view word);
// A number, a noun's name or synonym, or a special noun word (trimmed and upper-cased first).
bool IsThingWord(const World& w, std::string_view word);
bool IsCreatureWord(const World& w, std::string_view word);
bool IsNounWord(const World& w, std::string_view word);

// Sentences: fills g.sentence from one sentence of the line.
void ParseSentence(Game& g, std::string_view sentence);

// Nouns.
GameInt ResolveNoun(Game& g, std::string_view word);
GameInt ResolveCreature(Game& g, std::string_view word);
// The Which question after an ambiguous resolution of the noun (or of the object).
enum class Which { Noun, Object };
void AskWhich(Game& g, Which which);

// Input lines.
void ReplaceAll(std::string_view pattern, std::string_view replacement, Line& text, bool lower);
void NormaliseSeparators(Line& line);
void FindAddressee(Game& g, Line& line);

}  // namespace zelt
