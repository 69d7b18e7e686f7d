// Running the game's scripted commands: the index, matching a sentence, token lists, redirection and the trace.
#include "script/scripted.h"

#include <algorithm>
#include <string>

#include "console/strings.h"
#include "parser/parser.h"
#include "script/interpreter.h"
#include "script/tokens.h"

namespace zelt {
namespace {

constexpr int kRedirectBase = 2000;
// A redirection may lead back to commands that redirect again, for ever; no game chains anywhere
// near this many, so a pass that does is ended.
constexpr int kMaxRedirections = 100;

IndexPair IndexAt(const World& w, int v) {
  if (v < 0 || v >= kIndexEntries) return {};  // no commands
  return w.VerbCommandIndex[static_cast<std::size_t>(v)];
}

// The scan starts after this command: first - 1, kept inside the table.
int StartBefore(const ScriptRun& run, int first) { return std::clamp(first - 1, 0, run.count); }

bool Matches(const CommandRecord& c, const Word& verb, const Word& noun, const Word& object) {
  auto fits = [](const Word& pattern, const Word& word) { return pattern == "ANY" || pattern == word; };
  return c.RedirectVerb < kRedirectBase && fits(c.MatchVerb, verb) && fits(c.MatchNoun, noun) &&
         fits(c.MatchObject, object);
}

int Code(GameInt word) { return static_cast<int>(static_cast<std::uint16_t>(word) & 0xFFu); }

void TraceToken(Game& g, bool negate, GameInt word, int n, GameInt p1, GameInt p2) {
  std::string line = negate ? "NOT " : "";
  line += "Token #" + std::to_string(word) + " " + std::to_string(n) + " parameters ";
  if (n >= 1) line += std::to_string(p1) + " ";
  if (n >= 2) line += std::to_string(p2) + " ";
  line += " ";
  g.out.WriteLine(line);
}

bool PerformToken(ScriptRun& run, GameInt word, int code, GameInt p1, GameInt p2) {
  if (code < kTokenNot) return TestCondition(run, code, p1, p2);
  PerformAction(run, word, code, p1, p2);
  return true;
}

// One command's token list. It never reads past word 30: a list that fills the record, or an OR
// group that no action closes, simply ends there (with no action left, the group's value is moot).
void RunTokens(ScriptRun& run, const CommandRecord& c) {
  auto wordAt = [&](int k) -> GameInt { return k < kTokenWords ? c.Tokens[static_cast<std::size_t>(k)] : 0; };
  bool r = true;
  bool inOr = false, orAcc = false, orTerm = true;
  int k = 0;
  while (r && k < kTokenWords) {
    GameInt word = wordAt(k);
    int code = Code(word);
    bool negate = false;
    if (code == kTokenNot) {
      negate = true;
      if (++k >= kTokenWords) break;
      word = wordAt(k);
      code = Code(word);
    }
    const int n = ParamCount(code);
    // Parameters cut off by the end of the record read as the padding would: 0.
    const GameInt p1 = n >= 1 ? wordAt(k + 1) : GameInt{0};
    const GameInt p2 = n >= 2 ? wordAt(k + 2) : GameInt{0};
    if (run.tracing) TraceToken(run.g, negate, word, n, p1, p2);
    r = PerformToken(run, word, code, p1, p2);
    if (run.endCommand) return;
    if (negate) r = !r;
    k += n + 1;
    const int next = k < kTokenWords ? Code(wordAt(k)) : -1;
    if (inOr) {
      orTerm = orTerm && r;
      r = true;
      if (next > kTokenOr) {
        r = orAcc || orTerm;
        inOr = false;
        orAcc = false;
      }
    }
    if (next == kTokenOr) {
      if (run.tracing) run.g.out.WriteLine("OR");
      orAcc = orAcc || (inOr ? orTerm : r);
      inOr = true;
      r = true;
      orTerm = true;
      ++k;
    }
  }
}

// A target word: VERB, NOUN, OBJECT and NAME stand for words of the sentence being redirected.
enum class Slot { Verb, Noun, Object };

}  // namespace

void Redirect(ScriptRun& run) {
  run.endCommand = true;
  if (++run.redirections > kMaxRedirections) {
    run.leave = true;
    return;
  }
  Game& g = run.g;
  Sentence& s = g.sentence;
  const int target = run.command + 1;
  const CommandRecord* t = target <= run.count ? g.world.Command(target) : nullptr;
  if (t == nullptr) {
    // No record after the last command: nothing to redirect to.
    run.leave = true;
    return;
  }
  run.command = target;
  const int v = t->RedirectVerb - kRedirectBase;

  const Word verb = run.verb, noun = run.noun, object = run.object;
  Word name = s.AddresseeName;
  TrimUpper(name);
  GameInt n = s.NounNumber, o = s.ObjectNumber;
  auto make = [&](const Word& w, Slot slot) -> Word {
    if (w == "VERB") return verb;
    if (w == "NOUN") {
      if (slot == Slot::Object) o = s.NounNumber;
      return noun;
    }
    if (w == "OBJECT") {
      if (slot == Slot::Verb) return w;
      if (slot == Slot::Noun) n = s.ObjectNumber;
      return object;
    }
    if (w == "NAME") {
      if (slot == Slot::Noun) n = s.Addressee;
      if (slot == Slot::Object) o = s.Addressee;
      return name;
    }
    return w;
  };
  const Word newVerb = make(t->MatchVerb, Slot::Verb);
  const Word newNoun = make(t->MatchNoun, Slot::Noun);
  const Word newObject = make(t->MatchObject, Slot::Object);
  run.verb = newVerb;
  run.noun = newNoun;
  run.object = newObject;
  s.NounNumber = n;
  s.ObjectNumber = o;

  const IndexPair pair = IndexAt(g.world, v);
  if (pair.Last < 0) {
    run.leave = true;
    return;
  }
  run.last = pair.Last;
  run.command = StartBefore(run, pair.First);
  if (run.tracing) {
    g.out.WriteLine("Re-Directing to " + newVerb.str() + " " + newNoun.str() + " " + newObject.str());
    g.out.WriteLine("Verb# = " + std::to_string(v) + "  Start = " + std::to_string(pair.First) +
                    "  End = " + std::to_string(pair.Last));
  }
}

void RunScriptedCommands(Game& g, Word& verb, Word& noun, Word& object) {
  World& w = g.world;
  Sentence& s = g.sentence;
  int v = VerbNumber(verb);
  if (s.Addressee != 0) {
    v = s.Addressee;
    s.Addressee = s.SavedAddressee;
  }
  ScriptRun run{g, verb, noun, object};
  run.tracing = w.Flag(0);
  run.count = std::clamp<int>(std::min<int>(w.CommandCount, static_cast<int>(w.commands.size())), 0, kMaxCommands);
  const IndexPair pair = IndexAt(w, v);
  if (run.tracing) {
    g.out.WriteLine("For  Verb\"" + verb.str() + "\"  Noun \"" + noun.str() + "\"  Object \"" + object.str() + "\"");
    g.out.WriteLine("For  Verb# or Name#=" + std::to_string(v) + "  Noun#=" + std::to_string(s.NounNumber) +
                    "  Object#=" + std::to_string(s.ObjectNumber));
    g.out.WriteLine("Verb#= " + std::to_string(v) + "  StartIndex= " + std::to_string(pair.First) +
                    " EndIndex= " + std::to_string(pair.Last));
  }
  if (pair.Last < 0) return;
  run.last = pair.Last;
  run.command = StartBefore(run, pair.First);
  // Commands beyond the table are never read: the scan ends after the last one that exists.
  while (run.command < run.count) {
    ++run.command;
    const CommandRecord& c = *w.Command(run.command);
    if (Matches(c, verb, noun, object)) {
      if (run.tracing) {
        g.out.BlankLine();
        g.out.WriteLine("Considering CMD #" + std::to_string(run.command) + " " + c.MatchVerb.str() + " " +
                        c.MatchNoun.str() + " " + c.MatchObject.str());
      }
      run.endCommand = false;
      RunTokens(run, c);
      if (run.leave || run.endScan) return;
    }
    if (run.command >= kMaxCommands || run.command >= run.last) return;
  }
}

}  // namespace zelt
