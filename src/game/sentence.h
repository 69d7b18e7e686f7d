// The parsed sentence and the state of the line being played, read and rewritten by every subsystem.
#pragma once

#include <array>

#include "world/number.h"
#include "world/text.h"

namespace zelt {

struct Sentence {
  Word VerbWord, NounWord, PrepWord, ObjectWord;
  GameInt NounNumber = 0;
  GameInt ObjectNumber = 0;
  Word TypedVerb;
  bool ParseFailed = false;
  GameInt Addressee = 0;
  GameInt SavedAddressee = 0;
  Word AddresseeName;
  Word NounAdjective, ObjectAdjective;
  // Kept from one sentence to the next: what IT and THEM refer to.
  Word LastNoun, LastNounAdjective;
  // Noun resolution's working state.
  bool Ambiguous = false;
  Word MatchAdjective;  // compared with a thing's Adjective; set by whoever resolves
  // The things at hand offered by the Which question: only the first five are kept, the count goes on.
  struct Candidate {
    GameInt Number = 0;
    Word Adjective, Name;
  };
  std::array<Candidate, 5> Candidates{};
  int CandidateCount = 0;
};

struct LineState {
  Line InputLine;
  Line LastLine = " ";
  bool MoreSentences = false;
  bool SeveralSentences = false;
  Word PreviousVerb = " ";
  bool BuiltinPending = false;
};

}  // namespace zelt
