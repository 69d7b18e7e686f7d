// The parsed sentence and the state of the line being played, read and rewritten by every subsystem.
#pragma once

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
  GameInt LastNoun = 0;  // what IT and THEM refer to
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
