// The checker's rules: texts, places, containers, reachability and the scripted commands.
#include "checker.h"

#include <algorithm>
#include <map>
#include <set>

#include "script/tokens.h"
#include "surprises.h"
#include "verbs.h"

namespace zelt::check {
namespace {

constexpr const char* kExitNames[kExitCount] = {"north",     "south",     "east", "west", "northeast", "northwest",
                                                "southeast", "southwest", "up",   "down", "enter",     "exit"};

std::string Num(int n) { return std::to_string(n); }

// Checker holds references to the world, the description lines and the naming, and collects
// findings in out_. Run calls each rule group once in a fixed order, so the findings come out
// grouped the same way: header, texts, rooms, nouns, creatures, questions, commands, reachability.
class Checker {
 public:
  // Only references are kept, so the world, lines and naming must outlive the Checker.
  Checker(const World& w, const std::vector<Line>& lines, const Naming& naming) : w_(w), lines_(lines), n_(naming) {}

  // out_ is moved out at the end, so each Checker hands over its findings once.
  std::vector<Finding> Run() {
    Header();
    Texts();
    Rooms();
    Nouns();
    Creatures();
    Questions();
    Commands();
    Reachability();
    return std::move(out_);
  }

 private:
  void Error(std::string place, std::string message) {
    out_.push_back({Severity::Error, std::move(place), std::move(message)});
  }
  void Warn(std::string place, std::string message) {
    out_.push_back({Severity::Warning, std::move(place), std::move(message)});
  }
  // Places come from the Naming callbacks, so the same rules name either the compiled files or the
  // JSON source's paths.
  std::string Place(const char* kind, int number) const { return n_.place(kind, number); }
  // Describes a number by what the world says it is. For example, 5 reads `room 5 "Cellar"` when
  // room 5 is named Cellar. Among player-kind numbers, kPlayer reads "the player" and any other
  // reads "worn". Numbers that name nothing print bare.
  std::string Of(int n) const {
    switch (w_.KindOf(n)) {
      case Kind::Room: return "room " + Num(n) + " \"" + w_.Room(n)->Name.str() + "\"";
      case Kind::Noun: return "noun " + Num(n) + " \"" + w_.Noun(n)->Name.str() + "\"";
      case Kind::Creature: return "creature " + Num(n) + " \"" + w_.Creature(n)->Name.str() + "\"";
      case Kind::Player: return n == kPlayer ? "the player" : "worn";
      default: return Num(n);
    }
  }
  // Messages is indexed by message number directly. A message counts as present only when its text
  // starts at record 1 or later.
  bool MessageExists(int m) const {
    return m >= 1 && m <= kMessageCount && w_.Messages[static_cast<std::size_t>(m)].First >= 1;
  }
  // A number outside 1..kMessageCount and a number in range without text get different wordings;
  // only the second quotes what the game prints.
  std::string MissingMessage(int m) const {
    if (m < 1 || m > kMessageCount) return "message " + Num(m) + " is beyond the 250 messages";
    return "message " + Num(m) + " does not exist (the player sees \"MESSAGE " + Num(m) +
           " is missing from .MSG file!\")";
  }
  // 0 counts as a place (nowhere), as does any number the world classifies as something.
  bool IsPlace(int p) const { return p == 0 || w_.KindOf(p) != Kind::Nothing; }

  // The start room must be a room. A treasure room of 0 means none, and a bad one is only a
  // warning. The resurrection room matters only when lives are in use.
  void Header() {
    const std::string game = n_.game("header");
    if (!w_.IsRoom(w_.StartRoom)) Error(game, "the start room " + Num(w_.StartRoom) + " is no room");
    if (w_.TreasureRoom != 0 && !w_.IsRoom(w_.TreasureRoom)) {
      Warn(game, "the treasure room " + Num(w_.TreasureRoom) + " is no room");
    }
    if (w_.MaxLives > 0 && !w_.IsRoom(w_.ResurrectionRoom)) {
      Error(game, "the resurrection room " + Num(w_.ResurrectionRoom) + " is no room");
    }
  }

  // --- Texts -------------------------------------------------------------------------------

  void Text(const std::string& place, const std::string& what, const DescriptionRef& r) {
    if (r.First < 1) return;  // no text: the game shows its fallback line
    if (r.Lines < 1) {
      Warn(place, what + " is an empty text (record " + Num(r.First) + ", no lines)");
      return;
    }
    const long end = static_cast<long>(r.First) + r.Lines;
    if (end > static_cast<long>(lines_.size())) {
      Error(place, what + " reaches beyond the description file: lines " + Num(r.First) + ".." + Num(static_cast<int>(end - 1)) +
                       ", the file has " + Num(static_cast<int>(lines_.size())) +
                       " (the game stops when it is shown)");
      return;
    }
    for (int k = r.First; k < end; ++k) Markers(place, what, k - r.First + 1, lines_[static_cast<std::size_t>(k)]);
  }

  // #VARn# and #CTRn# markers: n must be one or two digits naming 0..25.
  void Markers(const std::string& place, const std::string& what, int lineNumber, const Line& line) {
    std::string_view s = line.view();
    for (std::string_view marker : {"#VAR", "#CTR"}) {
      // Each occurrence is searched from one past the previous match, so every marker in the line
      // is seen, even when two sit next to each other.
      for (std::size_t p = s.find(marker); p != std::string_view::npos; p = s.find(marker, p + 1)) {
        // d is the first digit and e stops after at most two digits. "#VAR7#" reads 7. "#VAR30#"
        // reads 30, which is an error. "#VAR123#" reads "12" and then finds '3' where '#' must be,
        // so it is warned about as shown literally. "#VAR#" has no digits.
        std::size_t d = p + 4, e = d;
        while (e < s.size() && e < d + 2 && s[e] >= '0' && s[e] <= '9') ++e;
        const std::string where = what + " line " + Num(lineNumber);
        const char* table = marker == "#VAR" ? "variables" : "counters";
        if (e == d || e >= s.size() || s[e] != '#') {
          Warn(place, where + ": " + std::string(marker) + " is not followed by a number and \"#\"; it is shown as it is");
          continue;
        }
        // At most two digits reach stoi, so the value is 0..99 and cannot overflow.
        int n = std::stoi(std::string(s.substr(d, e - d)));
        if (n > 25) {
          Error(place, where + ": " + std::string(marker) + Num(n) + "# is beyond the " + table +
                           " (0..25); it shows 0");
        }
      }
    }
  }

  // Room texts are indexed by room number, while noun and creature texts are indexed from the
  // first noun or creature number. The creature texts are read only when the game has creatures.
  void Texts() {
    Text(n_.game("intro"), "the introduction", w_.IntroRef);
    for (int m = 1; m <= kMessageCount; ++m) Text(n_.game("message " + Num(m)), "message " + Num(m), w_.Messages[static_cast<std::size_t>(m)]);
    for (int r = kFirstRoom; r <= w_.LastRoom(); ++r) {
      const RoomTexts& t = w_.roomTexts[static_cast<std::size_t>(r)];
      Text(Place("room", r), "description", t.RoomDescr);
      Text(Place("room", r), "help", t.Help);
      Text(Place("room", r), "special", t.Special);
    }
    for (int n = kFirstNoun; n <= w_.LastNoun(); ++n) {
      const NounTexts& t = w_.nounTexts[static_cast<std::size_t>(n - kFirstNoun)];
      Text(Place("noun", n), "description", t.NounDescr);
      Text(Place("noun", n), "push", t.PushDescr);
      Text(Place("noun", n), "pull", t.PullDescr);
      Text(Place("noun", n), "text", t.TextDescr);
      Text(Place("noun", n), "turn", t.TurnDescr);
      Text(Place("noun", n), "play", t.PlayDescr);
    }
    if (w_.CreatureCount > 0) {
      for (int c = kFirstCreature; c <= w_.LastCreature(); ++c) {
        Text(Place("creature", c), "description", w_.creatureTexts[static_cast<std::size_t>(c - kFirstCreature)]);
      }
    }
  }

  // --- Entities ----------------------------------------------------------------------------

  void Rooms() {
    // An exit value is 0 (none), a room, or, above 1000, message v - 1000, which must exist. For
    // example, 1012 shows message 12. Anything else is an error.
    for (int r = kFirstRoom; r <= w_.LastRoom(); ++r) {
      const RoomRecord& room = *w_.Room(r);
      const std::string place = Place("room", r);
      for (int d = 0; d < kExitCount; ++d) {
        const int v = room.Exits[static_cast<std::size_t>(d)];
        const std::string exit = std::string("exit ") + kExitNames[d];
        if (v == 0 || w_.IsRoom(v)) continue;
        if (v > 1000) {
          if (!MessageExists(v - 1000)) Error(place, exit + ": " + MissingMessage(v - 1000));
        } else {
          Error(place, exit + " leads to " + Of(v) + ", which is no room");
        }
      }
      if (room.SpecialExit != 0 && !w_.IsRoom(room.SpecialExit)) {
        Error(place, "the special exit leads to " + Of(room.SpecialExit) + ", which is no room");
      }
      if (room.SpecialKey != 0 && !w_.IsNoun(room.SpecialKey)) {
        Error(place, "the special key " + Of(room.SpecialKey) + " is no noun");
      }
      // LightNeeded values 0 and 1 need no noun; only values above 1 must name one.
      if (room.LightNeeded > 1 && !w_.IsNoun(room.LightNeeded)) {
        Error(place, "the light it needs, " + Of(room.LightNeeded) + ", is no noun");
      }
    }
  }

  void Nouns() {
    for (int n = kFirstNoun; n <= w_.LastNoun(); ++n) {
      const NounRecord& noun = *w_.Noun(n);
      const std::string place = Place("noun", n);
      if (!IsPlace(noun.Location)) {
        Error(place, "its location " + Num(noun.Location) + " is no place");
        // A location that is no place ends this noun's checks, since the container and chain
        // checks would follow it.
        continue;
      }
      if (noun.Key != 0 && !w_.IsNoun(noun.Key)) Warn(place, "its key " + Of(noun.Key) + " is no noun");
      // holder is set only when the location yields a noun record, so the container checks apply
      // to nouns inside nouns.
      if (const NounRecord* holder = w_.Noun(noun.Location)) {
        // A noun must be strictly smaller than its container, so equal sizes are warned about.
        if (noun.Size >= holder->Size) {
          Warn(place, "it is inside " + Of(noun.Location) + ", which it does not fit (size " + Num(noun.Size) +
                          ", the container's " + Num(holder->Size) + ")");
        }
        if (!holder->IsOpen && !holder->Closable) {
          Warn(place, "it is inside " + Of(noun.Location) + ", which is closed and can never be opened");
        }
      }
      // A chain of containers that comes back to where it started.
      std::vector<int> chain{n};
      // The walk goes up the holders from n, recording each noun in chain, and stops at about a
      // hundred steps. Coming back to n is a circle through n. It is reported only when n is the
      // circle's smallest number, so nouns 4 and 7 holding each other are reported once, from 4,
      // and not again from 7.
      for (int p = noun.Location; w_.IsNoun(p) && chain.size() <= 101; p = w_.Noun(p)->Location) {
        if (p == n) {
          if (*std::min_element(chain.begin(), chain.end()) == n) {
            std::string path = Of(n);
            for (std::size_t i = 1; i < chain.size(); ++i) path += " in " + Of(chain[i]);
            Error(place, "containers hold each other in a circle: " + path + " in " + Of(n));
          }
          break;
        }
        // This circle does not pass through n. It is reported when the walk starts from its own
        // smallest member.
        if (std::find(chain.begin(), chain.end(), p) != chain.end()) break;  // a circle further on
        chain.push_back(p);
      }
    }
  }

  void Creatures() {
    for (int c = kFirstCreature; c <= w_.LastCreature(); ++c) {
      const CreatureRecord& cr = *w_.Creature(c);
      const std::string place = Place("creature", c);
      // Location 0 means the creature is nowhere and is accepted; any other location must be a
      // room.
      if (cr.Location != 0 && !w_.IsRoom(cr.Location)) {
        Error(place, "it is in " + Of(cr.Location) + ", which is no room");
      }
      if (cr.Weapon != 0 && !w_.IsNoun(cr.Weapon)) Warn(place, "its weapon " + Of(cr.Weapon) + " is no noun");
    }
  }

  void Questions() {
    for (int q = 1; q <= kQuestionCount; ++q) {
      // "NONE" marks an absent text. Only a question that has text but whose answer is NONE is
      // warned about.
      if (w_.Questions[static_cast<std::size_t>(q)] != "NONE" && w_.Answers[static_cast<std::size_t>(q)] == "NONE") {
        Warn(n_.game("question " + Num(q)), "question " + Num(q) + " has no answer");
      }
    }
  }

  // --- Commands ----------------------------------------------------------------------------

  // Where a token's parameter fails its kind; empty when it fits.
  std::string WrongKind(ParamKind kind, int p) const {
    // An empty string means the parameter fits, and the caller tests empty(). ExitTarget accepts 0
    // as well as a room. Kinds not listed here are not checked.
    switch (kind) {
      case ParamKind::Room: return w_.IsRoom(p) ? "" : Of(p) + " is no room";
      case ParamKind::ExitTarget: return p == 0 || w_.IsRoom(p) ? "" : Of(p) + " is no room";
      case ParamKind::Noun: return w_.IsNoun(p) ? "" : Of(p) + " is no noun";
      case ParamKind::Creature: return w_.IsCreature(p) ? "" : Of(p) + " is no creature";
      case ParamKind::Thing: return w_.IsThing(p) ? "" : Of(p) + " is neither a noun nor a creature";
      case ParamKind::Entity:
        return w_.IsRoom(p) || w_.IsThing(p) ? "" : Of(p) + " is no room, noun or creature";
      case ParamKind::Place: return IsPlace(p) ? "" : Num(p) + " is no place";
      case ParamKind::Message: return MessageExists(p) ? "" : MissingMessage(p);
      case ParamKind::Flag: return p >= 0 && p <= 255 ? "" : "flag " + Num(p) + " is beyond the flags (0..255)";
      case ParamKind::Counter: return p >= 0 && p <= 25 ? "" : "counter " + Num(p) + " is beyond the counters (0..25)";
      case ParamKind::Variable:
        return p >= 0 && p <= 25 ? "" : "variable " + Num(p) + " is beyond the variables (0..25)";
      case ParamKind::Direction: return p >= 1 && p <= 12 ? "" : "direction " + Num(p) + " is not 1..12";
      case ParamKind::Question:
        if (p < 1 || p > kQuestionCount) return "question " + Num(p) + " is beyond the questions (1..25)";
        return w_.Questions[static_cast<std::size_t>(p)] == "NONE" ? "question " + Num(p) + " has no question text"
                                                                    : "";
      case ParamKind::Addressee:
        return p == 0 || p == kAnybody || p == kEverybody || w_.IsCreature(p)
                   ? ""
                   : Num(p) + " is no creature, ANYBODY (106) or EVERYBODY (107)";
      default: return "";
    }
  }

  IndexPair IndexAt(int v) const {
    // Numbers outside the index give a default pair instead of reading outside VerbCommandIndex.
    if (v < 0 || v >= kIndexEntries) return {};
    return w_.VerbCommandIndex[static_cast<std::size_t>(v)];
  }
  std::string IndexName(int v) const {
    // Verbs are named by the packer's verb name, and the two addressee entries by their words. Any
    // other entry is named by its number.
    if (v >= 0 && v < kVerbCount) return "verb " + std::string(pack::PackVerbName(v));
    if (v == kAnybody) return "ANYBODY";
    if (v == kEverybody) return "EVERYBODY";
    return "index " + Num(v);
  }

  // The words of a token list up to its last token that is not padding.
  int ListEnd(const CommandRecord& c) const {
    // The walk steps from token to token by their parameter counts. A group made of a token and
    // its parameters that is all zero is padding. end is the word after the last group with a
    // nonzero word. For example, [5, 3, 0, 0, ...] where token 5 takes one parameter gives end 2.
    // Zero groups before a later nonzero group are kept.
    int end = 0, k = 0;
    while (k < kTokenWords) {
      int n = ParamCount(c.Tokens[static_cast<std::size_t>(k)] & 0xFF);
      bool zero = true;
      for (int i = k; i <= k + n && i < kTokenWords; ++i) zero = zero && c.Tokens[static_cast<std::size_t>(i)] == 0;
      k += n + 1;
      if (!zero) end = std::min(k, kTokenWords);
    }
    return end;
  }

  void Commands() {
    const int count = static_cast<int>(w_.commands.size());
    // Commands are numbered from 1, both in findings and in the index pairs.
    for (int i = 1; i <= count; ++i) {
      const CommandRecord& c = w_.commands[static_cast<std::size_t>(i - 1)];
      if (c.RedirectVerb >= 2000) continue;  // a redirection target holds words, not tokens
      const std::string place = Place("command", i);
      const int end = ListEnd(c);
      // expectToken is false right after a NOT, when the next token is the NOT's operand.
      bool expectToken = true;
      for (int k = 0; k < end;) {
        const GameInt word = c.Tokens[static_cast<std::size_t>(k)];
        // Only the low byte selects the token; the high byte plays no part in these checks.
        const int code = static_cast<std::uint16_t>(word) & 0xFF;
        const std::string at = "word " + Num(k + 1);
        const TokenInfo* info = TokenAt(code);
        const int n = ParamCount(code);
        // At most one of these findings is made per token. An unknown code comes first, then an OR
        // standing where a token belongs, then a second NOT, then NOT before an action, which is
        // only warned about.
        if (info == nullptr) {
          Error(place, at + ": " + Num(word) + " is no token (the player sees \"ERROR: Illegal Token\")");
        } else if (code == kTokenOr) {
          Error(place, at + ": OR stands where a condition or action is expected");
        } else if (code == kTokenNot && !expectToken) {
          Error(place, at + ": NOT twice in a row (the second is an illegal token)");
        } else if (!expectToken && code >= kFirstAction) {
          Warn(place, at + ": NOT before the action " + std::string(info->name) + " ends the command after it");
        }
        // Once the parameters would run past the list, the words after it can no longer be aligned
        // to tokens, so this command's scan stops.
        if (k + n >= kTokenWords) {
          Error(place, at + ": " + std::string(TokenName(code)) + " needs " + Num(n) +
                           " parameters but the list ends");
          break;
        }
        // Parameters are checked only for a known token, against the kinds its TokenInfo lists.
        for (int p = 0; p < n && info != nullptr; ++p) {
          std::string wrong = WrongKind(info->params[static_cast<std::size_t>(p)], c.Tokens[static_cast<std::size_t>(k + 1 + p)]);
          if (!wrong.empty()) Error(place, at + ": " + std::string(info->name) + ": " + wrong);
        }
        if (info != nullptr && code == static_cast<int>(Tok::Redirect)) Redirection(place, at, i);
        expectToken = code != kTokenNot;
        k += n + 1;
        // An OR right after a complete condition is skipped here. So OR between conditions passes,
        // and an OR anywhere else reaches the error above.
        if (expectToken && k < end && (c.Tokens[static_cast<std::size_t>(k)] & 0xFF) == kTokenOr) ++k;
      }
    }
    for (int v = 0; v < kIndexEntries; ++v) {
      const IndexPair p = IndexAt(v);
      // Last < 0 marks an index entry without commands. Otherwise both ends must lie within the
      // command count.
      if (p.Last >= 0 && (p.Last > count || p.First > count)) {
        Warn(n_.game("index"), IndexName(v) + ": its commands " + Num(p.First) + ".." + Num(p.Last) +
                                   " go beyond the " + Num(count) + " commands");
      }
    }
    RedirectionCycles();
  }

  void Redirection(const std::string& place, const std::string& at, int i) {
    // The redirection target is the command right after command i. Its RedirectVerb minus 2000 is
    // the index number of the new verb; for example, 2007 gives index 7.
    const CommandRecord* target = w_.Command(i + 1);
    if (target == nullptr || target->RedirectVerb < 2000) {
      Error(place, at + ": Redirect has no redirection target after it");
      return;
    }
    const int v = target->RedirectVerb - 2000;
    // The pass ends there; only the built-in verb sees the redirected sentence.
    if (IndexAt(v).Last < 0) {
      Warn(place, at + ": Redirect leads to " + IndexName(v) +
                      ", which has no commands (the scan ends; only the built-in verb sees the new sentence)");
    }
  }

  // Index numbers whose commands redirect to each other in a circle.
  void RedirectionCycles() {
    // edges maps each index number to the index numbers its commands redirect to. The set removes
    // duplicates. Commands outside every index range add no edge.
    std::map<int, std::set<int>> edges;
    for (int v = 0; v < kIndexEntries; ++v) {
      const IndexPair p = IndexAt(v);
      for (int i = std::max<int>(p.First, 1); i <= p.Last && i <= static_cast<int>(w_.commands.size()); ++i) {
        const CommandRecord& c = w_.commands[static_cast<std::size_t>(i - 1)];
        if (c.RedirectVerb >= 2000) continue;
        const int end = ListEnd(c);
        for (int k = 0; k < end; k += ParamCount(c.Tokens[static_cast<std::size_t>(k)] & 0xFF) + 1) {
          if ((c.Tokens[static_cast<std::size_t>(k)] & 0xFF) != static_cast<int>(Tok::Redirect)) continue;
          if (const CommandRecord* t = w_.Command(i + 1); t != nullptr && t->RedirectVerb >= 2000) {
            edges[v].insert(t->RedirectVerb - 2000);
          }
        }
      }
    }
    std::set<int> reported;
    // Each start runs a depth-first search over paths kept on an explicit stack. seen keeps a node
    // from being pushed twice, so each search ends. A circle 3 -> 5 -> 3 is found from 3 with path
    // [3, 5]. From 5 the path [5, 3] has minimum 3, so it is not reported again. reported also
    // limits each start to one warning.
    for (const auto& [start, next] : edges) {
      // Depth-first from start, looking for a way back to it.
      std::vector<std::vector<int>> stack{{start}};
      std::set<int> seen;
      while (!stack.empty()) {
        std::vector<int> path = stack.back();
        stack.pop_back();
        auto e = edges.find(path.back());
        if (e == edges.end()) continue;
        for (int to : e->second) {
          if (to == start) {
            if (*std::min_element(path.begin(), path.end()) == start && reported.insert(start).second) {
              std::string circle;
              for (int v : path) circle += IndexName(v) + " -> ";
              Warn(n_.game("index"), "redirections run in a circle: " + circle + IndexName(start));
            }
          } else if (seen.insert(to).second) {
            std::vector<int> longer = path;
            longer.push_back(to);
            stack.push_back(longer);
          }
        }
      }
    }
  }

  // --- Reachability ------------------------------------------------------------------------

  void Reachability() {
    // Rooms and things the scripted commands can bring the player or a thing to.
    std::set<int> scriptedRooms, broughtThings, scriptedFrom;
    // A stored room or thing comes from a variable. These flags record whether any command uses
    // one.
    bool storedRoom = false, storedThing = false;
    std::set<int> storedValues;
    for (const CommandRecord& c : w_.commands) {
      if (c.RedirectVerb >= 2000) continue;
      const int end = ListEnd(c);
      for (int k = 0; k < end;) {
        const int code = c.Tokens[static_cast<std::size_t>(k)] & 0xFF;
        const int n = ParamCount(code);
        // p(i) is parameter i of the current token, or 0 past the end of the list.
        auto p = [&](int i) -> int { return k + i < kTokenWords ? c.Tokens[static_cast<std::size_t>(k + i)] : 0; };
        switch (static_cast<Tok>(code)) {
          case Tok::GoToRoom: scriptedRooms.insert(p(1)); break;
          case Tok::GoToRandomRoom:
            // Every room of the random range p(1)..p(2) counts, clipped at the last room.
            for (int r = p(1); r <= p(2) && r <= w_.LastRoom(); ++r) scriptedRooms.insert(r);
            break;
          case Tok::SetExit: scriptedRooms.insert(p(2)); break;
          case Tok::GoToStoredRoom: storedRoom = true; break;
          case Tok::GiveStoredThing:
          case Tok::PutThingAtStored: storedThing = true; broughtThings.insert(p(1)); break;
          case Tok::SetVariable: storedValues.insert(p(2)); break;
          case Tok::GiveThing:
          case Tok::GiveThingWorn:
          case Tok::BringThing:
          case Tok::PlaceThingHere:
          case Tok::PutThingHere:
          case Tok::PutThingAt:
          case Tok::PutThingWith:
            broughtThings.insert(p(1));
            break;
          case Tok::SwapLocations:
            broughtThings.insert(p(1));
            broughtThings.insert(p(2));
            break;
          case Tok::MoveAllFromTo: scriptedFrom.insert(p(1)); break;
          default: break;
        }
        k += n + 1;
      }
    }
    // Stored values are not tied to particular variables here. So once any stored-room or
    // stored-thing token appears, every value any SetVariable stores counts as a possible room or
    // thing. This keeps rooms that are only reached that way from being warned about.
    if (storedRoom) scriptedRooms.insert(storedValues.begin(), storedValues.end());
    if (storedThing) broughtThings.insert(storedValues.begin(), storedValues.end());

    std::set<int> reached;
    std::vector<int> todo;
    // visit ignores numbers that are no room, such as 0 and message exits above 1000. Each room is
    // queued once.
    auto visit = [&](int r) {
      if (w_.IsRoom(r) && reached.insert(r).second) todo.push_back(r);
    };
    // The flood fill starts from the start room, from the resurrection room when lives are in use,
    // and from every scripted room, then follows the exits and the special exit.
    visit(w_.StartRoom);
    if (w_.MaxLives > 0) visit(w_.ResurrectionRoom);
    for (int r : scriptedRooms) visit(r);
    while (!todo.empty()) {
      const RoomRecord& room = *w_.Room(todo.back());
      todo.pop_back();
      for (GameInt e : room.Exits) visit(e);
      visit(room.SpecialExit);
    }
    for (int r = kFirstRoom; r <= w_.LastRoom(); ++r) {
      // Rooms named "none" are treated as unused and never reported.
      if (reached.count(r) == 0 && w_.Room(r)->Name != "none") {
        Warn(Place("room", r), "it cannot be reached: no exit of a reachable room and no command leads there");
      }
    }
    // A thing is reachable when its chain of holders ends in a reachable room or with the player.
    for (int n = kFirstNoun; n <= w_.LastNoun(); ++n) {
      if (w_.Noun(n)->Name == "none" || broughtThings.count(n) != 0) continue;
      int p = n;
      // The walk goes up through nouns and creatures for at most 200 steps and stops early at a
      // container that MoveAllFromTo empties.
      for (int steps = 0; steps < 200 && w_.IsThing(p); ++steps) {
        if (scriptedFrom.count(p) != 0) break;
        p = w_.IsNoun(p) ? w_.Noun(p)->Location : w_.Creature(p)->Location;
      }
      // Ending at an emptied container, with the player, worn or in a reached room is fine. Ending
      // at 0 or in an unreached room is warned about. Any other end makes no finding.
      if (scriptedFrom.count(p) != 0 || p == kPlayer || p == kWorn || reached.count(p) != 0) continue;
      if (p == 0) {
        Warn(Place("noun", n), "it can never be reached: it is nowhere and no command brings it into play");
      } else if (w_.IsRoom(p)) {
        Warn(Place("noun", n), "it can never be reached: it lies in " + Of(p) + ", which cannot be reached");
      }
    }
  }

  const World& w_;
  const std::vector<Line>& lines_;
  const Naming& n_;
  std::vector<Finding> out_;
};

}  // namespace

std::vector<Finding> CheckGame(const World& w, const std::vector<Line>& lines, const Naming& naming) {
  // The empty TextFiles holds neither file, so the title and instructions checks are skipped.
  return CheckGame(w, lines, naming, TextFiles{});
}

std::vector<Finding> CheckGame(const World& w, const std::vector<Line>& lines, const Naming& naming,
                               const TextFiles& files) {
  // The Checker's findings come first, and CheckSurprises appends its findings to the same vector.
  std::vector<Finding> findings = Checker(w, lines, naming).Run();
  CheckSurprises(w, lines, naming, files, findings);
  return findings;
}

std::string Describe(const Finding& f) {
  // Any severity that is neither error nor warning prints as a note.
  const char* kind = f.severity == Severity::Error ? "error: " : f.severity == Severity::Warning ? "warning: " : "note: ";
  return kind + f.place + ": " + f.message;
}

}  // namespace zelt::check
