// Noun resolution: from a word to one noun or creature, and the Which question when several are at hand.
#include "console/line_editor.h"
#include "console/strings.h"
#include "parser/parser.h"
#include "world/queries.h"

namespace zelt {

namespace {

// All things in scan order: the nouns, then the creatures; f returns true to stop the scan.
template <typename F>
void ScanThings(const World& w, int from, F&& f) {
  for (int n = from < kFirstNoun ? kFirstNoun : from; n <= w.LastNoun(); ++n) {
    if (f(n)) return;
  }
  for (int c = from < kFirstCreature ? kFirstCreature : from; c <= w.LastCreature(); ++c) {
    if (f(c)) return;
  }
}

void Offer(Sentence& s, const World& w, int thing) {
  ++s.CandidateCount;
  if (s.CandidateCount <= static_cast<int>(s.Candidates.size())) {
    auto& row = s.Candidates[static_cast<std::size_t>(s.CandidateCount - 1)];
    row.Number = static_cast<GameInt>(thing);
    row.Adjective = w.ThingAdjective(thing);
    row.Name = w.ThingName(thing);
  }
}

}  // namespace

GameInt ResolveNoun(Game& g, std::string_view typed) {
  Sentence& s = g.sentence;
  const World& w = g.world;
  Word word = typed;
  TrimUpper(word);
  s.Ambiguous = false;
  if (word.empty()) return 0;
  // Once a sentence's noun and object are settled, every later look-up of those words agrees.
  if (word == s.NounWord && s.NounNumber != 0) return s.NounNumber;
  if (word == s.ObjectWord && s.ObjectNumber != 0) return s.ObjectNumber;

  int count = 0;
  int first = 0;
  int byAdjective = 0;
  ScanThings(w, kFirstNoun, [&](int t) {
    if (!IsNamedBy(w, t, word)) return false;
    ++count;
    if (first == 0) first = t;
    if (w.ThingAdjective(t) == s.MatchAdjective.view()) byAdjective = t;
    return byAdjective != 0;
  });
  if (byAdjective != 0) return static_cast<GameInt>(byAdjective);
  if (count <= 1) return static_cast<GameInt>(first);

  // Several things bear the word: prefer those at hand, and ask when more than one is.
  s.CandidateCount = 0;
  int choice = first;
  if (IsAtHand(w, first)) Offer(s, w, first);
  ScanThings(w, first + 1, [&](int t) {
    if (IsNamedBy(w, t, word) && IsAtHand(w, t)) {
      Offer(s, w, t);
      choice = t;
    }
    return false;
  });
  s.Ambiguous = s.CandidateCount >= 2;
  return static_cast<GameInt>(choice);
}

GameInt ResolveCreature(Game& g, std::string_view word) {
  GameInt n = ResolveNoun(g, word);
  return g.world.IsCreature(n) ? n : 0;
}

void AskWhich(Game& g, Which which) {
  Sentence& s = g.sentence;
  const Word& word = which == Which::Noun ? s.NounWord : s.ObjectWord;
  GameInt& number = which == Which::Noun ? s.NounNumber : s.ObjectNumber;
  s.Ambiguous = false;
  bool chosen = false;
  const int offered = s.CandidateCount;
  if (offered <= static_cast<int>(s.Candidates.size())) {
    std::string question = "Which \"";
    question += word;
    question += "\", the ";
    for (int i = 0; i < offered; ++i) {
      const auto& row = s.Candidates[static_cast<std::size_t>(i)];
      if (i > 0) question += " or the ";
      question += row.Adjective;
      question += ' ';
      question += row.Name;
    }
    question += '?';
    g.out.WriteLine(question);
    Line reply = ReadLine(g.out, g.options.echoUpperCase, false);
    g.out.BlankLine();
    // Later rows win when the reply names several adjectives.
    for (int i = 0; i < offered; ++i) {
      const auto& row = s.Candidates[static_cast<std::size_t>(i)];
      if (!row.Adjective.empty() && Contains(reply, row.Adjective)) {
        chosen = true;
        number = row.Number;
      }
    }
  }
  if (!chosen) {
    g.out.WriteLine("Please repeat your command again and this time try to");
    std::string text = "be more specific about which \"";
    text += word;
    text += "\" you mean.";
    g.out.WriteLine(text);
    s.ParseFailed = true;
  }
}

}  // namespace zelt
