// The checker's rules for surprises: "no_adj" in replies, title lines never shown, colour commands,
// scores beyond the possible, and words the parser changes or refuses before the game sees them.
#include "surprises.h"

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "script/tokens.h"
#include "verbs.h"
#include "world/colours.h"
#include "world/queries.h"

namespace zelt::check {
namespace {

std::string Num(int n) { return std::to_string(n); }
std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Only ASCII letters change; every other byte stays as it is.
std::string Upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  return u;
}
std::string Lower(std::string_view s) {
  std::string l(s);
  for (char& c : l) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return l;
}
// Only spaces are trimmed. A line of nothing but spaces gives "".
std::string Trimmed(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return "";
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

// The words of a list as the parser sees them: framed by blanks.
std::vector<std::string> Words(std::string_view list) {
  // The list is split at single spaces and empty runs are skipped, so " LAMP  LIGHT " gives LAMP
  // and LIGHT.
  std::vector<std::string> words;
  for (std::size_t at = 0; at < list.size();) {
    const std::size_t end = std::min(list.find(' ', at), list.size());
    if (end > at) words.emplace_back(list.substr(at, end - at));
    at = end + 1;
  }
  return words;
}

// The lines of a text file as the player reads them.
std::vector<std::string> FileLines(std::string all) {
  // Everything from the first 0x1A byte on is dropped. Lines split at '\n' lose one trailing '\r'
  // and are cut to 80 characters. A final newline adds no empty last line, since the loop ends at
  // the size.
  if (auto eof = all.find('\x1a'); eof != std::string::npos) all.resize(eof);
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < all.size();) {
    std::size_t end = std::min(all.find('\n', start), all.size());
    std::string line = all.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line.substr(0, 80));
    start = end + 1;
  }
  return lines;
}

bool IsNoiseWord(std::string_view w) {
  for (std::string_view n : {"THE", "PLEASE", "NOW", "A", "AN", "ITS", "MY"}) {
    if (w == n) return true;
  }
  return false;
}

bool IsSpecialNounWord(std::string_view w) {
  for (std::string_view n : {"ALL", "EXITS", "DOORS", "GAME", "IT", "THEM", "HIM", "HER", "VERB", "NAME", "NOUN",
                             "OBJECT", "ANY", "DOOR"}) {
    if (w == n) return true;
  }
  return false;
}

// An optional leading minus is followed by one or more digits, so "-" alone is no number.
bool IsNumberWord(std::string_view w) {
  if (!w.empty() && w.front() == '-') w.remove_prefix(1);
  return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The verb the parser makes of a typed word before it looks at the game's synonyms; none when it
// leaves the word alone.
std::optional<std::string> BuiltInReading(std::string_view w) {
  // The transparent comparator lets find take the string_view without building a string.
  static const std::map<std::string, std::string, std::less<>> readings = {
      {"E", "EAST"},         {"S", "SOUTH"},      {"N", "NORTH"},      {"W", "WEST"},       {"U", "UP"},
      {"D", "DOWN"},         {"L", "LOOK"},       {"I", "INVENTORY"},  {"H", "HELP"},       {"Q", "QUIT"},
      {"EX", "EXAMINE"},     {"NE", "NORTHEAST"}, {"SE", "SOUTHEAST"}, {"NW", "NORTHWEST"}, {"SW", "SOUTHWEST"},
      {"EXT", "EXTINGUISH"}, {"LEAVE", "EXIT"},   {"TAKE", "GET"},     {"DUMP", "THROW"},   {"CAST", "THROW"},
      {"SHOUT", "YELL"},     {"SCREAM", "YELL"},  {"CHECK", "EXAMINE"}, {"INSPECT", "EXAMINE"},
      {"FIGHT", "ATTACK"},   {"HIT", "ATTACK"},   {"KILL", "ATTACK"},  {"TOUCH", "PUSH"},   {"SHOOT", "FIRE"},
      {"SHUT", "CLOSE"},     {"PLACE", "PUT"},
  };
  auto found = readings.find(w);
  if (found == readings.end()) return std::nullopt;
  return found->second;
}

// Why the player can never type the word as it is written; empty when they can.
std::string Untypable(std::string_view w) {
  // The checks run in order: length first, then for each character a lower-case letter, then
  // anything outside '0'..'z' other than an apostrophe or a hyphen. That range also lets in the
  // signs between digits and letters, such as '_'.
  if (w.size() > 22) return "typed words are cut to 22 characters, so " + Quoted(w) + " is never matched";
  for (char c : w) {
    if (c >= 'a' && c <= 'z') return "typed words are upper case, so " + Quoted(w) + " is never matched";
    const auto b = static_cast<unsigned char>(c);
    const bool inWord = (b >= '0' && b <= 'z') || c == '\'' || c == '-';
    if (!inWord) return Quoted(w) + " holds a character that splits typed words, so it is never matched";
  }
  return "";
}

// Surprises appends to the caller's vector through out_, and makes only warnings and notes.
class Surprises {
 public:
  Surprises(const World& w, const std::vector<Line>& lines, const Naming& naming, std::vector<Finding>& out)
      : w_(w), lines_(lines), n_(naming), out_(out) {}

  void Run(const TextFiles& files) {
    Adjectives();
    // The title and instructions checks run only when that file's text was supplied.
    if (files.title) Title(*files.title);
    if (files.instructions) Instructions(*files.instructions);
    Score();
    VerbWords();
    ThingWords();
    CommandWords();
    Answers();
    Abbreviations(files);
  }

 private:
  void Warn(std::string place, std::string message) {
    out_.push_back({Severity::Warning, std::move(place), std::move(message)});
  }
  void Note(std::string place, std::string message) {
    out_.push_back({Severity::Note, std::move(place), std::move(message)});
  }

  // --- Replies ------------------------------------------------------------------------------

  void Adjectives() {
    for (int n = kFirstNoun; n <= w_.LastNoun(); ++n) {
      const NounRecord& noun = *w_.Noun(n);
      // The adjective is compared in upper case, so "no_adj" and "NO_ADJ" both count. The quoted
      // reply depends on whether the noun is movable.
      if (noun.Name == "none" || Upper(noun.Adjective) != "NO_ADJ") continue;
      const std::string name = Lower(noun.Name);
      const std::string reply = noun.Movable ? "You are now carrying the no_adj " + name + "."
                                             : "You don't seem to have the no_adj " + name + ".";
      Warn(n_.place("noun", n), "it has no adjective, and replies print that as \"no_adj\": the player will see " +
                                    Quoted(reply) + "; give it an adjective");
    }
    for (int n = kFirstNoun; n <= w_.LastNoun(); ++n) NoShort(n_.place("noun", n), *w_.Noun(n));
    for (int c = kFirstCreature; c <= w_.LastCreature(); ++c) NoShort(n_.place("creature", c), *w_.Creature(c));
  }

  // The line a room lists a thing by; without one the room shows the word "none".
  template <class Record>
  void NoShort(const std::string& place, const Record& t) {
    if (t.Name == "none" || t.ShortDescription != "none") return;
    Warn(place, "it has no short description: where it is, the room lists it as the line \"none\"");
  }

  // --- Title and instructions ---------------------------------------------------------------

  void Title(const std::string& text) {
    const std::vector<std::string> lines = FileLines(text);
    // end becomes the index of the first line that is exactly "END OF FILE". Only the lines before
    // it are read as colour commands.
    std::size_t end = lines.size();  // the END OF FILE line, or the end
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i] == "END OF FILE") {
        end = i;
        break;
      }
    }
    for (std::size_t i = 0; i < end; ++i) Colour(static_cast<int>(i + 1), lines[i]);
    if (end + 1 < lines.size()) {
      Warn(n_.textLine("title", static_cast<int>(end + 2)),
           "lines " + Num(static_cast<int>(end + 2)) + ".." + Num(static_cast<int>(lines.size())) +
               " come after END OF FILE and are never shown");
    }
    // Without an END OF FILE line, the last line is warned about unless it is blank or a colour
    // line.
    if (end == lines.size() && !lines.empty()) {
      const std::string& last = lines.back();
      const bool blank = Trimmed(last).empty() || Upper(last).find("COLOR") != std::string::npos;
      if (!blank) {
        Warn(n_.textLine("title", static_cast<int>(lines.size())),
             Quoted(last) + " is never shown: the title stops at its last line without showing it; add a line "
                            "END OF FILE after it");
      }
    }
  }

  // A title line with COLOR in it sets colours (and is shown empty); says which colour is which.
  void Colour(int number, const std::string& line) {
    // Any trimmed, upper-cased line containing COLOR is a colour command. MONO, and then DEFAULT,
    // anywhere in it take precedence over colour numbers.
    const std::string copy = Upper(Trimmed(line));
    if (copy.find("COLOR") == std::string::npos) return;
    const std::string place = n_.textLine("title", number);
    if (copy.find("MONO") != std::string::npos) {
      Note(place, "sets the black and white colours; the line shows as an empty line");
      return;
    }
    if (copy.find("DEFAULT") != std::string::npos) {
      Note(place, "sets the default colours; the line shows as an empty line");
      return;
    }
    const std::vector<std::string> words = Words(copy);
    // words is not empty here, since the line contains COLOR. The command counts only when its
    // first word begins with COLOR.
    if (words.front().rfind("COLOR", 0) != 0) {
      Warn(place, Quoted(line) + " contains COLOR, so it is read as a colour command and shows as an empty "
                                 "line");
      return;
    }
    static const char* const kRoles[] = {"text", "highlight (the player's typing and the title)", "background",
                                         "status line text", "status line background"};
    std::string set;
    std::size_t k = 1;
    // Up to five words after the first are read as colours, in the order of kRoles, stopping at
    // the first word ColourNumber rejects. Roles 3 and 5 are backgrounds, and a value of 8 or more
    // there is warned about. For example, "COLOR 14 1" sets text 14 and highlight 1 and ends with
    // k = 3.
    for (; k < words.size() && k <= 5; ++k) {
      const int value = ColourNumber(words[k]);
      if (value < 0) break;
      const bool background = k == 3 || k == 5;
      std::string shown = words[k];
      if (background && value >= 8) {
        Warn(place, words[k] + " as the " + kRoles[k - 1] + " shows as its dark colour (backgrounds have eight)");
      }
      set += (set.empty() ? "" : ", ") + std::string(kRoles[k - 1]) + " " + shown;
    }
    // A rejected word within the first five positions is reported. Words after the fifth colour
    // are not looked at.
    if (k < words.size() && k <= 5) {
      Warn(place, Quoted(words[k]) + " is no colour: it and the words after it are ignored");
    }
    if (set.empty()) {
      Warn(place, Quoted(line) + " sets no colour and shows as an empty line");
      return;
    }
    // k <= 5 means fewer than five colours were given, so the rest keep their values.
    Note(place, "sets the colours: " + set + (k <= 5 ? "; the others stay" : "") +
                    "; the line shows as an empty line");
  }

  void Instructions(const std::string& text) {
    const std::vector<std::string> lines = FileLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // The first line containing END OF FILE anywhere ends the scan; the lines after it are
      // warned about.
      if (lines[i].find("END OF FILE") == std::string::npos) continue;
      if (i + 1 < lines.size()) {
        Warn(n_.textLine("instructions", static_cast<int>(i + 2)),
             "lines " + Num(static_cast<int>(i + 2)) + ".." + Num(static_cast<int>(lines.size())) +
                 " come after the line with END OF FILE and are never shown");
      }
      return;
    }
  }

  // --- Score --------------------------------------------------------------------------------

  void Score() {
    // Each record adds only its positive points, and each AddToScore adds its positive parameter.
    // The total is compared with MaxScore when MaxScore is set. When it is not set and AddToScore
    // is used, the warning quotes the sum without the bonus.
    int rooms = 0, nouns = 0, creatures = 0, bonus = 0;
    for (int r = kFirstRoom; r <= w_.LastRoom(); ++r) rooms += std::max<int>(0, w_.Room(r)->Points);
    for (int n = kFirstNoun; n <= w_.LastNoun(); ++n) nouns += std::max<int>(0, w_.Noun(n)->Points);
    for (int c = kFirstCreature; c <= w_.LastCreature(); ++c) creatures += std::max<int>(0, w_.Creature(c)->Points);
    ForEachToken([&](const CommandRecord& c, int k) {
      // The AddToScore parameter is read only when it lies within the token list.
      if ((c.Tokens[static_cast<std::size_t>(k)] & 0xFF) == static_cast<int>(Tok::AddToScore) && k + 1 < kTokenWords) {
        bonus += std::max<int>(0, c.Tokens[static_cast<std::size_t>(k + 1)]);
      }
    });
    const int award = rooms + nouns + creatures + bonus;
    const std::string parts = "rooms " + Num(rooms) + ", nouns " + Num(nouns) + ", creatures " + Num(creatures) +
                              ", AddToScore " + Num(bonus);
    if (w_.MaxScore > 0 && award > w_.MaxScore) {
      Warn(n_.game("max_score"), "max_score is " + Num(w_.MaxScore) + ", but the game can award " + Num(award) +
                                     " (" + parts + "): the player may read \"Your score is " + Num(award) +
                                     " out of a possible " + Num(w_.MaxScore) + " points.\"");
    } else if (w_.MaxScore <= 0 && bonus > 0) {
      const int possible = PossibleWithoutBonus();
      Warn(n_.game("max_score"), "max_score is not set, so the possible score adds up the points of rooms, nouns and "
                                 "creatures (" + Num(possible) + ") without the " + Num(bonus) +
                                     " of AddToScore: the player may read \"Your score is " + Num(possible + bonus) +
                                     " out of a possible " + Num(possible) + " points.\"; set max_score");
    }
    AtTheStart();
  }

  int PossibleWithoutBonus() const {
    int sum = 0;
    // Records named "none" are left out and negative points are kept, unlike the award sum in
    // Score.
    for (int r = kFirstRoom; r <= w_.LastRoom(); ++r) sum += w_.Room(r)->Name == "none" ? 0 : w_.Room(r)->Points;
    for (int n = kFirstNoun; n <= w_.LastNoun(); ++n) sum += w_.Noun(n)->Name == "none" ? 0 : w_.Noun(n)->Points;
    for (int c = kFirstCreature; c <= w_.LastCreature(); ++c) {
      sum += w_.Creature(c)->Name == "none" ? 0 : w_.Creature(c)->Points;
    }
    return sum;
  }

  // Points the status line shows before the first move: the start room is seen at once.
  void AtTheStart() {
    // The start room and rooms already marked visited count, as do nouns whose effective place is
    // the player, worn, the start room or a set treasure room, and creatures in the start room.
    // add skips zero points.
    int total = 0;
    std::string which;
    auto add = [&](const std::string& what, int points) {
      if (points == 0) return;
      total += points;
      which += (which.empty() ? "" : ", ") + what + " " + Num(points);
    };
    for (int r = kFirstRoom; r <= w_.LastRoom(); ++r) {
      const RoomRecord& room = *w_.Room(r);
      if (r == w_.StartRoom || room.Visited) add("room " + Quoted(room.Name), room.Points);
    }
    for (int n = kFirstNoun; n <= w_.LastNoun(); ++n) {
      const GameInt place = EffectivePlace(w_, n);
      const bool atHand = place == kPlayer || place == kWorn || place == w_.StartRoom;
      if (atHand || (w_.TreasureRoom != 0 && place == w_.TreasureRoom)) add("noun " + Quoted(w_.Noun(n)->Name), w_.Noun(n)->Points);
    }
    for (int c = kFirstCreature; c <= w_.LastCreature(); ++c) {
      if (w_.Creature(c)->Location == w_.StartRoom) add("creature " + Quoted(w_.Creature(c)->Name), w_.Creature(c)->Points);
    }
    if (total != 0) {
      Warn(n_.game("score"), "the player has " + Num(total) + (total == 1 ? " point" : " points") +
                                 " before the first move (" + which +
                                 "): the status line shows them at once");
    }
  }

  // --- Words --------------------------------------------------------------------------------

  // A word list in a record field; the parser matches only words framed by blanks.
  void ListFraming(const std::string& place, const std::string& what, std::string_view list) {
    // "none" and blank lists are skipped. Any other list must begin and end with a space.
    if (list == "none" || Trimmed(list).empty()) return;
    if (list.front() != ' ' || list.back() != ' ') {
      Warn(place, what + " " + Quoted(list) + " is not framed by blanks: its first or last word is never matched");
    }
  }

  void VerbWords() {
    // Verbs are added in ascending order, so the last verb listed for a word is the one with the
    // highest number.
    std::map<std::string, std::vector<int>> listed;  // word -> verbs listing it
    for (int v = 1; v < pack::kPackVerbCount; ++v) {
      const std::string_view list = w_.VerbSynonyms[static_cast<std::size_t>(v)];
      const std::string verb(pack::PackVerbName(v));
      const std::string place = n_.game("verb_synonyms " + verb);
      ListFraming(place, "the list", list);
      if (list == "none") continue;
      for (const std::string& word : Words(list)) {
        listed[word].push_back(v);
        // An untypable word is reported first. A built-in reading equal to the verb itself, such
        // as TAKE listed for GET, is not reported.
        if (std::string why = Untypable(word); !why.empty()) {
          Warn(place, why);
        } else if (std::optional<std::string> read = BuiltInReading(word); read && *read != verb) {
          Warn(place, Quoted(word) + " is read as " + *read + " before the game's words are looked at: typing " + word +
                          " gives " + *read + ", never " + verb);
        }
      }
    }
    for (const auto& [word, verbs] : listed) {
      if (verbs.size() < 2) continue;
      // Every verb listing the word except the highest one is told that it never gets it.
      const std::string winner(pack::PackVerbName(verbs.back()));
      for (std::size_t i = 0; i + 1 < verbs.size(); ++i) {
        const std::string verb(pack::PackVerbName(verbs[i]));
        Warn(n_.game("verb_synonyms " + verb), Quoted(word) + " is also listed for " + winner +
                                                   ", which takes it (the higher verb number wins): typing " + word +
                                                   " never gives " + verb);
      }
    }
    // Room verb words are checked only for framing and typing.
    for (int r = kFirstRoom; r <= w_.LastRoom(); ++r) {
      const RoomRecord& room = *w_.Room(r);
      ListFraming(n_.place("room", r), "room_verb_words", room.RoomVerbWords);
      if (room.RoomVerbWords == "none") continue;
      for (const std::string& word : Words(room.RoomVerbWords)) {
        if (std::string why = Untypable(word); !why.empty()) Warn(n_.place("room", r), "room_verb_words: " + why);
      }
    }
  }

  template <class Record>
  void ThingWordsOf(const std::string& place, const Record& t) {
    if (t.Name == "none") return;
    std::vector<std::string> words;
    // With synonyms the list gives the words and must include the name. Without them the name
    // alone is the word.
    if (t.HasSynonyms) {
      ListFraming(place, "synonyms", t.Synonyms);
      words = Words(t.Synonyms);
      if (std::find(words.begin(), words.end(), t.Name.str()) == words.end()) {
        Warn(place, "its name " + Quoted(t.Name) + " is not among its synonyms: the player cannot call it " +
                        Quoted(t.Name) + ", though replies name it so");
      }
    } else {
      words.push_back(t.Name.str());
    }
    for (const std::string& word : words) {
      if (std::string why = Untypable(word); !why.empty()) {
        Warn(place, why);
      } else if (IsNoiseWord(word)) {
        Warn(place, Quoted(word) + " is dropped from every sentence, so the player cannot name it so");
      }
    }
  }

  void ThingWords() {
    for (int n = kFirstNoun; n <= w_.LastNoun(); ++n) ThingWordsOf(n_.place("noun", n), *w_.Noun(n));
    for (int c = kFirstCreature; c <= w_.LastCreature(); ++c) ThingWordsOf(n_.place("creature", c), *w_.Creature(c));
  }

  // A command's noun or object word the parser never hands over: it puts the thing's name in place
  // of a synonym, and refuses a word that names nothing.
  void CommandWords() {
    std::set<std::string> names, targetWords;
    std::map<std::string, std::string> synonymOf;
    // For a word listed by several things, emplace keeps the first thing's name.
    auto collect = [&](const auto& t) {
      if (t.Name == "none") return;
      names.insert(t.Name.str());
      if (t.HasSynonyms) {
        for (const std::string& s : Words(t.Synonyms)) synonymOf.emplace(s, t.Name.str());
      }
    };
    for (int n = kFirstNoun; n <= w_.LastNoun(); ++n) collect(*w_.Noun(n));
    for (int c = kFirstCreature; c <= w_.LastCreature(); ++c) collect(*w_.Creature(c));
    // A redirection hands on the words of its target, whatever they are.
    for (const CommandRecord& c : w_.commands) {
      if (c.RedirectVerb < 2000) continue;
      for (const Word* word : {&c.MatchVerb, &c.MatchNoun, &c.MatchObject}) targetWords.insert(word->str());
    }
    for (std::size_t i = 0; i < w_.commands.size(); ++i) {
      const CommandRecord& c = w_.commands[i];
      if (c.RedirectVerb >= 2000) continue;
      const std::string place = n_.place("command", static_cast<int>(i + 1));
      const std::string verb = c.MatchVerb.str();
      // A verb passes when it is ANY, a verb of the table, or a word of some redirection target.
      if (verb != "ANY" && !pack::PackVerbNumber(verb) && targetWords.count(verb) == 0) {
        Warn(place, "the verb " + Quoted(verb) + " is no verb of the table: the parser gives every verb by its "
                                                 "table name, so the command never runs");
      }
      for (const Word* word : {&c.MatchNoun, &c.MatchObject}) {
        const std::string w = word->str();
        const char* role = word == &c.MatchNoun ? "noun" : "object";
        // A word passes when it is ANY, a thing's name, a redirection target word, a special noun
        // word or a number. A synonym gets its own message naming the thing's name.
        if (w == "ANY" || names.count(w) != 0 || targetWords.count(w) != 0 || IsSpecialNounWord(w) ||
            IsNumberWord(w)) {
          continue;
        }
        if (auto s = synonymOf.find(w); s != synonymOf.end()) {
          Warn(place, std::string("the ") + role + " word " + Quoted(w) + " is a synonym: the parser puts the name " +
                          Quoted(s->second) + " in its place, so the command never runs; write " + s->second);
        } else {
          Warn(place, std::string("the ") + role + " word " + Quoted(w) +
                          " names no noun or creature: the parser refuses it (\"I don't understand " + w +
                          " as a noun.\"), so the command never runs");
        }
      }
    }
  }

  void Answers() {
    for (int q = 1; q <= kQuestionCount; ++q) {
      const Line& answer = w_.Answers[static_cast<std::size_t>(q)];
      if (w_.Questions[static_cast<std::size_t>(q)] == "NONE" || answer == "NONE") continue;
      // Any lower-case letter in the answer makes it a warning.
      if (Upper(answer) != answer.str()) {
        Warn(n_.game("question " + Num(q)), "the answer " + Quoted(answer) +
                                                " has small letters, but typed replies are upper case: it is never "
                                                "right");
      }
    }
  }

  // Short words players of such games type, which this parser has not built in.
  void Abbreviations(const TextFiles& files) {
    // Each entry maps an abbreviation to what it would stand for. It is reported only when no verb
    // list and no room verb words define it.
    static const std::map<std::string, std::string, std::less<>> kUsual = {
        {"X", "EXAMINE"}, {"Z", "WAIT"}, {"INV", "INVENTORY"}, {"GO", "a direction"}};
    std::set<std::string> defined;
    for (int v = 1; v < pack::kPackVerbCount; ++v) {
      for (const std::string& word : Words(w_.VerbSynonyms[static_cast<std::size_t>(v)])) defined.insert(word);
    }
    for (int r = kFirstRoom; r <= w_.LastRoom(); ++r) {
      for (const std::string& word : Words(w_.Room(r)->RoomVerbWords)) defined.insert(word);
    }
    // reported keeps each abbreviation to one warning across all texts.
    std::set<std::string> reported;
    // Places are named only for a finding: naming costs more than scanning.
    auto scan = [&](const std::function<std::string()>& place, std::string_view line) {
      ForEachWord(line, [&](std::string_view word, std::string_view next) {
        auto usual = kUsual.find(word);
        if (usual == kUsual.end() || defined.count(usual->first) != 0) return;
        // A command is written in capitals ("X LAMP", not "X marks the spot"); GO needs a word after it
        // (GO NORTH), and GO IN and GO INTO are built in.
        if (!next.empty() && Upper(next) != next) return;
        // GO with nothing after it, or followed by IN or INTO, is not reported.
        if (usual->first == "GO" && (next.empty() || next == "IN" || next == "INTO")) return;
        if (!reported.insert(usual->first).second) return;
        Warn(place(), "the text tells the player to type " + usual->first + ", which is no verb here: the player "
                      "sees \"I don't understand " + usual->first + " as a verb.\"; list it in verb_synonyms (" +
                      usual->first + " for " + usual->second + ")");
      });
    };
    auto text = [&](const std::function<std::string()>& place, const DescriptionRef& r) {
      // Only records within the description file are read here; Checker reports the texts that
      // reach beyond it.
      if (r.First < 1 || r.Lines < 1) return;
      for (long k = r.First; k < static_cast<long>(r.First) + r.Lines && k < static_cast<long>(lines_.size()); ++k) {
        scan(place, lines_[static_cast<std::size_t>(k)]);
      }
    };
    text([&] { return n_.game("intro"); }, w_.IntroRef);
    for (int m = 1; m <= kMessageCount; ++m) {
      text([&] { return n_.game("message " + Num(m)); }, w_.Messages[static_cast<std::size_t>(m)]);
    }
    for (int r = kFirstRoom; r <= w_.LastRoom(); ++r) {
      const RoomTexts& t = w_.roomTexts[static_cast<std::size_t>(r)];
      // All three room texts are scanned, but for nouns only the description and the text are.
      for (const DescriptionRef* ref : {&t.RoomDescr, &t.Help, &t.Special}) text([&] { return n_.place("room", r); }, *ref);
    }
    for (int n = kFirstNoun; n <= w_.LastNoun(); ++n) {
      const NounTexts& t = w_.nounTexts[static_cast<std::size_t>(n - kFirstNoun)];
      for (const DescriptionRef* ref : {&t.NounDescr, &t.TextDescr}) text([&] { return n_.place("noun", n); }, *ref);
    }
    if (files.instructions) {
      const std::vector<std::string> lines = FileLines(*files.instructions);
      for (std::size_t i = 0; i < lines.size(); ++i) {
        // Instruction lines are numbered from 1, like the lines of the title.
        scan([&] { return n_.textLine("instructions", static_cast<int>(i + 1)); }, lines[i]);
      }
    }
  }

  // Each word of a line of text with the word after it, split where a typed line would be.
  template <class Visit>
  static void ForEachWord(std::string_view line, Visit visit) {
    // Letters, digits and '_' make up words, and everything else splits them. visit gets each word
    // with the word after it, empty at the end. For example, "type X LAMP." gives (type, X), (X,
    // LAMP) and (LAMP, "").
    auto inWord = [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    };
    auto wordAt = [&](std::size_t& i) {
      while (i < line.size() && !inWord(line[i])) ++i;
      const std::size_t start = i;
      while (i < line.size() && inWord(line[i])) ++i;
      return line.substr(start, i - start);
    };
    std::size_t i = 0;
    std::string_view word = wordAt(i);
    while (!word.empty()) {
      std::string_view next = wordAt(i);
      visit(word, next);
      word = next;
    }
  }

  template <class Visit>
  void ForEachToken(Visit visit) const {
    for (const CommandRecord& c : w_.commands) {
      if (c.RedirectVerb >= 2000) continue;
      // The walk covers all kTokenWords words, padding included, stepping by each token's
      // parameter count. Redirection targets are skipped.
      for (int k = 0; k < kTokenWords; k += ParamCount(c.Tokens[static_cast<std::size_t>(k)] & 0xFF) + 1) visit(c, k);
    }
  }

  const World& w_;
  const std::vector<Line>& lines_;
  const Naming& n_;
  std::vector<Finding>& out_;
};

}  // namespace

void CheckSurprises(const World& w, const std::vector<Line>& lines, const Naming& naming, const TextFiles& files,
                    std::vector<Finding>& out) {
  // The Surprises object exists only for this call and writes straight into out.
  Surprises(w, lines, naming, out).Run(files);
}

}  // namespace zelt::check
