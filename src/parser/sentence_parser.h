// The steps of the sentence parser, open to the tests: the word list and what works on it.
#pragma once

#include <array>
#include <string_view>

#include "game/game.h"

namespace zelt {

inline constexpr int kMaxSentenceWords = 12;

// Words numbered from 1; reading past the count gives an empty word.
struct WordList {
  std::array<Word, kMaxSentenceWords> slots{};
  int count = 0;

  const Word& operator[](int k) const {
    static const Word kNone;
    return k >= 1 && k <= kMaxSentenceWords ? slots[static_cast<std::size_t>(k - 1)] : kNone;
  }
  void Set(int k, std::string_view w) {
    if (k >= 1 && k <= kMaxSentenceWords) slots[static_cast<std::size_t>(k - 1)] = w;
  }
};

// Fills the list; more than twelve words prints its message and sets ParseFailed. Drops noise words.
void SplitWords(Game& g, std::string_view text, WordList& words);
void RemoveWord(WordList& words, int k);
// Puts a new first word in front; when the list is full the last word, never read, is dropped.
void InsertFirstWord(WordList& words, std::string_view w);
// Canonical verb in word 1 and TypedVerb; reads PreviousVerb and the room's verb words.
void NormaliseVerb(Game& g, WordList& words);
// When word k is the adjective of a thing named by word k+1, removes it and returns it; else empty.
Word TakeAdjective(const World& w, WordList& words, int k);

struct Borrowed {
  Word Prep, Object;
  bool Found() const { return !Prep.empty() && !Object.empty(); }
};
// A preposition and its object from another part of the line.
Borrowed BorrowPrepObject(Game& g, std::string_view text);

}  // namespace zelt
