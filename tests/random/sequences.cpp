// Random command sequences built from a game's vocabulary.
#include "random/sequences.h"

#include <random>
#include <string_view>

#include "console/strings.h"
#include "game/game.h"
#include "parser/parser.h"
#include "platform/files.h"

namespace zelt::test {
namespace {

// The words of a list framed by spaces (" LAMP LANTERN ").
void AddListed(std::vector<std::string>& to, std::string_view list) {
  // Splits on single spaces and skips the empty pieces that leading, trailing or doubled spaces
  // leave, so " LAMP LANTERN " adds LAMP and LANTERN.
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find(' ', start);
    if (end == std::string_view::npos) end = list.size();
    // An empty list is written "none".
    if (end > start && list.substr(start, end - start) != "none") to.emplace_back(list.substr(start, end - start));
    start = end + 1;
  }
}

// Adds the name, then "ADJ NAME" when there is an adjective, then the synonyms. A name of "none"
// or an empty name adds nothing, not even synonyms.
void AddThing(Vocabulary& v, std::string_view name, std::string_view adjective, bool hasSynonyms,
              std::string_view synonyms) {
  if (name == "none" || name.empty()) return;
  v.things.emplace_back(name);
  if (adjective != "NO_ADJ" && !adjective.empty()) v.things.push_back(std::string(adjective) + " " + std::string(name));
  if (hasSynonyms) AddListed(v.things, synonyms);
}

// VocabularyOf skips these four verbs together with their synonyms.
bool ReachesOutside(int verb) {
  for (std::string_view outside : {"SAVE", "RESTORE", "SCRIPT", "UNSCRIPT"}) {
    if (verb == VerbNumber(outside)) return true;
  }
  return false;
}

// Every choice is drawn from one mt19937 through DrawInRange, so a seed gives the same lines
// wherever that function draws alike.
class Draw {
 public:
  explicit Draw(std::uint32_t seed) : engine_(seed) {}
  int Between(int a, int b) { return DrawInRange(engine_, a, b); }
  // True for p of the 100 values 0 to 99: Percent(30) is true for draws 0 to 29.
  bool Percent(int p) { return Between(0, 99) < p; }
  template <class T>
  const T& Pick(const std::vector<T>& from) {
    // The index is drawn from 0 to size - 1.
    return from[static_cast<std::size_t>(Between(0, static_cast<int>(from.size()) - 1))];
  }
  std::string_view Pick(std::initializer_list<std::string_view> from) {
    return *(from.begin() + Between(0, static_cast<int>(from.size()) - 1));
  }

 private:
  std::mt19937 engine_;
};

std::string Sentence(const Vocabulary& v, Draw& d) {
  // Walking about is most of play, and how a player finds the rooms that kill.
  if (d.Percent(30)) {
    return std::string(d.Pick({"N", "S", "E", "W", "NE", "NW", "SE", "SW", "U", "D", "NORTH", "SOUTH", "EAST",
                               "WEST", "UP", "DOWN", "ENTER", "EXIT"}));
  }
  std::string s = d.Pick(v.verbs);
  if (d.Percent(60)) {
    s += ' ';
    // 15% of objects are pronouns and other fixed words instead of the game's things.
    s += d.Percent(15) ? std::string(d.Pick({"ALL", "IT", "THEM", "HIM", "HER", "EXITS", "DOOR"})) : d.Pick(v.things);
    if (d.Percent(30)) {
      s += ' ';
      s += d.Pick({"IN", "ON", "WITH", "AT", "TO", "INTO", "UNDER", "FROM", "THE"});
      s += ' ';
      s += d.Percent(10) ? std::string("IT") : d.Pick(v.things);
    }
  } else if (d.Percent(5)) {
    s += ' ' + std::to_string(d.Between(-5, 120));
  }
  return s;
}

std::string Junk(Draw& d) {
  // Six cases, 0 to 5; cases 3 to 5 share the default, so a random word of 1 to 12 letters comes
  // about half the time.
  switch (d.Between(0, 5)) {
    case 0: return std::string(d.Pick({"AND", "THEN", " AND THEN ", ",,,", ".", "THE", "   "}));
    // One random capital repeated 30 to 90 times.
    case 1: return std::string(static_cast<std::size_t>(d.Between(30, 90)), static_cast<char>('A' + d.Between(0, 25)));
    case 2: return std::string(d.Pick({"!@#$%", "GET GET GET", "N N N", "1 2 3", "IT IT", "ALL ALL"}));
    default: {
      std::string word;
      for (int i = d.Between(1, 12); i > 0; --i) word += static_cast<char>('A' + d.Between(0, 25));
      return word;
    }
  }
}

std::string Line(const Vocabulary& v, Draw& d) {
  // Bands of kind: 0-44 one sentence, 45-59 two or three joined, 60-66 an order to a creature,
  // 67-77 answers (one an empty line), 78-83 numbers, 84-89 junk, 90-93 repeats, 94-99 slash
  // commands.
  const int kind = d.Between(0, 99);
  if (kind < 45) return Sentence(v, d);
  if (kind < 60) {
    std::string s = Sentence(v, d);
    for (int i = d.Between(1, 2); i > 0; --i) s += std::string(d.Pick({" AND ", " THEN ", ". ", ", "})) + Sentence(v, d);
    return s;
  }
  // With no creatures, kinds 60 to 66 fall through to the answers band.
  if (kind < 67 && !v.creatures.empty()) return d.Pick(v.creatures) + ", " + Sentence(v, d);
  if (kind < 78) return std::string(d.Pick({"Y", "N", "YES", "NO", "", "y", "n"}));
  if (kind < 84) return std::to_string(d.Pick(std::vector<int>{0, 1, 7, 12, 30, 99, 100, -1, 32767, 99999}));
  if (kind < 90) return Junk(d);
  if (kind < 94) return std::string(d.Pick({"AGAIN", "G"}));
  // "/undo" is listed twice, so it comes twice as often as each other entry.
  return std::string(d.Pick({"/undo", "/undo", "/redo", "/undo 2", "/redo 3", "/help", "/nothing", "/undo x"}));
}

}  // namespace

Vocabulary VocabularyOf(const World& w) {
  Vocabulary v;
  for (int verb = 1; verb <= kHighestVerb; ++verb) {
    if (ReachesOutside(verb)) continue;
    std::string_view name = VerbName(verb);
    // These names are not typed, but their synonyms are still added on the next line.
    if (!name.starts_with("DUMMY_VERB") && name != "MAGIC_WORD" && name != "CHANGE_LOCATIONS") v.verbs.emplace_back(name);
    AddListed(v.verbs, w.VerbSynonyms[static_cast<std::size_t>(verb)].view());
  }
  for (int n = kFirstNoun; n <= w.LastNoun(); ++n) {
    const NounRecord& r = *w.Noun(n);
    AddThing(v, r.Name.view(), r.Adjective.view(), r.HasSynonyms, r.Synonyms.view());
  }
  for (int c = kFirstCreature; c <= w.LastCreature(); ++c) {
    const CreatureRecord& r = *w.Creature(c);
    AddThing(v, r.Name.view(), r.Adjective.view(), r.HasSynonyms, r.Synonyms.view());
    // Creatures named "none" are left out, so creature orders address only named ones.
    if (r.Name != "none") v.creatures.emplace_back(r.Name.view());
  }
  // Guarantees things is never empty, since Sentence picks from it without checking.
  if (v.things.empty()) v.things.emplace_back("LAMP");
  return v;
}

std::vector<std::string> RandomLines(const Vocabulary& words, std::uint32_t seed, std::size_t count) {
  Draw d(seed);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < count; ++i) {
    std::string line = Line(words, d);
    // The lowercase draw comes after the line's own draws, so each line uses the generator in a
    // fixed order.
    if (d.Percent(25)) {
      for (char& c : line) c = LowerChar(c);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

std::vector<std::string> PreludeLines(const World& w, const std::string& gamePath) {
  std::vector<std::string> lines;
  // An empty line answers the introduction's pause when the game has one. "N" is added when the
  // game's .INS file can be opened.
  if (w.IntroRef.First >= 1) lines.emplace_back("");
  if (CanOpenForReading(GameFilesFor(gamePath).PathOf(".INS"))) lines.emplace_back("N");
  return lines;
}

std::string Typed(const std::vector<std::string>& lines) {
  std::string text;
  // Each line ends with "\n", the last one included; no lines give "".
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace zelt::test
