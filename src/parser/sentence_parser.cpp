// The sentence parser: words, verb forms, adjectives and the fixed positions of verb, noun, preposition, object.
#include "parser/sentence_parser.h"

#include "console/strings.h"
#include "parser/parser.h"

namespace zelt {

namespace {

// Every byte below '0' or above 'z' separates words. The range '0' to 'z' also holds ':' to '@'
// and '[' to '`', so those bytes count as word characters.
bool IsSeparator(char c) {
  auto u = static_cast<unsigned char>(c);
  return u < '0' || u > 'z';
}
// An apostrophe or hyphen extends a word that has already started, so DON'T stays one word. A
// leading apostrophe is skipped with the separators before the word.
bool ContinuesWord(char c) { return !IsSeparator(c) || c == '\'' || c == '-'; }

// ParseSentence replaces these words with the last noun.
bool IsPronoun(std::string_view w) { return w == "HER" || w == "HIM" || w == "THEM" || w == "IT"; }

struct Abbreviation {
  std::string_view shortForm, verb;
};
constexpr Abbreviation kOneLetter[] = {{"E", "EAST"}, {"S", "SOUTH"}, {"N", "NORTH"}, {"W", "WEST"},
                                       {"U", "UP"},   {"D", "DOWN"},  {"L", "LOOK"},  {"I", "INVENTORY"},
                                       {"H", "HELP"}, {"Q", "QUIT"}};
constexpr Abbreviation kTwoLetters[] = {
    {"EX", "EXAMINE"}, {"NE", "NORTHEAST"}, {"SE", "SOUTHEAST"}, {"NW", "NORTHWEST"}, {"SW", "SOUTHWEST"}};
// This table is checked for every first word after the length-keyed tables. A word expanded there
// is compared here in its expanded form, so EX becomes EXAMINE and then matches nothing.
constexpr Abbreviation kAnyLength[] = {{"EXT", "EXTINGUISH"}, {"LEAVE", "EXIT"}};

// Only word 1 is compared. The first entry it equals replaces it, and no later entry is consulted.
template <std::size_t N>
void Expand(const Abbreviation (&table)[N], WordList& words) {
  for (const auto& a : table) {
    if (words[1] == a.shortForm) {
      words.Set(1, a.verb);
      return;
    }
  }
}

// A built-in form: first word, an optional second word, what the verb becomes and what TypedVerb quotes
// (empty: the first word as typed). A form with a second word consumes it.
struct VerbForm {
  std::string_view first, second, verb, typed;
};
// The loop takes the first matching form, so two-word forms must come before the bare forms with
// the same first word, such as PICK UP and TAKE OFF before GET and TAKE, and the PUT pairs before
// PUT. For example, TAKE OFF HAT becomes REMOVE HAT with TypedVerb "take off".
constexpr VerbForm kVerbForms[] = {
    {"PICK", "UP", "GET", "PICK UP"},
    {"TAKE", "OFF", "REMOVE", "TAKE OFF"},
    {"GET", "", "GET", ""},
    {"TAKE", "", "GET", ""},
    {"DUMP", "", "THROW", ""},
    {"CAST", "", "THROW", ""},
    {"THROW", "", "THROW", ""},
    {"SHOUT", "", "YELL", ""},
    {"YELL", "", "YELL", ""},
    {"SCREAM", "", "YELL", ""},
    {"CHECK", "", "EXAMINE", ""},
    {"INSPECT", "", "EXAMINE", ""},
    {"EXAMINE", "", "EXAMINE", ""},
    {"FIGHT", "", "ATTACK", ""},
    {"HIT", "", "ATTACK", ""},
    {"ATTACK", "", "ATTACK", ""},
    {"KILL", "", "ATTACK", ""},
    {"TOUCH", "", "PUSH", ""},
    {"PUSH", "", "PUSH", ""},
    {"FIRE", "", "FIRE", ""},
    {"SHOOT", "", "FIRE", ""},
    {"SHUT", "", "CLOSE", ""},
    {"CLOSE", "", "CLOSE", ""},
    {"LOOK", "IN", "EXAMINE", "LOOK AT"},
    {"LOOK", "AT", "EXAMINE", "LOOK AT"},
    {"GO", "INTO", "ENTER", "GO INTO"},
    {"GO", "IN", "ENTER", "GO INTO"},
    {"TALK", "TO", "TELL", "TALK TO"},
    {"TALK", "WITH", "TELL", "TALK WITH"},
    {"PUT", "DOWN", "DROP", "PUT DOWN"},
    {"PUT", "ON", "WEAR", "PUT ON"},
    {"PUT", "OUT", "EXTINGUISH", "PUT OUT"},
    {"PLACE", "", "PUT", ""},
    {"PUT", "", "PUT", ""},
};

// ParseSentence goes on storing the words after a failure, but it returns before pronouns and noun
// resolution once ParseFailed is set.
void Fail(Game& g, std::string_view message) {
  g.out.WriteLine(message);
  g.sentence.ParseFailed = true;
}

void NotUnderstood(Game& g, std::string_view word, std::string_view as) {
  std::string text = "I don't understand ";
  text += word;
  text += as;
  Fail(g, text);
}

void NeedPreposition(Game& g, std::string_view verb, std::string_view noun) {
  std::string text = "You need a preposition and object whenever you try to \"";
  text += verb;
  text += ' ';
  text += noun;
  text += "\"!";
  Fail(g, text);
}

// When either line flag is set, ParseSentence lets a sentence borrow its verb, preposition or
// object from elsewhere in the input line.
bool LineIsSplit(const Game& g) { return g.line.MoreSentences || g.line.SeveralSentences; }

}  // namespace

// Noise words are removed only after the split, so they count toward the limit. Twelve words plus
// THE fail even though THE would later be dropped, and the first twelve words are still kept.
void SplitWords(Game& g, std::string_view text, WordList& words) {
  words = WordList{};
  std::size_t i = 0;
  auto skipSeparators = [&] {
    while (i < text.size() && IsSeparator(text[i])) ++i;
  };
  skipSeparators();
  while (words.count < kMaxSentenceWords && i < text.size()) {
    ++words.count;
    std::size_t start = i;
    while (i < text.size() && ContinuesWord(text[i])) ++i;
    words.Set(words.count, text.substr(start, i - start));
    skipSeparators();
  }
  if (i < text.size()) Fail(g, "Too many words in sentence");
  // k advances only when nothing was removed, because RemoveWord shifts the next word into slot k.
  for (int k = 1; k <= words.count;) {
    if (IsNoiseWord(words[k])) {
      RemoveWord(words, k);
    } else {
      ++k;
    }
  }
}

// An out-of-range k is ignored. The vacated last slot is cleared, so reads past the new count
// still give an empty word.
void RemoveWord(WordList& words, int k) {
  if (k < 1 || k > words.count) return;
  for (int j = k; j < words.count; ++j) words.Set(j, words[j + 1]);
  words.Set(words.count, "");
  --words.count;
}

// With A B C and the new word V, the list becomes V A B C with count 4. When the list is full, the
// count stays 12.
void InsertFirstWord(WordList& words, std::string_view w) {
  int last = words.count < kMaxSentenceWords ? words.count + 1 : kMaxSentenceWords;
  for (int j = last; j > 1; --j) words.Set(j, words[j - 1]);
  words.Set(1, w);
  words.count = last;
}

// TypedVerb starts as a single space, meaning not yet set. The steps run in order: abbreviations,
// built-in forms, game synonyms, then room verb words. Each later match overrides both word 1 and
// TypedVerb from an earlier one.
void NormaliseVerb(Game& g, WordList& words) {
  Word& typed = g.sentence.TypedVerb;
  typed = " ";
  switch (words[1].size()) {
    case 1: Expand(kOneLetter, words); break;
    case 2: Expand(kTwoLetters, words); break;
    default: break;
  }
  Expand(kAnyLength, words);

  for (const auto& form : kVerbForms) {
    if (words[1] != form.first || (!form.second.empty() && words[2] != form.second)) continue;
    typed = form.typed.empty() ? words[1].view() : form.typed;
    words.Set(1, form.verb);
    if (!form.second.empty()) RemoveWord(words, 2);
    break;
  }

  // A word listed for several verbs is taken as the highest of them.
  const Word w = words[1];
  if (int verb = g.world.VerbSynonyms.HighestListing(w); verb > 0) {
    typed = w;
    words.Set(1, VerbName(verb));
  }
  if (const RoomRecord* room = g.world.Room(g.world.CurrentRoom); room && InSpacedList(room->RoomVerbWords, w)) {
    typed = w;
    words.Set(1, room->RoomVerb);
  }
  // The singular spelling maps to the table's CHANGE_LOCATIONS.
  if (words[1] == "CHANGE_LOCATION") words.Set(1, "CHANGE_LOCATIONS");

  // When word 1 is still not a verb, TypedVerb quotes the previous verb. Word 1 itself is left for
  // ParseSentence to try as a noun.
  if (IsVerbWord(words[1])) {
    if (typed == " ") typed = words[1];
  } else {
    typed = g.line.PreviousVerb;
  }
  LowerCase(typed);
}

// Looks for a noun, then a creature, named by word k+1 whose adjective equals word k. The loop
// conditions stop at the first hit. Example: GET RED BALL with k = 2 gives GET BALL and returns
// RED.
Word TakeAdjective(const World& w, WordList& words, int k) {
  const Word& named = words[k + 1];
  if (named.empty()) return {};
  bool found = false;
  for (int n = kFirstNoun; n <= w.LastNoun() && !found; ++n) {
    found = IsNamedBy(w, n, named) && w.Noun(n)->Adjective == words[k];
  }
  for (int c = kFirstCreature; c <= w.LastCreature() && !found; ++c) {
    found = IsNamedBy(w, c, named) && w.Creature(c)->Adjective == words[k];
  }
  if (!found) return {};
  Word adjective = words[k];
  RemoveWord(words, k);
  return adjective;
}

// Splits the whole input line again and takes the first preposition anywhere in it. For PUT COIN
// AND KEY IN BOX, AND is not a preposition, so the result is IN and BOX.
Borrowed BorrowPrepObject(Game& g, std::string_view text) {
  WordList words;
  SplitWords(g, text, words);
  Borrowed b;
  int p = 1;
  while (p <= words.count && !IsPreposition(words[p])) ++p;
  if (p > words.count) return b;
  b.Prep = words[p];
  // Removing the adjective moves the object into slot p+1.
  TakeAdjective(g.world, words, p + 1);  // a borrowed object carries no adjective
  // A word that is not a noun leaves Object empty, so Found() is false.
  if (IsNounWord(g.world, words[p + 1])) b.Object = words[p + 1];
  return b;
}

// Resets the sentence, splits the words and normalises the verb. It then arranges the verb, noun,
// preposition and object positions and borrows any missing parts from the line. Finally it
// substitutes pronouns, resolves the noun before the object, and swaps in each thing's own name.
void ParseSentence(Game& g, std::string_view sentence) {
  Sentence& s = g.sentence;
  s.Ambiguous = false;
  s.VerbWord = s.NounWord = s.PrepWord = s.ObjectWord = "";
  s.NounAdjective = s.ObjectAdjective = "";
  s.NounNumber = s.ObjectNumber = 0;
  s.ParseFailed = false;

  g.out.BlankLine();
  // Only a truly empty string gets this reply; text of separators alone goes on to the word
  // checks.
  if (sentence.empty()) {
    Fail(g, "Eh?");
    return;
  }

  WordList words;
  SplitWords(g, sentence, words);
  NormaliseVerb(g, words);
  const World& w = g.world;

  if (IsVerbWord(words[1])) {
    // Direction verbs and lone verbs skip every noun check, so words after NORTH are stored
    // without validation.
    if (!IsDirectionVerb(words[1]) && words.count != 1) {
      s.NounAdjective = TakeAdjective(w, words, 2);
      if (!IsNounWord(w, words[2])) {
        if (IsPreposition(words[2])) {
          // Verb, preposition, noun: LOOK UNDER BED looks under the bed at the bed.
          Word adjective = TakeAdjective(w, words, 3);
          if (IsNounWord(w, words[3])) {
            // LOOK UNDER BED becomes LOOK BED UNDER BED, and both positions share one adjective.
            Word prep = words[2];
            words.Set(2, words[3]);
            words.Set(3, prep);
            words.Set(4, words[2]);
            // Slot 4 is now filled even when the sentence had only three words, so the count is
            // raised to reach it.
            if (words.count < 4) words.count = 4;
            s.NounAdjective = s.ObjectAdjective = adjective;
          } else {
            NotUnderstood(g, words[3], " as the object of a preposition.");
          }
        } else if (words[1] == "EXAMINE") {
          Fail(g, "You see nothing unusual.");
        } else {
          NotUnderstood(g, words[2], " as a noun.");
        }
      } else if (words.count > 2) {
        if (IsPreposition(words[3])) {
          s.ObjectAdjective = TakeAdjective(w, words, 4);
          // An absent object is accepted here; the borrowing step below may still supply one.
          if (!words[4].empty() && !IsNounWord(w, words[4])) {
            NotUnderstood(g, words[4], " as the object of a preposition.");
          }
        } else {
          NotUnderstood(g, words[3], " as a preposition");
        }
      }
    }
  } else if (LineIsSplit(g)) {
    // A sentence that starts with a noun takes its verb from the sentence before it.
    s.NounAdjective = TakeAdjective(w, words, 1);
    if (IsNounWord(w, words[1])) {
      // The rebuilt sentence is previous verb, this noun, then the borrowed preposition and
      // object, which overwrite slots 2 to 4.
      if (NeedsPrepObject(g.line.PreviousVerb)) {
        Borrowed b = BorrowPrepObject(g, g.line.InputLine);
        if (!b.Found()) {
          NeedPreposition(g, g.line.PreviousVerb, words[1]);
        } else {
          words.Set(2, words[1]);
          words.Set(1, g.line.PreviousVerb);
          words.Set(3, b.Prep);
          words.Set(4, b.Object);
        }
      } else {
        // For example, KEY after a GET sentence becomes GET KEY.
        InsertFirstWord(words, g.line.PreviousVerb);
      }
    } else {
      NotUnderstood(g, words[1], " as either a verb or a noun.");
    }
  } else {
    NotUnderstood(g, words[1], " as a verb.");
  }

  // These are stored even for a failed sentence.
  s.VerbWord = words[1];
  s.NounWord = words[2];
  s.PrepWord = words[3];
  s.ObjectWord = words[4];

  // Covers sentences that begin with their own verb and have a noun but no preposition.
  if (LineIsSplit(g) && NeedsPrepObject(s.VerbWord) && s.PrepWord.empty()) {
    Borrowed b = BorrowPrepObject(g, g.line.InputLine);
    if (!b.Found()) {
      NeedPreposition(g, s.VerbWord, s.NounWord);
    } else {
      s.PrepWord = b.Prep;
      s.ObjectWord = b.Object;
    }
  }
  // A failed sentence returns here, so it never updates LastNoun.
  if (s.ParseFailed) return;

  // An object pronoun is replaced before this sentence's noun becomes the last noun.
  if (IsPronoun(s.ObjectWord)) {
    s.ObjectWord = s.LastNoun;
    s.ObjectAdjective = s.LastNounAdjective;
  }
  // A pronoun noun leaves LastNoun unchanged, so IT keeps pointing at the same noun across
  // sentences. Any other noun, even an empty one, replaces it.
  if (IsPronoun(s.NounWord)) {
    s.NounWord = s.LastNoun;
    s.NounAdjective = s.LastNounAdjective;
  } else {
    s.LastNoun = s.NounWord;
    s.LastNounAdjective = s.NounAdjective;
  }

  // ResolveNoun reads MatchAdjective to prefer the thing with that adjective, so it is set before
  // each call.
  s.MatchAdjective = s.NounAdjective;
  if (!s.NounWord.empty()) {
    s.NounNumber = ResolveNoun(g, s.NounWord);
    // AskWhich may read a reply and set ParseFailed, which skips the object.
    if (s.Ambiguous) AskWhich(g, Which::Noun);
  }
  s.MatchAdjective = s.ObjectAdjective;
  if (!s.ParseFailed && !s.ObjectWord.empty()) {
    s.ObjectNumber = ResolveNoun(g, s.ObjectWord);
    if (s.Ambiguous) AskWhich(g, Which::Object);
  }
  if (s.ParseFailed) return;

  // A synonym the player typed gives way to the thing's own name.
  if (!s.NounWord.empty() && w.IsThing(s.NounNumber)) s.NounWord = w.ThingName(s.NounNumber);
  if (!s.ObjectWord.empty() && w.IsThing(s.ObjectNumber)) s.ObjectWord = w.ThingName(s.ObjectNumber);
}

}  // namespace zelt
