// Unpacking: names for numbers, texts in place of references, and raw parts only where a game needs them.
#include "unpacker.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <map>
#include <set>
#include <stdexcept>

#include "console/strings.h"
#include "game/error.h"
#include "packer.h"
#include "platform/cp437.h"
#include "platform/files.h"
#include "script/tokens.h"
#include "verbs.h"
#include "world/descriptions.h"
#include "world/loader.h"

namespace zelt::unpack {
namespace {

using nlohmann::json;
using nlohmann::ordered_json;
namespace fs = std::filesystem;

// The game files ReadGame looks for, in this order; a missing one is skipped. Unpack walks the
// same list for byte differences, with .DA1 handled on its own.
constexpr const char* kExtensions[] = {".DA1", ".DA2", ".DA3", ".DA4", ".DA5", ".D$$", ".TTL", ".INS"};
// Larger than any legal game file; a bigger one is not a game file.
constexpr std::size_t kMaxFileSize = 16u << 20;

// Reads at most kMaxFileSize bytes. A longer file sets cut, and both it and an unreadable file
// become GameFileError, which main reports with status 2.
std::string ReadAll(const std::string& path) {
  bool cut = false;
  std::optional<std::string> data = ReadFileStart(path, kMaxFileSize, cut);
  if (!data) throw GameFileError(path, "cannot read the file");
  if (cut) throw GameFileError(path, "the file is too large to be a game file");
  return *data;
}

// The source key for each exit slot; the order must match the indices of RoomRecord::Exits, since
// Rooms looks keys up by slot number d.
constexpr std::string_view kExitKeys[kExitCount] = {"north",     "south",     "east", "west", "northeast", "northwest",
                                                    "southeast", "southwest", "up",   "down", "enter",     "exit"};

// Two lowercase digits per byte, high half first; for example bytes 0x0D 0x0A give "0d0a".
std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    out += kDigits[b >> 4];
    out += kDigits[b & 15];
  }
  return out;
}

// A list of words framed by single spaces (" A B ") becomes a list; anything else stays a text.
ordered_json WordsOrText(std::string_view text) {
  // At least three characters, framed by spaces. For example " A B " has the inner text "A B" and
  // gives ["A","B"]. An empty word, as from a double space in " A  B ", sets ok to false, and the
  // whole text is kept as one string instead.
  if (text.size() >= 3 && text.front() == ' ' && text.back() == ' ') {
    ordered_json words = ordered_json::array();
    std::string_view inner = text.substr(1, text.size() - 2);
    bool ok = true;
    while (ok) {
      std::size_t space = inner.find(' ');
      std::string_view word = inner.substr(0, space);
      if (word.empty()) ok = false;
      words.push_back(SourceText(word));
      if (space == std::string_view::npos) break;
      inner.remove_prefix(space + 1);
    }
    if (ok) return words;
  }
  return SourceText(text);
}

// Ids made from names: lower case, letters, digits and underscores, unique over the whole game.
class IdMaker {
 public:
  // A run of characters that are not ASCII letters or digits becomes one underscore, and leading
  // and trailing ones are dropped; for example "Old Well #2" gives "old_well_2". An empty result
  // or "none" takes the fallback, and a leading digit gets the fallback as prefix: "2nd Hall" as a
  // room gives "room_2nd_hall".
  std::string Make(std::string_view name, std::string_view fallback) {
    std::string id;
    for (char c : name) {
      auto u = static_cast<unsigned char>(c);
      if (std::isalnum(u) && u < 128) {
        id += static_cast<char>(std::tolower(u));
      } else if (!id.empty() && id.back() != '_') {
        id += '_';
      }
    }
    while (!id.empty() && id.back() == '_') id.pop_back();
    if (id.empty() || id == "none") id = std::string(fallback);
    if (std::isdigit(static_cast<unsigned char>(id[0]))) id = std::string(fallback) + "_" + id;
    // These three words are reserved for Ref's place names, so an entity whose name makes one of
    // them gets a trailing underscore and can never be mistaken for a place.
    if (id == "nowhere" || id == "player" || id == "worn") id += "_";
    std::string unique = id;
    // Duplicates are numbered from 2: a second "hall" becomes "hall_2". If "hall_2" is already
    // taken, the loop goes on to "hall_3".
    for (int k = 2; !used_.insert(unique).second; ++k) unique = id + "_" + std::to_string(k);
    return unique;
  }

 private:
  // Every id handed out so far. MakeIds uses one IdMaker for rooms, nouns and creatures, so ids
  // are unique across all three kinds.
  std::set<std::string> used_;
};

// Turns one loaded game into source JSON. Build must run MakeIds and PlanTexts first, because Ref
// reads ids_ and Text reads pinned_; each section then writes its own keys.
class Unpacker {
 public:
  // Only references are kept, so the image must outlive the Unpacker.
  explicit Unpacker(const GameImage& g) : g_(g), w_(*g.world) {}

  // ordered_json keeps insertion order, so the keys appear in the output in the order they are set
  // here.
  ordered_json Build() {
    MakeIds();
    PlanTexts();
    ordered_json src;
    src["start"] = Ref(w_.StartRoom);
    src["treasure"] = Ref(w_.TreasureRoom);
    src["resurrection"] = Ref(w_.ResurrectionRoom);
    src["max_lives"] = w_.MaxLives;
    src["max_score"] = w_.MaxScore;
    Put(src, "intro", w_.IntroRef);
    if (auto t = TextFile(".TTL"); !t.is_null()) src["title"] = t;
    if (auto t = TextFile(".INS"); !t.is_null()) src["instructions"] = t;
    Questions(src);
    VerbSynonyms(src);
    Messages(src);
    src["rooms"] = Rooms();
    // LastNoun below kFirstNoun means the game has no nouns, and the key is left out; creatures
    // follow the same rule.
    if (w_.LastNoun() >= kFirstNoun) src["nouns"] = Nouns();
    if (w_.LastCreature() >= kFirstCreature) src["creatures"] = Creatures();
    Commands(src);
    Counts(src);
    if (!unused_.empty()) {
      ordered_json lines;
      // Unused lines are keyed by their record number as text, in ascending order with record 0
      // first when present.
      for (std::size_t k : unused_) lines[std::to_string(k)] = SourceText(g_.lines[k]);
      src["unused_lines"] = lines;
    }
    return src;
  }

 private:
  // Rooms are named first, so when a noun or creature has the same name as a room, the room keeps
  // the plain id and the later one gets a numbered suffix.
  void MakeIds() {
    IdMaker ids;
    for (int r = kFirstRoom; r <= w_.LastRoom(); ++r) ids_[r] = ids.Make(w_.Room(r)->Name, "room");
    for (int n = kFirstNoun; n <= w_.LastNoun(); ++n) ids_[n] = ids.Make(w_.Noun(n)->Name, "noun");
    for (int c = kFirstCreature; c <= w_.LastCreature(); ++c) ids_[c] = ids.Make(w_.Creature(c)->Name, "creature");
  }

  // A number as the source names it: an entity's id, a word for the player's places, or itself.
  ordered_json Ref(int n, bool places = false) const {
    // An entity id wins; only when places is set do 0, kPlayer and kWorn get their words; any
    // other number is written as itself.
    if (auto id = ids_.find(n); id != ids_.end()) return id->second;
    if (places && n == 0) return "nowhere";
    if (places && n == kPlayer) return "player";
    if (places && n == kWorn) return "worn";
    return n;
  }
  // The id is used only when the number is of the expected kind, so for example a noun number in a
  // room field stays a number and does not become the noun's id.
  ordered_json RoomRef(int n) const { return w_.IsRoom(n) ? Ref(n) : ordered_json(n); }
  ordered_json NounRef(int n) const { return w_.IsNoun(n) ? Ref(n) : ordered_json(n); }

  // --- Texts -------------------------------------------------------------------------------

  std::size_t Records() const { return g_.lines.size(); }
  bool Valid(const DescriptionRef& r) const {
    return r.First >= 1 && r.Lines >= 1 && static_cast<std::size_t>(r.First) + static_cast<std::size_t>(r.Lines) <= Records();
  }

  // Every text reference in the order the packer places texts.
  std::vector<const DescriptionRef*> AllRefs() const {
    // The order is the intro, messages 1 to kMessageCount, each room's description, help and
    // special, each noun's six texts, then the creatures. PlanTexts relies on this being the
    // packer's order.
    std::vector<const DescriptionRef*> refs{&w_.IntroRef};
    for (int m = 1; m <= kMessageCount; ++m) refs.push_back(&w_.Messages[static_cast<std::size_t>(m)]);
    for (int r = kFirstRoom; r <= w_.LastRoom(); ++r) {
      const RoomTexts& t = w_.roomTexts[static_cast<std::size_t>(r)];
      refs.insert(refs.end(), {&t.RoomDescr, &t.Help, &t.Special});
    }
    for (int n = kFirstNoun; n <= w_.LastNoun(); ++n) {
      const NounTexts& t = w_.nounTexts[static_cast<std::size_t>(n - kFirstNoun)];
      refs.insert(refs.end(), {&t.NounDescr, &t.PushDescr, &t.PullDescr, &t.TextDescr, &t.TurnDescr, &t.PlayDescr});
    }
    // Creature texts are read only when CreatureCount is positive; Creatures() applies the same
    // guard.
    if (w_.CreatureCount > 0) {
      for (int c = kFirstCreature; c <= w_.LastCreature(); ++c) {
        refs.push_back(&w_.creatureTexts[static_cast<std::size_t>(c - kFirstCreature)]);
      }
    }
    return refs;
  }

  // Texts stay plain lists when the packer, placing them in the first free records in its
  // order, puts each where the game has it; otherwise every text is pinned to its record.
  void PlanTexts() {
    // A record belongs to a text when any valid reference spans it; every other record from 1 up
    // is unused.
    std::vector<bool> covered(Records(), false);
    const auto refs = AllRefs();
    for (const DescriptionRef* r : refs) {
      if (!Valid(*r)) continue;
      for (int k = r->First; k < r->First + r->Lines; ++k) covered[static_cast<std::size_t>(k)] = true;
    }
    for (std::size_t k = 1; k < Records(); ++k) {
      if (!covered[k]) unused_.push_back(k);
    }
    // Record 0 is written empty; a line in it is kept as an unused line.
    if (Records() > 0 && !g_.lines[0].empty()) unused_.insert(unused_.begin(), 0);

    // taken has one slot past the last record. Record 0 and the unused records count as occupied,
    // because unused lines are written under their own record numbers.
    std::vector<bool> taken(Records() + 1, false);
    taken[0] = true;
    for (std::size_t k : unused_) taken[k] = true;
    // from is the first free record. For each valid text, the first run of Lines free records is
    // found, and if it does not begin at the game's First, every text is pinned. For example, with
    // the intro at 1-2, record 3 unused and a two-line message at 4-5, the search finds 4 and the
    // plan holds; a message at 6 would pin.
    std::size_t from = 1;
    pinned_ = false;
    for (const DescriptionRef* r : refs) {
      if (!Valid(*r)) continue;
      const auto lines = static_cast<std::size_t>(r->Lines);
      while (from < taken.size() && taken[from]) ++from;
      std::size_t start = from;
      // A run is scanned from start; on an occupied record k the search restarts at k+1. Indices
      // past the end count as free, but such a start can never equal a valid First.
      for (;;) {
        std::size_t k = start;
        while (k < start + lines && !(k < taken.size() && taken[k])) ++k;
        if (k == start + lines) break;
        start = k + 1;
      }
      if (start != static_cast<std::size_t>(r->First)) {
        // One mismatch pins every text, so planning stops at once.
        pinned_ = true;
        return;
      }
      // The placed range is marked, so two references sharing records make the second one find a
      // different start, and everything is pinned.
      for (std::size_t k = start; k < start + lines; ++k) taken[k] = true;
    }
  }

  // A text: its lines, pinned or not; or the raw pair for a reference that names no lines.
  ordered_json Text(const DescriptionRef& r) const {
    // A valid text gives a plain list of lines, or {"at","lines"} when pinned. A zero-line
    // reference with First ≥ 1 gives an empty pinned list. Anything else, such as a range past the
    // last record, gives the raw pair under "ref".
    if (Valid(r)) {
      ordered_json lines = ordered_json::array();
      for (int k = r.First; k < r.First + r.Lines; ++k) lines.push_back(SourceText(g_.lines[static_cast<std::size_t>(k)]));
      if (!pinned_) return lines;
      return ordered_json{{"at", r.First}, {"lines", lines}};
    }
    if (r.First >= 1 && r.Lines == 0) return ordered_json{{"at", r.First}, {"lines", ordered_json::array()}};
    return ordered_json{{"ref", {r.First, r.Lines}}};
  }
  void Put(ordered_json& j, const char* key, const DescriptionRef& r) const {
    // The pair (0,0) means no text, so the key is omitted; any other invalid pair is still written
    // through Text.
    if (r.First == 0 && r.Lines == 0) return;
    j[key] = Text(r);
  }

  ordered_json TextFile(const char* extension) const {
    auto found = g_.original.find(extension);
    // A null return tells Build to leave out the title or instructions key.
    if (found == g_.original.end()) return nullptr;
    const std::string& file = found->second;
    // Lines with CRLF, each a line the packer can write; anything else is kept as the exact text.
    std::vector<std::string> lines;
    // Plain only when the file is empty or ends in CRLF. For example "AB\r\nCD\r\n" gives
    // ["AB","CD"], while "AB\r\nCD" is kept as one text with its line breaks. Because the file
    // ends in CRLF, find never returns npos inside the loop.
    bool plain = file.empty() || (file.size() >= 2 && file.compare(file.size() - 2, 2, "\r\n") == 0);
    for (std::size_t start = 0; plain && start < file.size();) {
      std::size_t end = file.find("\r\n", start);
      std::string line = file.substr(start, end - start);
      if (line.size() > 80 || line.find_first_of("\r\n\x1a") != std::string::npos) plain = false;
      lines.push_back(std::move(line));
      start = end + 2;
    }
    if (!plain) return ordered_json{{"text", SourceText(file, true)}};
    ordered_json j = ordered_json::array();
    for (const std::string& line : lines) j.push_back(SourceText(line));
    return j;
  }

  // --- Index-file sections -----------------------------------------------------------------

  void Questions(ordered_json& src) const {
    // "NONE" marks an empty slot. The list stops at the last slot with a question or answer, and
    // earlier empty slots become {} to keep the numbering: with only slot 3 set, the list is
    // [{},{},{...}].
    int last = 0;
    for (int i = 1; i <= kQuestionCount; ++i) {
      if (w_.Questions[static_cast<std::size_t>(i)] != "NONE" || w_.Answers[static_cast<std::size_t>(i)] != "NONE") last = i;
    }
    if (last == 0) return;
    ordered_json list = ordered_json::array();
    for (int i = 1; i <= last; ++i) {
      ordered_json q = ordered_json::object();
      const Line& question = w_.Questions[static_cast<std::size_t>(i)];
      const Line& answer = w_.Answers[static_cast<std::size_t>(i)];
      if (question != "NONE") q["question"] = SourceText(question);
      if (answer != "NONE") q["answer"] = SourceText(answer);
      list.push_back(q);
    }
    src["questions"] = list;
  }

  void VerbSynonyms(ordered_json& src) const {
    ordered_json all = ordered_json::object();
    for (int v = 0; v < kVerbCount; ++v) {
      const Line& words = w_.VerbSynonyms[static_cast<std::size_t>(v)];
      // Keys are the packer's verb names; here the empty value is the lowercase "none", unlike the
      // "NONE" of questions.
      if (words != "none") all[std::string(pack::PackVerbName(v))] = WordsOrText(words);
    }
    if (!all.empty()) src["verb_synonyms"] = all;
  }

  void Messages(ordered_json& src) const {
    ordered_json all = ordered_json::object();
    for (int m = 1; m <= kMessageCount; ++m) {
      const DescriptionRef& r = w_.Messages[static_cast<std::size_t>(m)];
      // Messages are keyed by their number as text, and the pair (0,0) is skipped.
      if (r.First != 0 || r.Lines != 0) all[std::to_string(m)] = Text(r);
    }
    if (!all.empty()) src["messages"] = all;
  }

  // --- Entities ----------------------------------------------------------------------------

  template <class T>
  static void Str(ordered_json& j, const char* key, const T& value, std::string_view fallback) {
    // Each field has its own fallback ("none", "NO_ADJ"), and a value equal to it is left out.
    if (value != fallback) j[key] = SourceText(value);
  }
  static void Flag(ordered_json& j, const char* key, bool value) {
    // False flags and zero numbers are left out of the source.
    if (value) j[key] = true;
  }
  static void Int(ordered_json& j, const char* key, int value) {
    if (value != 0) j[key] = value;
  }
  // What nouns and creatures begin with alike: the id, the names and the synonyms.
  template <class Record>
  void ThingNames(ordered_json& j, int thing, const Record& r) const {
    // ids_ holds an id for every noun and creature, since MakeIds covers the same ranges, so at()
    // finds one.
    j["id"] = ids_.at(thing);
    Str(j, "name", r.Name, "none");
    Str(j, "short", r.ShortDescription, "none");
    Str(j, "adjective", r.Adjective, "NO_ADJ");
    Synonyms(j, r);
  }
  template <class Record>
  static void Synonyms(ordered_json& j, const Record& r) {
    // With HasSynonyms set, only the words are written. When it is clear but the words are not
    // "none", an explicit false is written together with the words, so both survive. When it is
    // clear and the words are "none", nothing is written.
    if (r.HasSynonyms) {
      j["synonyms"] = WordsOrText(r.Synonyms);
    } else if (r.Synonyms != "none") {
      j["has_synonyms"] = false;
      j["synonyms"] = WordsOrText(r.Synonyms);
    }
  }

  // Place counters as the packer counts them from the locations.
  std::map<int, int> CountedPlaces() const {
    // The number of nouns at each Location value; counts[r] is 0 for a place with no nouns.
    std::map<int, int> counts;
    for (int n = kFirstNoun; n <= w_.LastNoun(); ++n) ++counts[w_.Noun(n)->Location];
    return counts;
  }

  ordered_json Rooms() const {
    ordered_json list = ordered_json::array();
    auto counts = CountedPlaces();
    for (int r = kFirstRoom; r <= w_.LastRoom(); ++r) {
      const RoomRecord& room = *w_.Room(r);
      const RoomTexts& t = w_.roomTexts[static_cast<std::size_t>(r)];
      ordered_json j;
      j["id"] = ids_.at(r);
      Str(j, "name", room.Name, "none");
      Put(j, "description", t.RoomDescr);
      Put(j, "help", t.Help);
      Put(j, "special", t.Special);
      ordered_json exits = ordered_json::object();
      for (int d = 0; d < kExitCount; ++d) {
        int v = room.Exits[static_cast<std::size_t>(d)];
        // 0 is no exit. Other values become a room id, a message (1001 to 1000+kMessageCount; for
        // example 1003 gives {"message":3}) or the raw number.
        if (v == 0) continue;
        if (w_.IsRoom(v)) {
          exits[std::string(kExitKeys[d])] = Ref(v);
        } else if (v > 1000 && v <= 1000 + kMessageCount) {
          exits[std::string(kExitKeys[d])] = ordered_json{{"message", v - 1000}};
        } else {
          exits[std::string(kExitKeys[d])] = v;
        }
      }
      if (!exits.empty()) j["exits"] = exits;
      if (room.SpecialExit != 0) j["special_exit"] = RoomRef(room.SpecialExit);
      if (room.SpecialKey != 0) j["special_key"] = NounRef(room.SpecialKey);
      Int(j, "points", room.Points);
      if (room.LightNeeded != 0) j["light_needed"] = NounRef(room.LightNeeded);
      Flag(j, "locked_door", room.LockedDoor);
      Flag(j, "visited", room.Visited);
      Flag(j, "ends_game", room.EndsGame);
      Flag(j, "wins_game", room.WinsGame);
      Flag(j, "kills_player", room.KillsPlayer);
      if (room.RoomVerb != "none") {
        // A word the packer knows as a verb is written as a string; any other word is wrapped in
        // {"word":...}.
        if (pack::PackVerbNumber(room.RoomVerb)) {
          j["room_verb"] = room.RoomVerb.str();
        } else {
          j["room_verb"] = ordered_json{{"word", SourceText(room.RoomVerb)}};
        }
      }
      if (room.RoomVerbWords != "none") j["room_verb_words"] = WordsOrText(room.RoomVerbWords);
      // thing_count is written only where the stored count differs from the count of nouns located
      // here.
      if (room.ThingCount != counts[r]) j["thing_count"] = room.ThingCount;
      list.push_back(j);
    }
    return list;
  }

  ordered_json Nouns() const {
    ordered_json list = ordered_json::array();
    auto counts = CountedPlaces();
    for (int n = kFirstNoun; n <= w_.LastNoun(); ++n) {
      const NounRecord& noun = *w_.Noun(n);
      const NounTexts& t = w_.nounTexts[static_cast<std::size_t>(n - kFirstNoun)];
      ordered_json j;
      ThingNames(j, n, noun);
      // 0 is left out, so only "player", "worn" or an id can appear here.
      if (noun.Location != 0) j["location"] = Ref(noun.Location, true);
      Flag(j, "plural", noun.Plural);
      Str(j, "position", noun.Position, "none");
      if (noun.PositionedAt != 0) j["positioned_at"] = NounRef(noun.PositionedAt);
      Flag(j, "has_positioned", noun.HasPositioned);
      Int(j, "weight", noun.Weight);
      Int(j, "size", noun.Size);
      if (noun.Key != 0) j["key"] = NounRef(noun.Key);
      Int(j, "shots", noun.Shots);
      Int(j, "points", noun.Points);
      Flag(j, "pushable", noun.Pushable);
      Flag(j, "pullable", noun.Pullable);
      Flag(j, "turnable", noun.Turnable);
      Flag(j, "playable", noun.Playable);
      Flag(j, "readable", noun.Readable);
      Flag(j, "is_on", noun.IsOn);
      Flag(j, "closable", noun.Closable);
      Flag(j, "is_open", noun.IsOpen);
      Flag(j, "lockable", noun.Lockable);
      Flag(j, "locked", noun.Locked);
      Flag(j, "edible", noun.Edible);
      Flag(j, "wearable", noun.Wearable);
      Flag(j, "drinkable", noun.Drinkable);
      Flag(j, "poisonous", noun.Poisonous);
      Flag(j, "movable", noun.Movable);
      Flag(j, "light_source", noun.LightSource);
      Flag(j, "can_shoot", noun.CanShoot);
      Flag(j, "win_on_take", noun.WinOnTake);
      Put(j, "description", t.NounDescr);
      Put(j, "push", t.PushDescr);
      Put(j, "pull", t.PullDescr);
      Put(j, "text", t.TextDescr);
      Put(j, "turn", t.TurnDescr);
      Put(j, "play", t.PlayDescr);
      if (noun.ThingCount != counts[n]) j["thing_count"] = noun.ThingCount;
      list.push_back(j);
    }
    return list;
  }

  ordered_json Creatures() const {
    ordered_json list = ordered_json::array();
    auto counts = CountedPlaces();
    for (int c = kFirstCreature; c <= w_.LastCreature(); ++c) {
      const CreatureRecord& cr = *w_.Creature(c);
      ordered_json j;
      ThingNames(j, c, cr);
      if (cr.Location != 0) j["location"] = RoomRef(cr.Location);
      Flag(j, "follows", cr.Follows);
      if (cr.Weapon != 0) j["weapon"] = NounRef(cr.Weapon);
      Flag(j, "hostile", cr.Hostile);
      Int(j, "points", cr.Points);
      Int(j, "times_attacked", cr.TimesAttacked);
      Int(j, "attack_threshold", cr.AttackThreshold);
      Int(j, "patience", cr.Patience);
      Int(j, "anger_turns", cr.AngerTurns);
      Int(j, "gender", cr.Gender);
      // Same guard as in AllRefs: creature texts exist only when CreatureCount is positive.
      if (w_.CreatureCount > 0) Put(j, "description", w_.creatureTexts[static_cast<std::size_t>(c - kFirstCreature)]);
      if (cr.ThingCount != counts[c]) j["thing_count"] = cr.ThingCount;
      list.push_back(j);
    }
    return list;
  }

  // --- Commands ----------------------------------------------------------------------------

  // The name of an index number: a verb, ANYBODY, EVERYBODY, a creature's id, or the number.
  std::string IndexName(int v) const {
    // Verb numbers 0 to kVerbCount-1 are checked first, then the two addressees, then creature
    // ids; anything else is written in decimal.
    if (v >= 0 && v < kVerbCount) return std::string(pack::PackVerbName(v));
    if (v == kAnybody) return "ANYBODY";
    if (v == kEverybody) return "EVERYBODY";
    if (w_.IsCreature(v)) return ids_.at(v);
    return std::to_string(v);
  }

  // A parameter by its kind: ids where the kind names entities, numbers otherwise.
  ordered_json Param(ParamKind kind, GameInt p) const {
    // A parameter gets an id only when its number is of the kind the token expects. Place also
    // takes 0 and the player's places as words, Entity excludes the player, and other kinds stay
    // numbers.
    switch (kind) {
      case ParamKind::Room:
      case ParamKind::ExitTarget: return w_.IsRoom(p) ? Ref(p) : ordered_json(p);
      case ParamKind::Noun: return w_.IsNoun(p) ? Ref(p) : ordered_json(p);
      case ParamKind::Creature: return w_.IsCreature(p) ? Ref(p) : ordered_json(p);
      case ParamKind::Thing: return w_.IsThing(p) ? Ref(p) : ordered_json(p);
      case ParamKind::Entity: return w_.KindOf(p) != Kind::Nothing && w_.KindOf(p) != Kind::Player ? Ref(p) : ordered_json(p);
      case ParamKind::Place: return p == 0 || w_.KindOf(p) != Kind::Nothing ? Ref(p, true) : ordered_json(p);
      case ParamKind::Addressee:
        if (p == kAnybody) return "ANYBODY";
        if (p == kEverybody) return "EVERYBODY";
        return w_.IsCreature(p) ? Ref(p) : ordered_json(p);
      default: return p;
    }
  }

  ordered_json Tokens(const CommandRecord& c) const {
    // The list ends after its last token that is not all padding.
    struct Item {
      ordered_json json;
      bool zero;
    };
    std::vector<Item> items;
    int k = 0;
    // Each word's low byte is a token code followed by ParamCount(code) parameter words.
    while (k < kTokenWords) {
      GameInt word = c.Tokens[static_cast<std::size_t>(k)];
      int code = static_cast<std::uint16_t>(word) & 0xFF;
      int n = ParamCount(code);
      // The parameters would run past the record, so the rest of the words are kept as
      // {"raw":word} objects.
      if (k + n >= kTokenWords) {
        // Parameters cut off by the end of the record: the words stay as they are.
        for (; k < kTokenWords; ++k) {
          GameInt raw = c.Tokens[static_cast<std::size_t>(k)];
          items.push_back({ordered_json{{"raw", raw}}, raw == 0});
        }
        break;
      }
      const TokenInfo* info = TokenAt(code);
      ordered_json token = ordered_json::array();
      // zero is set only when the code word and all its parameters are zero, so that only trailing
      // padding is dropped and zeros inside the list are kept.
      bool zero = word == 0;
      // A nonzero high byte, or an unknown code, keeps the whole word as a number instead of the
      // token name.
      if (info != nullptr && (static_cast<std::uint16_t>(word) >> 8) == 0) {
        token.push_back(std::string(info->name));
      } else {
        token.push_back(word);
      }
      for (int i = 1; i <= n; ++i) {
        GameInt p = c.Tokens[static_cast<std::size_t>(k + i)];
        zero = zero && p == 0;
        token.push_back(info != nullptr ? Param(info->params[static_cast<std::size_t>(i - 1)], p) : ordered_json(p));
      }
      items.push_back({token, zero});
      k += n + 1;
    }
    while (!items.empty() && items.back().zero) items.pop_back();
    ordered_json list = ordered_json::array();
    for (const Item& item : items) {
      // Tokens are flattened, each name followed by its parameters in the one list; raw objects go
      // in as they are.
      if (item.json.is_array()) {
        for (const auto& x : item.json) list.push_back(x);
      } else {
        list.push_back(item.json);
      }
    }
    return list;
  }

  // Commands keep the packer's filing (by verb or addressee, in index order) when the game's
  // index is exactly the one the packer would build; otherwise the game's own index is given.
  void Commands(ordered_json& src) const {
    // natural means the game's records lie in the order the packer would file them. Each
    // non-target record is looked up in the first index entry that spans it; entries must not go
    // backwards, and for a verb entry the record's verb must be that verb. Redirect targets
    // (RedirectVerb ≥ 2000) inherit the previous record's entry.
    const std::vector<CommandRecord>& cmds = w_.commands;
    const int count = static_cast<int>(cmds.size());
    std::vector<int> filing(static_cast<std::size_t>(count) + 1, -1);
    // A first record that is a redirect target has no entry to inherit, so it rules out natural
    // filing before computed could be indexed with -1.
    bool natural = count == 0 || cmds[0].RedirectVerb < 2000;
    int unitIndex = -1, previous = -1;
    std::array<IndexPair, kIndexEntries> computed;
    for (IndexPair& p : computed) p = IndexPair{0, -1};
    for (int i = 1; i <= count && natural; ++i) {
      const CommandRecord& c = cmds[static_cast<std::size_t>(i - 1)];
      if (c.RedirectVerb < 2000) {
        unitIndex = -1;
        for (int v = 0; v < kIndexEntries && unitIndex < 0; ++v) {
          const IndexPair& p = w_.VerbCommandIndex[static_cast<std::size_t>(v)];
          if (p.First <= i && i <= p.Last) unitIndex = v;
        }
        if (unitIndex < 0 || unitIndex < previous) natural = false;
        if (unitIndex >= 0 && unitIndex < kVerbCount && pack::PackVerbNumber(c.MatchVerb) != unitIndex) natural = false;
        previous = unitIndex;
      }
      if (!natural) break;
      filing[static_cast<std::size_t>(i)] = unitIndex;
      // The rebuilt index; {0,-1} is an empty entry, and the first record filed under an entry
      // sets its First.
      IndexPair& p = computed[static_cast<std::size_t>(unitIndex)];
      if (p.Last < 0) p.First = static_cast<GameInt>(i);
      p.Last = static_cast<GameInt>(i);
    }
    // The rebuilt index is compared with the game's only when commands are scripted, the same
    // condition under which verb_index is written.
    if (natural && w_.HasScriptedCommands) {
      for (int v = 0; v < kIndexEntries; ++v) {
        const IndexPair& a = computed[static_cast<std::size_t>(v)];
        const IndexPair& b = w_.VerbCommandIndex[static_cast<std::size_t>(v)];
        if (a.First != b.First || a.Last != b.Last) natural = false;
      }
    }
    ordered_json list = ordered_json::array();
    for (int i = 1; i <= count; ++i) {
      const CommandRecord& c = cmds[static_cast<std::size_t>(i - 1)];
      ordered_json j;
      // For example RedirectVerb 2005 gives v 5, named by IndexName. Defaults differ by kind:
      // "VERB", "NOUN", "OBJECT" for targets, and "ANY" for matching records.
      const bool target = c.RedirectVerb >= 2000;
      if (target) {
        int v = c.RedirectVerb - 2000;
        j["redirect_target_for"] = v < kIndexEntries ? ordered_json(IndexName(v)) : ordered_json(v);
        if (c.MatchVerb != "VERB") j["verb"] = SourceText(c.MatchVerb);
        if (c.MatchNoun != "NOUN") j["noun"] = SourceText(c.MatchNoun);
        if (c.MatchObject != "OBJECT") j["object"] = SourceText(c.MatchObject);
      } else {
        j["verb"] = SourceText(c.MatchVerb);
        if (c.MatchNoun != "ANY") j["noun"] = SourceText(c.MatchNoun);
        if (c.MatchObject != "ANY") j["object"] = SourceText(c.MatchObject);
        int v = filing[static_cast<std::size_t>(i)];
        // Only natural filing writes addressed_to; otherwise verb_index carries the filing.
        if (natural && v >= kVerbCount) {
          j["addressed_to"] = v == kAnybody || v == kEverybody || w_.IsCreature(v) ? ordered_json(IndexName(v))
                                                                                : ordered_json(v);
        }
        if (c.RedirectVerb != 0) j["redirect_verb"] = c.RedirectVerb;
      }
      j["tokens"] = Tokens(c);
      list.push_back(j);
    }
    if (count > 0) src["commands"] = list;
    if (!natural && w_.HasScriptedCommands) {
      ordered_json index = ordered_json::object();
      for (int v = 0; v < kIndexEntries; ++v) {
        const IndexPair& p = w_.VerbCommandIndex[static_cast<std::size_t>(v)];
        // Empty entries {0,-1} are left out.
        if (p.First != 0 || p.Last != -1) index[IndexName(v)] = {p.First, p.Last};
      }
      src["verb_index"] = index;
    }
  }

  // Header numbers that differ from what the packer counts.
  void Counts(ordered_json& src) const {
    // The packer derives these counts from the noun locations, so only counts that differ from
    // them are written.
    int carried = 0, worn = 0;
    for (int n = kFirstNoun; n <= w_.LastNoun(); ++n) {
      carried += w_.Noun(n)->Location == kPlayer;
      worn += w_.Noun(n)->Location == kWorn;
    }
    if (w_.CarriedCount != carried) src["carried_count"] = w_.CarriedCount;
    if (w_.WornCount != worn) src["worn_count"] = w_.WornCount;
    if (w_.NounCount < kFirstNoun && w_.NounCount != kFirstNoun - 1) src["noun_count"] = w_.NounCount;
    if (w_.CreatureCount < kFirstCreature && w_.CreatureCount != 0) src["creature_count"] = w_.CreatureCount;
    // Written only when the flag disagrees with whether there are commands: scripted with no
    // commands, or not scripted with some.
    if (w_.HasScriptedCommands == w_.commands.empty()) src["scripted"] = w_.HasScriptedCommands;
    // The loader keeps no count of commands it does not read; the index file's own line has it.
    if (!w_.HasScriptedCommands) {
      // The loop skips 8 newlines to reach the ninth line of the index file. With fewer newlines
      // start becomes npos and nothing is written; a line that reads as 0 is left out as well.
      const std::string& index = g_.original.at(".DA1");
      std::size_t line = 0, start = 0;
      while (line < 8 && start != std::string::npos) {
        start = index.find('\n', start);
        if (start != std::string::npos) ++start;
        ++line;
      }
      if (start != std::string::npos) {
        std::string text = index.substr(start, index.find('\n', start) - start);
        GameInt n = static_cast<GameInt>(std::atoi(text.c_str()));
        if (n != 0) src["command_count"] = n;
      }
    }
  }

  // g_ and w_ refer into the image given to the constructor.
  const GameImage& g_;
  const World& w_;
  // Entity number to id, for rooms, nouns and creatures.
  std::map<int, std::string> ids_;
  // Record numbers of lines no text uses, ascending, with 0 first when record 0 has text.
  std::vector<std::size_t> unused_;
  // When set, every text is written with its record number.
  bool pinned_ = false;
};

// Lines with their ends, as the loader splits a file of lines.
std::vector<std::string_view> SplitKeepingEnds(std::string_view all) {
  // Every piece ends in '\n' except perhaps the last: "a\nb" gives "a\n" and "b", and empty input
  // gives no lines. The pieces view the argument, which must outlive them.
  std::vector<std::string_view> lines;
  while (!all.empty()) {
    std::size_t nl = all.find('\n');
    std::size_t len = nl == std::string_view::npos ? all.size() : nl + 1;
    lines.push_back(all.substr(0, len));
    all.remove_prefix(len);
  }
  return lines;
}

// Runs of bytes where the game differs from the packed source: offset -> the game's bytes.
ordered_json ByteDifferences(const std::string& packed, const std::string& game) {
  // Bytes past the end of packed count as different. Differences fewer than 8 equal bytes apart
  // merge into one run: differences at 10 and 15 give one entry "10" covering bytes 10 to 15,
  // while a gap of 8 equal bytes starts a new entry.
  ordered_json raw = ordered_json::object();
  if (packed.size() > game.size()) throw std::logic_error("the source packs into a larger file than the game has");
  auto same = [&](std::size_t j) { return j < packed.size() && packed[j] == game[j]; };
  std::size_t i = 0;
  while (i < game.size()) {
    if (same(i)) {
      ++i;
      continue;
    }
    std::size_t start = i, end = i + 1;
    // Close runs are kept together: a few equal bytes cost less than another entry.
    for (;;) {
      std::size_t j = end;
      while (j < game.size() && same(j) && j - end < 8) ++j;
      if (j >= game.size() || j - end >= 8) break;
      end = j + 1;
    }
    raw[std::to_string(start)] = Hex(std::string_view(game).substr(start, end - start));
    i = end;
  }
  return raw;
}

pack::FileImages Pack(const ordered_json& src) { return pack::PackToImages(json(src), nullptr); }

// The two sets must have the same extensions with identical contents.
bool SameFiles(const pack::FileImages& a, const pack::FileImages& b) {
  if (a.size() != b.size()) return false;
  for (const auto& [extension, content] : a) {
    auto other = b.find(extension);
    if (other == b.end() || other->second != content) return false;
  }
  return true;
}

}  // namespace

namespace {

// Also true for an empty value; Print checks emptiness before calling it.
bool AllScalars(const ordered_json& j) {
  return std::all_of(j.begin(), j.end(), [](const ordered_json& x) { return x.is_primitive(); });
}

// Objects one key per line; a list of plain values, or a small object of them, on one line when it fits.
void Print(const ordered_json& j, int indent, std::string& out, bool oneLine = false) {
  const std::string pad(static_cast<std::size_t>(indent), ' ');
  // A single line is tried only for a non-empty array or object whose members are all scalars. A
  // tokens list holding a raw object therefore fails this test and is laid out one entry per line.
  if ((j.is_array() || j.is_object()) && !j.empty() && AllScalars(j)) {
    std::string one;
    if (j.is_object()) {
      one = "{";
      bool first = true;
      for (const auto& [k, v] : j.items()) {
        one += (first ? "" : ", ") + ordered_json(k).dump() + ": " + v.dump();
        first = false;
      }
      one += "}";
    } else {
      one = "[";
      for (std::size_t i = 0; i < j.size(); ++i) one += (i ? ", " : "") + j[i].dump();
      one += "]";
    }
    // The limit of 100 counts the indent and the value but not a key already written on the same
    // line.
    const bool fits = static_cast<std::size_t>(indent) + one.size() <= 100;
    // A token list stays on one line however long; texts and long objects take a line per entry.
    if (fits || oneLine) {
      out += one;
      return;
    }
  }
  if (j.is_array() && !j.empty()) {
    out += "[\n";
    for (std::size_t i = 0; i < j.size(); ++i) {
      out += pad + "  ";
      Print(j[i], indent + 2, out);
      out += i + 1 < j.size() ? ",\n" : "\n";
    }
    out += pad + "]";
    return;
  }
  if (j.is_object() && !j.empty()) {
    out += "{\n";
    std::size_t i = 0;
    for (const auto& [k, v] : j.items()) {
      out += pad + "  " + ordered_json(k).dump() + ": ";
      // Only a value under the key "tokens" is forced onto one line.
      Print(v, indent + 2, out, k == "tokens");
      out += ++i < j.size() ? ",\n" : "\n";
    }
    out += pad + "}";
    return;
  }
  // Scalars, and empty arrays and objects, are printed by dump as they are.
  out += j.dump();
}

}  // namespace

std::string SourceJson(const ordered_json& source) {
  std::string out;
  Print(source, 0, out);
  // The document ends with a newline.
  return out + "\n";
}

std::string SourceText(std::string_view bytes, bool keepLineBreaks) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    // Printable ASCII, NUL and DEL are copied as they are, and CR and LF only with keepLineBreaks;
    // every other byte is replaced by its code-page-437 glyph.
    if ((b >= 0x20 && b < 0x7F) || b == 0 || b == 0x7F || (keepLineBreaks && (b == '\r' || b == '\n'))) {
      out += c;
    } else {
      out += Cp437Glyph(b);
    }
  }
  return out;
}

// Every file from kExtensions that exists is read, and one that is not a regular file is an error.
// A missing .D$$ makes at() throw, which main reports with status 2.
GameImage ReadGame(const std::string& game) {
  GameImage image;
  image.files = GameFilesFor(game);
  LoadWorld(*image.world, image.files);
  DescriptionFile descriptions;
  descriptions.Open(image.files.PathOf(".D$$"));
  for (const char* extension : kExtensions) {
    std::string path = image.files.PathOf(extension);
    std::error_code ec;
    if (!fs::exists(path, ec)) continue;
    if (!fs::is_regular_file(path, ec)) throw GameFileError(path, "the file is not a regular file");
    image.original[extension] = ReadAll(path);
  }
  const std::string& d = image.original.at(".D$$");
  // A short record at the end of the file is not split into a line.
  const std::size_t records = d.size() / kDescriptionRecordSize;
  image.lines.reserve(records);
  for (std::size_t k = 0; k < records; ++k) {
    image.lines.push_back(Unscramble(reinterpret_cast<const unsigned char*>(d.data()) + k * kDescriptionRecordSize));
  }
  return image;
}

ordered_json Unpack(const GameImage& game) {
  ordered_json src = Unpacker(game).Build();

  // The index file's line ends: the game's own when every line ends the same way.
  const std::string& index = game.original.at(".DA1");
  const auto gameLines = SplitKeepingEnds(index);
  // Lines ending in a bare LF are counted against CRLF lines; LF is chosen only when it wins, so a
  // tie keeps the packer's CRLF. A last line without a newline counts for neither.
  std::size_t lf = 0, crlf = 0;
  for (std::string_view l : gameLines) {
    if (l.size() >= 2 && l.substr(l.size() - 2) == "\r\n") {
      ++crlf;
    } else if (!l.empty() && l.back() == '\n') {
      ++lf;
    }
  }
  ordered_json raw = ordered_json::object();
  if (lf > crlf) raw["index_line_end"] = "LF";
  if (!raw.empty()) src["raw"] = raw;

  // The first pack shows what the packer makes of the source alone, before any raw parts are
  // added.
  pack::FileImages packed = Pack(src);
  // A game the packer could have written needs nothing more.
  if (SameFiles(packed, game.original)) return src;
  // Index lines spelt otherwise than the packer spells them, and what follows the last one.
  const auto packedLines = SplitKeepingEnds(packed.at(".DA1"));
  ordered_json spellings = ordered_json::object();
  std::size_t readEnd = 0;
  for (std::size_t i = 0; i < packedLines.size(); ++i) {
    if (i >= gameLines.size()) throw std::logic_error("the source packs into a longer index file than the game has");
    if (packedLines[i] != gameLines[i]) spellings[std::to_string(i + 1)] = SourceText(gameLines[i], true);
    readEnd += gameLines[i].size();
  }
  if (!spellings.empty()) raw["index_lines"] = spellings;
  ordered_json bytes = ordered_json::object();
  if (readEnd < index.size()) bytes["DA1"] = ordered_json{{std::to_string(readEnd), Hex(index.substr(readEnd))}};
  for (const char* extension : kExtensions) {
    const std::string name = std::string(extension).substr(1);
    if (name == "DA1") continue;
    auto g = game.original.find(extension);
    auto p = packed.find(extension);
    if (g == game.original.end()) continue;
    // A file the game has but does not read is kept whole.
    static const std::string kNone;
    // A file the packer does not make is compared with an empty string, so it becomes one run from
    // offset 0. It is kept even with no bytes, so the file still exists after packing.
    ordered_json diff = ByteDifferences(p == packed.end() ? kNone : p->second, g->second);
    if (!diff.empty() || p == packed.end()) bytes[name] = diff;
  }
  if (!bytes.empty()) raw["bytes"] = bytes;
  if (!raw.empty()) src["raw"] = raw;

  // The source must say the game exactly; anything else is a fault here, not in the game.
  pack::FileImages again = Pack(src);
  // The second pack must give every game file byte for byte, and an error names the first
  // differing offset.
  for (const auto& [extension, content] : game.original) {
    auto p = again.find(extension);
    if (p == again.end()) throw std::logic_error("the source does not reproduce the file " + extension);
    if (p->second != content) {
      std::size_t at = 0;
      while (at < content.size() && at < p->second.size() && content[at] == p->second[at]) ++at;
      throw std::logic_error("the source does not reproduce " + extension + " from byte " + std::to_string(at));
    }
  }
  // The second pack must also make no file the game lacks.
  for (const auto& [extension, content] : again) {
    if (game.original.count(extension) == 0) {
      throw std::logic_error("the source makes a file the game does not have: " + extension);
    }
  }
  return src;
}

}  // namespace zelt::unpack
