// Input lines before they are split: text replacement, separators, and the creature a line is addressed to.
#include <string>

#include "console/strings.h"
#include "parser/parser.h"

namespace zelt {

namespace {

// Enough for a rewrite that walks one character at a time across a whole line; a game's text that
// keeps rewriting itself beyond this stops instead of hanging the player.
constexpr int kMaxRewrites = 80 * 80;

bool CodeAtMostZ(std::string_view s, std::size_t i) { return i < s.size() && static_cast<unsigned char>(s[i]) <= 'Z'; }

void ReplaceAt(Line& text, std::size_t at, std::size_t length, std::string_view replacement) {
  std::string out(text.view().substr(0, at));
  out += replacement;
  out += text.view().substr(at + length);
  text = out;
}

void ReplaceEvery(std::string_view pattern, std::string_view replacement, Line& text) {
  if (pattern.empty()) return;
  if (replacement.find(pattern) != std::string_view::npos) {
    // Searching again from the start would find the replacement itself for ever: replace each once.
    for (std::size_t from = 0; from < text.size();) {
      std::size_t at = text.view().find(pattern, from);
      if (at == std::string_view::npos) return;
      ReplaceAt(text, at, pattern.size(), replacement);
      from = at + replacement.size();
    }
    return;
  }
  for (int i = 0; i < kMaxRewrites; ++i) {
    std::size_t at = text.view().find(pattern);
    if (at == std::string_view::npos) return;
    ReplaceAt(text, at, pattern.size(), replacement);
  }
}

void CapitaliseFirst(Word& w) {
  if (!w.empty()) w[0] = UpperChar(w[0]);
}

}  // namespace

void ReplaceAll(std::string_view pattern, std::string_view replacement, Line& text, bool lower) {
  const Word pat = pattern;
  Word rep = replacement;
  if (lower) LowerCase(rep);
  // A placeholder's own capitals decide those of what replaces it.
  const bool placeholder = !pat.empty() && pat[0] == '$';
  if (placeholder) {
    LowerCase(rep);
    if (CodeAtMostZ(pat, 1)) {
      CapitaliseFirst(rep);
      if (CodeAtMostZ(pat, 2)) UpperCase(rep);
    }
  }
  ReplaceEvery(pat, rep, text);
  if (placeholder && CodeAtMostZ(pat, 2)) {
    Word lowPat = pat;
    LowerCase(lowPat);
    Word lowRep = rep;
    LowerCase(lowRep);
    ReplaceEvery(lowPat, lowRep, text);
    Word capPat = lowPat;
    capPat[1] = UpperChar(capPat[1]);
    Word capRep = lowRep;
    CapitaliseFirst(capRep);
    ReplaceEvery(capPat, capRep, text);
  }
}

void NormaliseSeparators(Line& line) {
  // In this order: punctuation first, then the doubled spaces and conjunctions it leaves behind.
  constexpr std::string_view kRewrites[][2] = {
      {",", " AND "},           {";", " AND "},          {"  ", " "},       {" AND AND ", " AND "},
      {" AND THEN ", " AND "}, {" IN TO ", " INTO "}, {" NEAR BY ", " BY "}, {" NEXT TO ", " NEAR "},
  };
  for (const auto& r : kRewrites) ReplaceAll(r[0], r[1], line, false);
}

namespace {

// The first run of word characters: its start and end in the line.
std::pair<std::size_t, std::size_t> FirstWordSpan(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size() && !IsWordChar(s[i])) ++i;
  std::size_t j = i;
  while (j < s.size() && IsWordChar(s[j])) ++j;
  return {i, j};
}

// The line after its first word, with one space appended.
void DropFirstWord(Line& line, std::size_t end) {
  Line rest = line.view().substr(end);
  rest += ' ';
  line = rest;
}

}  // namespace

void FindAddressee(Game& g, Line& line) {
  auto [start, end] = FirstWordSpan(line);
  const Word word = line.view().substr(start, end - start);
  // Most lines start with a verb: resolve only a word that names some creature.
  GameInt number = IsCreatureWord(g.world, word) ? ResolveCreature(g, word) : 0;
  if (word == "ANYBODY" || word == "ANYONE") number = kAnybody;
  if (word == "EVERYBODY" || word == "EVERYONE") number = kEverybody;

  Sentence& s = g.sentence;
  if (number == 0) {
    s.Addressee = 0;
    s.AddresseeName = "";
    return;
  }
  s.Addressee = number;
  s.AddresseeName = word;
  LowerCase(s.AddresseeName);
  CapitaliseFirst(s.AddresseeName);
  DropFirstWord(line, end);
  // The comma after the name has become AND.
  auto [andStart, andEnd] = FirstWordSpan(line);
  if (line.view().substr(andStart, andEnd - andStart) == "AND") DropFirstWord(line, andEnd);
}

}  // namespace zelt
