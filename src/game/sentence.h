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
  bool MatchAdjective = false;
  std::array<GameInt, 200> Candidates{};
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
