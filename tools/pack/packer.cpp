// The game packer: resolves the source's ids and fills the world that the writer lays out.
#include "packer.h"

#include <algorithm>
#include <map>

#include "script/tokens.h"
#include "source.h"
#include "verbs.h"
#include "writer.h"

namespace zelt::pack {
namespace {

// What a reference may name.
enum Allowed : unsigned {
  // The kinds are single bits, so a reference can accept several of them at once. Ref and IdsOf
  // test membership with &.
  kRoomRef = 1,
  kNounRef = 2,
  kCreatureRef = 4,
  kPlayerRef = 8,     // "player" and "worn"
  kNowhereRef = 16,   // "nowhere"
  kAddresseeRef = 32, // "ANYBODY" and "EVERYBODY"
  // Everything a thing can be located in, which is all kinds except the two addressee words. Noun
  // locations use it.
  kPlaceRef = kRoomRef | kNounRef | kCreatureRef | kPlayerRef | kNowhereRef,
  kAnyRef = kPlaceRef | kAddresseeRef,
};

// What an id resolves to: the entity's number and the one kind bit it has.
struct Entity {
  int number;
  Allowed kind;
};

// Built once, on first use. These names resolve in Ref without being declared, and CollectIds
// refuses them as ids. The std::less<> comparator allows heterogeneous lookup.
const std::map<std::string, Entity, std::less<>>& ReservedIds() {
  static const std::map<std::string, Entity, std::less<>> ids = {
      {"nowhere", {0, kNowhereRef}},        {"player", {kPlayer, kPlayerRef}},
      {"worn", {kWorn, kPlayerRef}},        {"ANYBODY", {kAnybody, kAddresseeRef}},
      {"EVERYBODY", {kEverybody, kAddresseeRef}},
  };
  return ids;
}

// An empty string is not all digits. Callers test this and a length limit before calling stoi, so
// stoi only ever sees short runs of digits.
bool AllDigits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Every verb-table name in verb-number order, offered to DidYouMean for a misspelt verb.
std::vector<std::string> VerbNames() {
  std::vector<std::string> names;
  for (int v = 0; v < kPackVerbCount; ++v) names.emplace_back(PackVerbName(v));
  return names;
}

// Scans all 256 token codes and keeps the name of each code that has a TokenInfo, for suggestions
// on an unknown token name.
std::vector<std::string> TokenNames() {
  std::vector<std::string> names;
  for (int code = 0; code < 256; ++code) {
    if (const TokenInfo* t = TokenAt(code)) names.emplace_back(t->name);
  }
  return names;
}

// The position of a key here is the index of that exit in RoomRecord::Exits. Rooms pairs them by
// that index.
constexpr std::string_view kExitKeys[kExitCount] = {"north",     "south",     "east", "west", "northeast", "northwest",
                                                    "southeast", "southwest", "up",   "down", "enter",     "exit"};

class Packer {
 public:
  // The root field gets an empty path and a pointer to faults_, and the fields derived from it
  // report into the same list.
  explicit Packer(const nlohmann::json& source) : root_(&source, "", &faults_) {}

  // The order of the parts matters. Entity counts come before the per-entity loops, and ids are
  // collected before any Ref. StartRoom is set before ResurrectionRoom, whose fallback it is.
  // Nouns come before CountPlaces, and CountPlaces before Overrides, so counts the source gives
  // replace computed ones.
  PackedGame Run() {
    root_.ExpectObject({"start", "treasure", "resurrection", "max_lives", "max_score", "intro", "title",
                        "instructions", "questions", "verb_synonyms", "messages", "rooms", "nouns", "creatures",
                        "commands", "unused_lines", "noun_count", "creature_count", "command_count",
                        "carried_count", "worn_count", "scripted", "verb_index", "raw"});
    World& w = *game_.world;
    // Each part is read on its own, so one fault does not hide the others of the source.
    Try([&] {
      // A game needs a room to start in; an empty source would pack into a game that cannot start.
      if (root_["rooms"].Size() == 0) root_["rooms"].Fail("a game needs at least one room");
    });
    // CollectIds is not wrapped in Try because it wraps each id in a Try of its own. That way one
    // bad id does not hide the next.
    Try([&] { CountEntities(); });
    CollectIds();
    // The start defaults to the first room when at least one room exists, and to 0 otherwise.
    Try([&] { w.StartRoom = Ref(root_["start"], kRoomRef, "room", w.RoomCount >= kFirstRoom ? kFirstRoom : 0); });
    Try([&] { w.TreasureRoom = Ref(root_["treasure"], kRoomRef, "room", 0); });
    Try([&] { w.ResurrectionRoom = Ref(root_["resurrection"], kRoomRef, "room", w.StartRoom); });
    Try([&] { w.MaxLives = root_["max_lives"].Int(0); });
    Try([&] { w.MaxScore = root_["max_score"].Int(0); });
    Try([&] { Text(root_["intro"], w.IntroRef); });
    Try([&] { TextFile(root_["title"], game_.title, game_.titleText); });
    Try([&] { TextFile(root_["instructions"], game_.instructions, game_.instructionsText); });
    Try([&] { Questions(); });
    Try([&] { VerbSynonyms(); });
    Try([&] { Messages(); });
    Try([&] { Rooms(); });
    Try([&] { Nouns(); });
    Try([&] { Creatures(); });
    Try([&] { Commands(); });
    Try([&] { CountPlaces(); });
    Try([&] { Overrides(); });
    Try([&] { UnusedLines(); });
    // Texts are placed only when all were read: a text left out would shift the others' records.
    if (faults_.empty()) Try([&] { PlaceTexts(); });
    // Raw runs even after faults, so its own faults are listed alongside the others.
    Try([&] { Raw(); });
    // Duplicate messages are dropped and the first occurrence of each keeps its place. This
    // matters when the same reference faults more than once.
    if (!faults_.empty()) {
      std::vector<std::string> unique;
      for (const std::string& f : faults_) {
        if (std::find(unique.begin(), unique.end(), f) == unique.end()) unique.push_back(f);
      }
      throw PackError(unique);
    }
    // The game is moved out, so Run is meant to be called once per Packer. PackSource builds a
    // fresh Packer for each call.
    return std::move(game_);
  }

 private:
  // Only PackError is caught and its faults recorded, and the next part then runs. Any other
  // exception leaves Run and reaches the caller.
  template <class Part>
  void Try(Part part) {
    try {
      part();
    } catch (const PackError& e) {
      for (const std::string& f : FaultsOf(e)) faults_.push_back(f);
    }
  }

  // The counts hold the number of the last entity, not how many there are. With 3 rooms, RoomCount
  // is kFirstRoom + 2. With no nouns NounCount is kFirstNoun - 1, but with no creatures
  // CreatureCount is 0.
  void CountEntities() {
    World& w = *game_.world;
    std::size_t rooms = root_["rooms"].Size(), nouns = root_["nouns"].Size(), creatures = root_["creatures"].Size();
    auto limit = [](Field f, std::size_t count, std::size_t max, const char* what) {
      if (count > max) {
        f.Fail("too many " + std::string(what) + " (" + std::to_string(count) + ", at most " + std::to_string(max) +
               ")");
      }
    };
    limit(root_["rooms"], rooms, kMaxRoom - kFirstRoom + 1, "rooms");
    limit(root_["nouns"], nouns, kMaxNoun - kFirstNoun + 1, "nouns");
    limit(root_["creatures"], creatures, kMaxCreature - kFirstCreature + 1, "creatures");
    w.RoomCount = static_cast<GameInt>(kFirstRoom - 1 + rooms);
    w.NounCount = static_cast<GameInt>(kFirstNoun - 1 + nouns);
    w.CreatureCount = static_cast<GameInt>(creatures == 0 ? 0 : kFirstCreature - 1 + creatures);
  }

  void CollectIds() {
    // An entity's number is its position in its list plus the first number of its kind. An entity
    // without an id still takes up its number.
    auto collect = [&](const char* list, int first, Allowed kind) {
      Field entities = root_[list];
      std::size_t count = 0;
      // If the list cannot be sized, the fault is recorded, count stays 0, and no ids of that kind
      // are collected.
      Try([&] { count = entities.Size(); });
      for (std::size_t i = 0; i < count; ++i) {
        Field id = entities.At(i)["id"];
        if (!id.Present()) continue;
        Try([&] {
          if (!id.Json().is_string() || id.Json().get_ref<const std::string&>().empty()) {
            id.Fail("an id is a non-empty text");
          }
          const std::string& name = id.Json().get_ref<const std::string&>();
          if (ReservedIds().count(name) != 0) id.Fail("\"" + name + "\" is a reserved word and cannot be an id");
          // When an id is used twice, emplace keeps the first entity's number. Only the later use
          // is reported.
          if (!ids_.emplace(name, Entity{first + static_cast<int>(i), kind}).second) {
            id.Fail("the id \"" + name + "\" is used twice");
          }
        });
      }
    };
    collect("rooms", kFirstRoom, kRoomRef);
    collect("nouns", kFirstNoun, kNounRef);
    collect("creatures", kFirstCreature, kCreatureRef);
  }

  // An entity's field path carries its id, so an error names the thing an author knows.
  static Field Named(Field f) {
    if (f.Present() && f.Json().is_object()) {
      auto id = f.Json().find("id");
      if (id != f.Json().end() && id->is_string()) {
        return Field(&f.Json(), f.Path() + "(" + id->get<std::string>() + ")", f.Faults());
      }
    }
    return f;
  }

  // A number as it is, or the number of the entity an id names.
  GameInt Ref(Field f, unsigned allowed, const char* what, GameInt fallback) const {
    if (!f.Present()) return fallback;
    if (f.Json().is_number()) return f.Int(0);
    if (!f.Json().is_string()) f.Fail("a number or an id was expected");
    const std::string& name = f.Json().get_ref<const std::string&>();
    const Entity* e = nullptr;
    if (auto r = ReservedIds().find(name); r != ReservedIds().end()) e = &r->second;
    if (auto i = ids_.find(name); i != ids_.end()) e = &i->second;
    if (e == nullptr) f.Fail("unknown " + std::string(what) + " \"" + name + "\"" + DidYouMean(name, IdsOf(allowed)));
    if ((e->kind & allowed) == 0) f.Fail("\"" + name + "\" is not a " + what);
    return static_cast<GameInt>(e->number);
  }

  // The ids a reference of these kinds may name, for suggesting one.
  std::vector<std::string> IdsOf(unsigned allowed) const {
    std::vector<std::string> names;
    for (const auto& [name, e] : ReservedIds()) {
      if ((e.kind & allowed) != 0) names.push_back(name);
    }
    for (const auto& [name, e] : ids_) {
      if ((e.kind & allowed) != 0) names.push_back(name);
    }
    return names;
  }

  // A text of the source: its lines are placed in the description file once every text is known.
  struct TextRequest {
    Field field;
    // The World's reference that PlaceTexts fills in once the text has records.
    DescriptionRef* ref;
    std::vector<std::string> lines;
    int at = 0;  // the record it is pinned to; 0 places it in the first free records
  };

  // Records the text; its reference is filled in by PlaceTexts.
  void Text(Field f, DescriptionRef& ref) {
    ref = {};
    if (!f.Present()) return;
    if (f.Json().is_object()) {
      f.ExpectObject({"at", "lines", "ref"});
      if (Field raw = f["ref"]; raw.Present()) {
        if (f["at"].Present() || f["lines"].Present()) raw.Fail("a raw reference stands alone");
        if (raw.Size() != 2) raw.Fail("a raw reference is [first record, number of lines]");
        ref = {raw.At(0).Int(0), raw.At(1).Int(0)};
        return;
      }
      GameInt at = f["at"].Int(0);
      // Record 0 cannot be used, because at == 0 is how a request marks itself as unpinned.
      if (at < 1) f["at"].Fail("a text is pinned to a record from 1 on");
      texts_.push_back({f, &ref, f["lines"].Lines(), at});
      return;
    }
    std::vector<std::string> lines = f.Lines();
    if (!lines.empty()) texts_.push_back({f, &ref, std::move(lines), 0});
  }

  // Lines that no text refers to, kept where they are.
  void UnusedLines() {
    Field all = root_["unused_lines"];
    if (!all.Present()) return;
    if (!all.Json().is_object()) all.Fail("an object {...} was expected");
    for (const auto& item : all.Json().items()) {
      Field f = all[item.key()];
      const std::string& key = item.key();
      if (!AllDigits(key) || key.size() > 5 || std::stoi(key) > 32766) f.Fail("a record number was expected");
      Put(f, static_cast<std::size_t>(std::stoi(key)), f.Str(80, ""));
    }
  }

  // One line into record k; a record given twice must say the same both times.
  void Put(Field f, std::size_t k, const std::string& line) {
    if (k >= taken_.size()) {
      taken_.resize(k + 1, false);
      game_.descriptions.resize(k + 1);
    }
    if (taken_[k] && game_.descriptions[k] != line) {
      f.Fail("record " + std::to_string(k) + " of the description file is given twice with different lines");
    }
    taken_[k] = true;
    game_.descriptions[k] = line;
  }

  // Pinned texts first, then every other text in the first free records from 1 on, in source order.
  void PlaceTexts() {
    // At least one entry must exist before record 0 can be marked, even when no line has been put
    // yet.
    taken_.resize(std::max<std::size_t>(taken_.size(), 1), false);
    taken_[0] = true;  // record 0 never starts a text
    for (TextRequest& t : texts_) {
      if (t.at == 0) continue;
      // The last record of a pinned text must be below 32767. At 32760 with 8 lines, 32760 + 8 =
      // 32768 fails.
      if (static_cast<std::size_t>(t.at) + t.lines.size() > 32767) t.field.Fail("the text lies beyond 32767 lines");
      for (std::size_t i = 0; i < t.lines.size(); ++i) Put(t.field, static_cast<std::size_t>(t.at) + i, t.lines[i]);
      *t.ref = {static_cast<GameInt>(t.at), static_cast<GameInt>(t.lines.size())};
    }
    // A free text takes the first run of free records long enough to hold it. Records beyond the
    // end of taken_ count as free. With 1, 2 and 5 taken, a 2-line text gets 3 and 4. A 3-line
    // text after it skips 3 to 5 and gets 6 to 8. from only moves forward, because records only
    // ever become taken.
    std::size_t from = 1;
    for (TextRequest& t : texts_) {
      if (t.at != 0) continue;
      while (from < taken_.size() && taken_[from]) ++from;
      std::size_t start = from;
      for (;;) {
        std::size_t k = start;
        while (k < start + t.lines.size() && !(k < taken_.size() && taken_[k])) ++k;
        if (k == start + t.lines.size()) break;
        // The run held a taken record at k, so the search restarts just past it.
        start = k + 1;
      }
      if (start + t.lines.size() > 32767) t.field.Fail("the description file is full (32767 lines at most)");
      for (std::size_t i = 0; i < t.lines.size(); ++i) Put(t.field, start + i, t.lines[i]);
      *t.ref = {static_cast<GameInt>(start), static_cast<GameInt>(t.lines.size())};
    }
  }

  // A title or instructions file: a list of lines, or {"text": the file's exact text}.
  static void TextFile(Field f, std::optional<std::vector<std::string>>& lines, std::optional<std::string>& text) {
    if (!f.Present()) return;
    if (f.Json().is_object()) {
      f.ExpectObject({"text"});
      text = f["text"].AnyText();
      return;
    }
    std::vector<std::string> all;
    for (std::size_t i = 0; i < f.Size(); ++i) all.push_back(f.At(i).LineOfFile(80, ""));
    lines = std::move(all);
  }

  void Questions() {
    World& w = *game_.world;
    Field list = root_["questions"];
    if (list.Size() > static_cast<std::size_t>(kQuestionCount)) {
      list.Fail("too many questions (" + std::to_string(list.Size()) + ", at most 25)");
    }
    // Every slot from 1 to kQuestionCount is written, including those past the end of the source's
    // list, where the "NONE" defaults apply.
    for (int i = 1; i <= kQuestionCount; ++i) {
      Try([&] {
        Field q = list.At(static_cast<std::size_t>(i - 1));
        q.ExpectObject({"question", "answer"});
        w.Questions[static_cast<std::size_t>(i)] = q["question"].LineOfFile(80, "NONE");
        w.Answers[static_cast<std::size_t>(i)] = q["answer"].LineOfFile(80, "NONE");
      });
    }
  }

  // A verb given by its table name or number.
  static std::optional<int> VerbOf(Field f, std::string_view text) {
    if (f.Json().is_number()) {
      GameInt v = f.Int(0);
      if (v < 0 || v >= kPackVerbCount) f.Fail("the verb number is beyond 0..105");
      return v;
    }
    return PackVerbNumber(text);
  }

  void VerbSynonyms() {
    World& w = *game_.world;
    // Every synonym slot is reset to "none" first, so verbs the source leaves out still hold a
    // word.
    for (std::size_t v = 0; v < w.VerbSynonyms.size(); ++v) w.VerbSynonyms.Set(v, "none");
    Field all = root_["verb_synonyms"];
    if (!all.Present()) return;
    if (!all.Json().is_object()) all.Fail("an object {...} was expected");
    for (const auto& item : all.Json().items()) {
      Field f = all[item.key()];
      std::optional<int> v = PackVerbNumber(item.key());
      // A key that is not a verb name may be a verb number of up to three digits. "7" gives verb
      // 7, while "0007" is too long, is forced out of range and ends up unknown.
      if (!v && AllDigits(item.key())) {
        v = item.key().size() > 3 ? kPackVerbCount : std::stoi(item.key());
        if (*v >= kPackVerbCount) v.reset();
      }
      if (!v) f.Fail("unknown verb \"" + item.key() + "\"" + DidYouMean(item.key(), VerbNames()));
      std::string words = f.WordList(80, "none");
      // Each verb's synonyms must fit on one line of the game file, so an embedded line break or a
      // trailing CR is refused.
      if (words.find('\n') != std::string_view::npos || (!words.empty() && words.back() == '\r')) {
        f.Fail("a line break is not allowed here");
      }
      w.VerbSynonyms.Set(static_cast<std::size_t>(*v), words);
    }
  }

  // In the order of their numbers, so the description file reads as the source does.
  void Messages() {
    World& w = *game_.world;
    Field all = root_["messages"];
    if (!all.Present()) return;
    if (!all.Json().is_object()) all.Fail("an object {...} was expected");
    std::map<int, std::string> keys;
    for (const auto& item : all.Json().items()) {
      const std::string& key = item.key();
      int m = 0;
      // "7" and "007" both give message 7, so the second one is reported as given twice.
      if (AllDigits(key) && key.size() <= 3) m = std::stoi(key);
      if (m < 1 || m > kMessageCount) all[key].Fail("a message number from 1 to 250 was expected");
      if (!keys.emplace(m, key).second) all[key].Fail("message " + std::to_string(m) + " is given twice");
    }
    // The map is ordered by number, so text requests and therefore free placement follow message
    // number rather than JSON key order.
    for (const auto& [m, key] : keys) {
      const int number = m;  // clang 14 cannot capture a structured binding
      const std::string& name = key;
      Try([&] { Text(all[name], w.Messages[static_cast<std::size_t>(number)]); });
    }
  }

  void Rooms() {
    World& w = *game_.world;
    Field list = root_["rooms"];
    for (int r = kFirstRoom; r <= w.LastRoom(); ++r) {
      Try([&] {
        // Room r is item r - kFirstRoom of the list. Each room is read in its own Try, so one bad
        // room does not hide the rest.
        Field f = Named(list.At(static_cast<std::size_t>(r - kFirstRoom)));
        f.ExpectObject({"id", "name", "description", "help", "special", "exits", "special_exit", "special_key",
                        "points", "light_needed", "locked_door", "visited", "ends_game", "wins_game", "kills_player",
                        "room_verb", "room_verb_words", "thing_count"});
        RoomRecord& room = *w.Room(r);
        room.Name = f["name"].Str(30, "none");
        room.RoomVerb = VerbWord(f["room_verb"]);
        room.RoomVerbWords = f["room_verb_words"].WordList(80, "none");
        Field exits = f["exits"];
        exits.ExpectObject({kExitKeys[0], kExitKeys[1], kExitKeys[2], kExitKeys[3], kExitKeys[4], kExitKeys[5],
                            kExitKeys[6], kExitKeys[7], kExitKeys[8], kExitKeys[9], kExitKeys[10], kExitKeys[11]});
        for (int d = 0; d < kExitCount; ++d) room.Exits[static_cast<std::size_t>(d)] = Exit(exits[kExitKeys[d]]);
        room.SpecialExit = Ref(f["special_exit"], kRoomRef, "room", 0);
        room.SpecialKey = Ref(f["special_key"], kNounRef, "noun", 0);
        room.Points = f["points"].Int(0);
        room.LightNeeded = Ref(f["light_needed"], kNounRef, "noun", 0);
        room.LockedDoor = f["locked_door"].Bool(false);
        room.Visited = f["visited"].Bool(false);
        room.EndsGame = f["ends_game"].Bool(false);
        room.WinsGame = f["wins_game"].Bool(false);
        room.KillsPlayer = f["kills_player"].Bool(false);
        // The field is kept but not read here. Overrides applies it after CountPlaces has counted,
        // so a given thing_count replaces the counted one.
        thingCounts_.emplace_back(r, f["thing_count"]);
        RoomTexts& texts = w.roomTexts[static_cast<std::size_t>(r)];
        Text(f["description"], texts.RoomDescr);
        Text(f["help"], texts.Help);
        Text(f["special"], texts.Special);
      });
    }
  }

  // A room's verb: a name of the verb table, a verb number, or "none".
  static Word VerbWord(Field f) {
    if (!f.Present()) return "none";
    // Any word, as a game may hold it.
    if (f.Json().is_object()) {
      f.ExpectObject({"word"});
      return Word(f["word"].Str(22, ""));
    }
    // For a number the text stays empty, so VerbOf reads the number from the field instead.
    std::string text = f.Json().is_number() ? std::string() : f.Str(22, "none");
    if (text == "none") return "none";
    std::optional<int> v = VerbOf(f, text);
    if (!v) f.Fail("unknown verb \"" + text + "\"" + DidYouMean(text, VerbNames()));
    return PackVerbName(*v);
  }

  // A message exit is stored as 1000 plus the message number, so message 12 gives 1012. Otherwise
  // the field is a room reference, and an absent exit gives 0.
  GameInt Exit(Field f) const {
    if (f.Present() && f.Json().is_object()) {
      f.ExpectObject({"message"});
      GameInt m = f["message"].Int(0);
      if (m < 1 || m > kMessageCount) f["message"].Fail("a message number from 1 to 250 was expected");
      return static_cast<GameInt>(1000 + m);
    }
    return Ref(f, kRoomRef, "room", 0);
  }

  void Nouns() {
    World& w = *game_.world;
    Field list = root_["nouns"];
    for (int n = kFirstNoun; n <= w.LastNoun(); ++n) {
      Try([&] {
        Field f = Named(list.At(static_cast<std::size_t>(n - kFirstNoun)));
        f.ExpectObject({"id",         "name",       "short",     "adjective",  "synonyms",    "location",
                        "plural",     "position",   "positioned_at", "has_positioned", "weight", "size",
                        "key",        "shots",      "points",    "pushable",   "pullable",    "turnable",
                        "playable",   "readable",   "is_on",     "closable",   "is_open",     "lockable",
                        "locked",     "edible",     "wearable",  "drinkable",  "poisonous",   "movable",
                        "light_source", "can_shoot", "win_on_take", "description", "push",     "pull",
                        "text",       "turn",       "play",       "has_synonyms", "thing_count"});
        NounRecord& noun = *w.Noun(n);
        noun.Name = f["name"].Str(22, "none");
        noun.ShortDescription = f["short"].Str(80, "none");
        noun.Adjective = f["adjective"].Str(22, "NO_ADJ");
        // Without an explicit has_synonyms, the flag is true exactly when a synonyms field is
        // present.
        noun.HasSynonyms = f["has_synonyms"].Bool(f["synonyms"].Present());
        noun.Synonyms = f["synonyms"].WordList(80, "none");
        noun.Location = Ref(f["location"], kPlaceRef, "place", 0);
        noun.Plural = f["plural"].Bool(false);
        noun.Position = f["position"].Str(22, "none");
        noun.PositionedAt = Ref(f["positioned_at"], kNounRef, "noun", 0);
        noun.HasPositioned = f["has_positioned"].Bool(false);
        noun.Weight = f["weight"].Int(0);
        noun.Size = f["size"].Int(0);
        noun.Key = Ref(f["key"], kNounRef, "noun", 0);
        noun.Shots = f["shots"].Int(0);
        noun.Points = f["points"].Int(0);
        noun.Pushable = f["pushable"].Bool(false);
        noun.Pullable = f["pullable"].Bool(false);
        noun.Turnable = f["turnable"].Bool(false);
        noun.Playable = f["playable"].Bool(false);
        noun.Readable = f["readable"].Bool(false);
        noun.IsOn = f["is_on"].Bool(false);
        noun.Closable = f["closable"].Bool(false);
        noun.IsOpen = f["is_open"].Bool(false);
        noun.Lockable = f["lockable"].Bool(false);
        noun.Locked = f["locked"].Bool(false);
        noun.Edible = f["edible"].Bool(false);
        noun.Wearable = f["wearable"].Bool(false);
        noun.Drinkable = f["drinkable"].Bool(false);
        noun.Poisonous = f["poisonous"].Bool(false);
        noun.Movable = f["movable"].Bool(false);
        noun.LightSource = f["light_source"].Bool(false);
        noun.CanShoot = f["can_shoot"].Bool(false);
        noun.WinOnTake = f["win_on_take"].Bool(false);
        thingCounts_.emplace_back(n, f["thing_count"]);
        // Noun texts are indexed from 0, counting from kFirstNoun, whereas roomTexts is indexed by
        // the room number itself.
        NounTexts& texts = w.nounTexts[static_cast<std::size_t>(n - kFirstNoun)];
        Text(f["description"], texts.NounDescr);
        Text(f["push"], texts.PushDescr);
        Text(f["pull"], texts.PullDescr);
        Text(f["text"], texts.TextDescr);
        Text(f["turn"], texts.TurnDescr);
        Text(f["play"], texts.PlayDescr);
      });
    }
  }

  void Creatures() {
    World& w = *game_.world;
    Field list = root_["creatures"];
    for (int c = kFirstCreature; c <= w.LastCreature(); ++c) {
      Try([&] {
        Field f = Named(list.At(static_cast<std::size_t>(c - kFirstCreature)));
        f.ExpectObject({"id", "name", "short", "adjective", "synonyms", "location", "follows", "weapon", "hostile",
                        "points", "times_attacked", "attack_threshold", "patience", "anger_turns", "gender",
                        "description", "has_synonyms", "thing_count"});
        CreatureRecord& creature = *w.Creature(c);
        creature.Name = f["name"].Str(22, "none");
        creature.ShortDescription = f["short"].Str(80, "none");
        creature.Adjective = f["adjective"].Str(22, "NO_ADJ");
        creature.HasSynonyms = f["has_synonyms"].Bool(f["synonyms"].Present());
        creature.Synonyms = f["synonyms"].WordList(80, "none");
        // A creature stands only in a room or nowhere, never in a noun or with the player.
        creature.Location = Ref(f["location"], kRoomRef | kNowhereRef, "room", 0);
        creature.Follows = f["follows"].Bool(false);
        creature.Weapon = Ref(f["weapon"], kNounRef, "noun", 0);
        creature.Hostile = f["hostile"].Bool(false);
        creature.Points = f["points"].Int(0);
        creature.TimesAttacked = f["times_attacked"].Int(0);
        creature.AttackThreshold = f["attack_threshold"].Int(0);
        creature.Patience = f["patience"].Int(0);
        creature.AngerTurns = f["anger_turns"].Int(0);
        GameInt gender = f["gender"].Int(0);
        if (gender < 0 || gender > 255) f["gender"].Fail("a gender from 0 to 255 was expected (0 it, 1 she, 2 he)");
        creature.Gender = static_cast<std::uint8_t>(gender);
        thingCounts_.emplace_back(c, f["thing_count"]);
        Text(f["description"], w.creatureTexts[static_cast<std::size_t>(c - kFirstCreature)]);
      });
    }
  }

  // One command record and the index number it is filed under.
  struct Packed {
    // The record is filled from the command's fields, and index is the VerbCommandIndex entry it
    // is filed under.
    CommandRecord record;
    int index = 0;
    // Marks a redirection target, whose RedirectVerb is 2000 plus an index number.
    bool target = false;
    std::size_t source = 0;  // position in the source's list
  };

  // Commands are grouped into units, each a command followed by the targets after it. Without
  // verb_index the units are sorted by index, and the stable sort keeps source order within an
  // index. The commands are then numbered from 1. For example, units under verb 5 holding 2 and 1
  // commands give commands 1 to 3 and the pair {1, 3}.
  void Commands() {
    World& w = *game_.world;
    Field list = root_["commands"];
    if (list.Size() > static_cast<std::size_t>(kMaxCommands)) {
      list.Fail("too many commands (" + std::to_string(list.Size()) + ", at most 400)");
    }
    const bool indexGiven = root_["verb_index"].Present();
    // A redirection target travels with the command before it, which it must follow in the file.
    std::vector<std::vector<Packed>> units;
    for (std::size_t i = 0; i < list.Size(); ++i) {
      Packed p;
      bool read = false;
      Try([&] {
        p = Command(list.At(i), indexGiven);
        read = true;
      });
      // A command that failed to read is skipped, so a target that follows it joins the unit
      // before it.
      if (!read) continue;
      p.source = i;
      if (p.target && !indexGiven) {
        if (units.empty()) list.At(i)["redirect_target_for"].Fail("a redirection target must follow a command");
        units.back().push_back(p);
      } else {
        units.push_back({p});
      }
    }
    // With an index of its own the game keeps its commands in the order given.
    if (!indexGiven) {
      std::stable_sort(units.begin(), units.end(),
                       [](const auto& a, const auto& b) { return a.front().index < b.front().index; });
    }
    // Last = -1 marks an entry with no commands yet, so the first command filed under it also sets
    // First.
    for (IndexPair& p : w.VerbCommandIndex) p = IndexPair{0, -1};
    for (const auto& unit : units) {
      IndexPair& pair = w.VerbCommandIndex[static_cast<std::size_t>(unit.front().index)];
      for (const Packed& p : unit) {
        w.commands.push_back(p.record);
        game_.commandSource.push_back(p.source);
        auto number = static_cast<GameInt>(w.commands.size());
        if (pair.Last < 0) pair.First = number;
        pair.Last = number;
      }
    }
    // With verb_index the computed pairs are discarded, and VerbIndex resets them and takes the
    // game's own.
    if (indexGiven) VerbIndex(root_["verb_index"]);
    w.CommandCount = static_cast<GameInt>(w.commands.size());
    w.HasScriptedCommands = !w.commands.empty();
  }

  // An index number by name: a verb, ANYBODY, EVERYBODY, a creature's id, or the number itself.
  std::optional<int> IndexOf(Field f) const {
    if (f.Json().is_number()) {
      GameInt v = f.Int(0);
      if (v < 0) f.Fail("an index number is 0 or more");
      return v;
    }
    std::string text = f.Str(22, "");
    if (std::optional<int> v = PackVerbNumber(text)) return v;
    if (text == "ANYBODY") return kAnybody;
    if (text == "EVERYBODY") return kEverybody;
    if (auto i = ids_.find(text); i != ids_.end() && i->second.kind == kCreatureRef) return i->second.number;
    if (AllDigits(text) && text.size() <= 5) return std::stoi(text);
    return std::nullopt;
  }

  // The game's own verb index: every entry not given has no commands.
  void VerbIndex(Field f) {
    World& w = *game_.world;
    if (!f.Json().is_object()) f.Fail("an object {...} was expected");
    for (IndexPair& p : w.VerbCommandIndex) p = IndexPair{0, -1};
    for (const auto& item : f.Json().items()) {
      Field entry = f[item.key()];
      std::optional<int> v;
      const std::string& key = item.key();
      if (std::optional<int> verb = PackVerbNumber(key)) {
        v = verb;
      } else if (key == "ANYBODY") {
        v = kAnybody;
      } else if (key == "EVERYBODY") {
        v = kEverybody;
      } else if (auto i = ids_.find(key); i != ids_.end() && i->second.kind == kCreatureRef) {
        v = i->second.number;
      } else if (AllDigits(key) && key.size() <= 3) {
        v = std::stoi(key);
      }
      if (!v || *v >= kIndexEntries) entry.Fail("an index entry is a verb, ANYBODY, EVERYBODY, a creature or 0..399");
      if (entry.Size() != 2) entry.Fail("an index entry is [first command, last command]");
      w.VerbCommandIndex[static_cast<std::size_t>(*v)] = {entry.At(0).Int(0), entry.At(1).Int(0)};
    }
  }

  // Unspecified words default to ANY for an ordinary command and to VERB, NOUN and OBJECT for a
  // target. A verb number is turned into its table name.
  Packed Command(Field f, bool indexGiven) const {
    f.ExpectObject({"verb", "noun", "object", "addressed_to", "redirect_target_for", "redirect_verb", "tokens"});
    Packed p;
    Field targetFor = f["redirect_target_for"];
    p.target = targetFor.Present();
    // A target's words default to replaying the sentence unchanged.
    p.record.MatchVerb = f["verb"].Present() && f["verb"].Json().is_number()
                             ? Word(PackVerbName(VerbOf(f["verb"], "").value_or(0)))
                             : Word(f["verb"].Str(22, p.target ? "VERB" : "ANY"));
    p.record.MatchNoun = f["noun"].Str(22, p.target ? "NOUN" : "ANY");
    p.record.MatchObject = f["object"].Str(22, p.target ? "OBJECT" : "ANY");
    if (p.target) {
      if (f["addressed_to"].Present()) f["addressed_to"].Fail("a redirection target is not addressed to anybody");
      if (f["redirect_verb"].Present()) f["redirect_verb"].Fail("a redirection target takes redirect_target_for");
      std::optional<int> v = IndexOf(targetFor);
      if (!v) {
        const std::string text = targetFor.Str(22, "");
        targetFor.Fail("unknown verb \"" + text + "\"" + DidYouMean(text, VerbNames()));
      }
      // This keeps 2000 + v within 32767. For example v = 30768 would give 32768, so it is
      // refused.
      if (*v > 32767 - 2000) targetFor.Fail("the index number is beyond 0..30767");
      p.record.RedirectVerb = static_cast<GameInt>(2000 + *v);
    } else {
      p.record.RedirectVerb = f["redirect_verb"].Int(0);
      // Values of 2000 or more mark targets, so an ordinary command may not carry one.
      if (p.record.RedirectVerb >= 2000) f["redirect_verb"].Fail("below 2000 for a command that is no redirection target");
      if (indexGiven) {
        if (f["addressed_to"].Present()) f["addressed_to"].Fail("with a verb_index the index says who is addressed");
      } else if (Field to = f["addressed_to"]; to.Present()) {
        // Without verb_index, an addressed command is filed under the creature or addressee.
        // Otherwise it is filed under the verb-table number of its verb, which must then be a
        // table verb.
        p.index = Ref(to, kCreatureRef | kAddresseeRef, "creature", 0);
        if (p.index < 0 || p.index >= kIndexEntries) to.Fail("an addressee is ANYBODY, EVERYBODY or a creature");
      } else {
        std::optional<int> v = PackVerbNumber(p.record.MatchVerb);
        if (!v) {
          f["verb"].Fail("unknown verb \"" + p.record.MatchVerb.str() + "\"" +
                         DidYouMean(p.record.MatchVerb.str(), VerbNames()));
        }
        p.index = *v;
      }
    }
    Tokens(f["tokens"], p.record);
    return p;
  }

  // Token names and raw token words, each followed by as many parameters as its code takes.
  void Tokens(Field list, CommandRecord& record) const {
    std::size_t words = 0;
    auto put = [&](Field at, GameInt word) {
      if (words >= static_cast<std::size_t>(kTokenWords)) at.Fail("a token list holds at most 30 words");
      record.Tokens[words++] = word;
    };
    for (std::size_t i = 0; i < list.Size();) {
      Field token = list.At(i++);
      GameInt word;
      if (token.Json().is_object()) {
        // A word as it is, read as no token: the end of a full list whose last parameters are cut off.
        token.ExpectObject({"raw"});
        put(token, token["raw"].Int(0));
        continue;
      }
      if (token.Json().is_number()) {
        word = token.Int(0);
      } else if (token.Json().is_string()) {
        const std::string& name = token.Json().get_ref<const std::string&>();
        std::optional<int> code = TokenCode(name);
        if (!code) token.Fail("unknown token \"" + name + "\"" + DidYouMean(name, TokenNames()));
        word = static_cast<GameInt>(*code);
      } else {
        token.Fail("a token name or number was expected");
      }
      put(token, word);
      int params = ParamCount(word & 0xFF);
      for (int k = 0; k < params; ++k) {
        if (i >= list.Size()) {
          token.Fail(std::string(TokenName(word & 0xFF)) + " needs " + std::to_string(params) + " parameter" +
                     (params == 1 ? "" : "s"));
        }
        Field param = list.At(i++);
        put(param, Ref(param, kAnyRef, "id", 0));
      }
    }
  }

  void CountPlaces() {
    World& w = *game_.world;
    // Each lookup that finds a record for the noun's location adds one to that record. The player
    // and worn numbers add to the carried and worn counts.
    for (int n = kFirstNoun; n <= w.LastNoun(); ++n) {
      int place = w.Noun(n)->Location;
      if (place == kPlayer) ++w.CarriedCount;
      if (place == kWorn) ++w.WornCount;
      if (RoomRecord* r = w.Room(place)) ++r->ThingCount;
      if (NounRecord* o = w.Noun(place)) ++o->ThingCount;
      if (CreatureRecord* c = w.Creature(place)) ++c->ThingCount;
    }
  }

  // Numbers a game may hold other than the ones the packer counts: kept as the source gives them.
  void Overrides() {
    World& w = *game_.world;
    for (auto& [number, f] : thingCounts_) {
      if (!f.Present()) continue;
      GameInt count = f.Int(0);
      if (RoomRecord* r = w.Room(number)) r->ThingCount = count;
      if (NounRecord* n = w.Noun(number)) n->ThingCount = count;
      if (CreatureRecord* c = w.Creature(number)) c->ThingCount = count;
    }
    w.CarriedCount = root_["carried_count"].Int(w.CarriedCount);
    w.WornCount = root_["worn_count"].Int(w.WornCount);
    if (Field f = root_["noun_count"]; f.Present()) {
      GameInt n = f.Int(0);
      if (w.NounCount >= kFirstNoun ? n != w.NounCount : n >= kFirstNoun) {
        f.Fail("the noun count must be " + (w.NounCount >= kFirstNoun ? std::to_string(w.NounCount) : "below 200") +
               " for the nouns given");
      }
      w.NounCount = n;
    }
    if (Field f = root_["creature_count"]; f.Present()) {
      GameInt n = f.Int(0);
      if (w.CreatureCount >= kFirstCreature ? n != w.CreatureCount : n >= kFirstCreature) {
        f.Fail("the creature count must be " +
               (w.CreatureCount >= kFirstCreature ? std::to_string(w.CreatureCount) : "below 300") +
               " for the creatures given");
      }
      w.CreatureCount = n;
    }
    w.HasScriptedCommands = root_["scripted"].Bool(w.HasScriptedCommands);
    if (Field f = root_["command_count"]; f.Present()) {
      GameInt n = f.Int(0);
      if (w.HasScriptedCommands && n != w.CommandCount) {
        f.Fail("the command count must be " + std::to_string(w.CommandCount) + " for the commands given");
      }
      w.CommandCount = n;
    }
    // scripted may be set to false only for a game that has no commands.
    if (!w.HasScriptedCommands && !w.commands.empty()) {
      root_["scripted"].Fail("a game with commands has scripted commands");
    }
  }

  // The bytes that the fields leave open, kept from a game for a byte-exact copy.
  void Raw() {
    Field raw = root_["raw"];
    if (!raw.Present()) return;
    raw.ExpectObject({"index_line_end", "index_lines", "bytes"});
    RawParts& parts = game_.raw;
    if (Field end = raw["index_line_end"]; end.Present()) {
      std::string e = end.Str(4, "");
      if (e == "LF") {
        parts.indexLineEnd = "\n";
      } else if (e != "CRLF") {
        end.Fail("LF or CRLF was expected");
      }
    }
    if (Field lines = raw["index_lines"]; lines.Present()) {
      if (!lines.Json().is_object()) lines.Fail("an object {...} was expected");
      for (const auto& item : lines.Json().items()) {
        const std::string& key = item.key();
        if (!AllDigits(key) || key.size() > 5) lines[key].Fail("a line number was expected");
        parts.indexLines[std::stoi(key)] = lines[key].AnyText();
      }
    }
    if (Field bytes = raw["bytes"]; bytes.Present()) {
      bytes.ExpectObject({"DA1", "DA2", "DA3", "DA4", "DA5", "D$$", "TTL", "INS"});
      for (const auto& file : bytes.Json().items()) {
        Field f = bytes[file.key()];
        if (!f.Json().is_object()) f.Fail("an object {...} was expected");
        auto& patches = parts.bytes[file.key()];
        for (const auto& item : f.Json().items()) {
          const std::string& key = item.key();
          if (!AllDigits(key) || key.size() > 9) f[key].Fail("a byte offset was expected");
          patches[static_cast<std::size_t>(std::stoul(key))] = f[key].Hex();
        }
      }
    }
  }

  std::vector<std::string> faults_;  // before root_, which keeps a pointer to it
  Field root_;
  PackedGame game_;
  std::vector<TextRequest> texts_;
  // Marks the records already taken, with one entry per description record and the same length as
  // game_.descriptions.
  std::vector<bool> taken_;
  // Entity numbers paired with their thing_count fields, read only in Overrides.
  std::vector<std::pair<int, Field>> thingCounts_;
  // Only the source's ids. Reserved words live in ReservedIds and are never added here.
  std::map<std::string, Entity, std::less<>> ids_;
};

}  // namespace

// A PackError without a fault list counts as a single fault, its what() text.
std::vector<std::string> FaultsOf(const PackError& e) {
  return e.faults.empty() ? std::vector<std::string>{e.what()} : e.faults;
}

PackedGame PackSource(const nlohmann::json& source) { return Packer(source).Run(); }

// The warnings are handed over only when the caller asks for them, and are dropped otherwise.
FileImages PackToImages(const nlohmann::json& source, std::vector<std::string>* warnings) {
  PackedGame game = PackSource(source);
  FileImages files = LayOutGameFiles(game);
  if (warnings != nullptr) *warnings = std::move(game.warnings);
  return files;
}

// Packs, lays out and writes in one step. Any PackError or write failure propagates to the caller.
void PackGame(const nlohmann::json& source, const std::string& outBase) {
  WriteGameFiles(PackToImages(source, nullptr), outBase);
}

}  // namespace zelt::pack
