// The parser's interface to the rest of the game: vocabulary, sentences, nouns and input lines.
#pragma once

#include <string_view>

#include "game/game.h"

namespace zelt {

// Vocabulary.
int VerbNumber(std::string_view word);        // 0 for ANY and unknown words
std::string_view VerbName(int number);        // the verb table entry; empty outside 0..105
bool IsDirectionVerb(std::string_view word);  // entries 1..13
bool IsNamedBy(const World& w, int thing, std::string_view word);

// Sentences: fills g.sentence from one sentence of the line.
void ParseSentence(Game& g, std::string_view sentence);

// Nouns.
GameInt ResolveNoun(Game& g, std::string_view word);
GameInt ResolveCreature(Game& g, std::string_view word);

// Input lines.
void ReplaceAll(std::string_view pattern, std::string_view replacement, Line& text, bool lower);
void NormaliseSeparators(Line& line);
void FindAddressee(Game& g, Line& line);

}  // namespace zelt
