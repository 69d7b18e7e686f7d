// Writing the save file's lines and reading them back with a check of every line.
#include "saves/save_file.h"

#include "platform/files.h"

namespace zelt {
namespace {

// Far beyond the largest game's save file; anything bigger is not one.
constexpr std::size_t kMaxSaveFileBytes = 1 << 20;

// SplitLines cuts every line it reads to this many characters, so a longer text, such as a noun's
// position, comes back shortened when the file is read.
constexpr std::size_t kSavedLineWidth = 22;
// 321 is 13 single values (GameId through CurrentRoom), plus 256 flags, 26 counters and 26
// variables. This is the fixed part that FormatSaveFile writes before the room records.
constexpr int kFixedLines = 321;  // identity, globals, flags, counters and variables

// Accepts blanks, an optional sign, at least one digit, blanks and nothing more, with the result
// inside low..high. For example, with the 16-bit range "-32768" builds 32768, is negated and
// passes, while "32768" builds the same digits and fails the range check after the loop.
std::optional<long long> ParseDecimalIn(std::string_view s, long long low, long long high) {
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  bool negative = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    negative = s[i] == '-';
    ++i;
  }
  std::size_t digitsFrom = i;
  long long value = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
    value = value * 10 + (s[i] - '0');
    // Once value exceeds both high+1 and -low, no later digit can bring it back into range for
    // either sign. The loop ends there, before long long could overflow.
    if (value > high + 1 && value > -low) return std::nullopt;  // stops long before overflow
  }
  // A lone sign, or only blanks, has no digits and gives no number.
  if (i == digitsFrom) return std::nullopt;
  while (i < s.size() && s[i] == ' ') ++i;
  // Anything left after the trailing blanks, as in "12a" or "1 2", rejects the whole line.
  if (i != s.size()) return std::nullopt;
  if (negative) value = -value;
  if (value < low || value > high) return std::nullopt;
  return value;
}

// Lines end at LF, with the CR before it dropped; a last line without a line end still counts.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // npos means no line end remains, so the rest is the last line and the loop ends. Text that
    // ends with a line end adds no empty last line: "a\r\nb\r\n" gives two lines.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line.substr(0, kSavedLineWidth));
  }
  return lines;
}

// Hands out lines in order from a start index and remembers whether any of them failed. A failure
// makes ok() false for good, but later calls still advance, so the caller checks once after
// reading everything. The vector must outlive the reader.
class LineReader {
 public:
  explicit LineReader(const std::vector<std::string_view>& lines, std::size_t from) : lines_(lines), next_(from) {}

  bool ok() const { return ok_; }

  void Number(GameInt& v) {
    std::string_view line = Next();
    // On a bad line v keeps the value it had.
    if (auto n = ParseDecimal(line)) v = *n;
    else ok_ = false;
  }
  // The line must equal one of the two words exactly, case and spaces included.
  void Choice(bool& v, std::string_view yes, std::string_view no) {
    std::string_view line = Next();
    if (line == yes) v = true;
    else if (line == no) v = false;
    else ok_ = false;
  }
  // Any line, even an empty one, is accepted as text.
  void Text(Word& v) { v = Next(); }

 private:
  std::string_view Next() {
    // Running past the last line counts as a failure and yields an empty line.
    if (next_ >= lines_.size()) {
      ok_ = false;
      return {};
    }
    return lines_[next_++];
  }

  const std::vector<std::string_view>& lines_;
  std::size_t next_;
  bool ok_ = true;
};

// Every line ends with CR LF, which SplitLines removes again on reading.
void Put(std::string& out, std::string_view line) {
  out += line;
  out += "\r\n";
}
void Put(std::string& out, long long number) { Put(out, std::to_string(number)); }

}  // namespace

// Game numbers are 16-bit: -32768 to 32767.
std::optional<GameInt> ParseDecimal(std::string_view text) {
  auto v = ParseDecimalIn(text, -32768, 32767);
  if (!v) return std::nullopt;
  return static_cast<GameInt>(*v);
}

// Each room takes 2 lines plus one per exit (14), each noun 8 and each creature 5. For example, 10
// rooms, 20 nouns and 3 creatures give 321 + 140 + 160 + 15 = 636 lines.
int SaveLineCount(const World& w) {
  return kFixedLines + 14 * (w.LastRoom() - (kFirstRoom - 1)) + 8 * (w.LastNoun() - (kFirstNoun - 1)) +
         5 * (w.LastCreature() - (kFirstCreature - 1));
}

// Every number from the first to the last room, noun and creature is dereferenced without a null
// check, so each must have a record.
SavedGame CaptureGame(const Game& g) {
  const World& w = g.world;
  SavedGame s;
  s.GameId = g.files.GameId;
  s.DescriptionRecords = g.descriptions.RecordCount();
  s.Turns = w.Turns;
  s.SaveCount = w.SaveCount;
  s.RestoreCount = w.RestoreCount;
  s.BonusScore = w.BonusScore;
  s.TreasureRoom = w.TreasureRoom;
  s.MaxScore = w.MaxScore;
  s.LivesUsed = w.LivesUsed;
  s.CarriedCount = w.CarriedCount;
  s.WornCount = w.WornCount;
  s.VerboseMode = w.VerboseMode;
  s.CurrentRoom = w.CurrentRoom;
  s.GameFlags = w.GameFlags;
  s.Counters = w.Counters;
  s.Variables = w.Variables;
  for (int r = kFirstRoom; r <= w.LastRoom(); ++r) {
    const RoomRecord& room = *w.Room(r);
    s.Rooms.push_back({room.Visited, room.ThingCount, room.Exits});
  }
  for (int n = kFirstNoun; n <= w.LastNoun(); ++n) {
    const NounRecord& noun = *w.Noun(n);
    s.Nouns.push_back({noun.IsOpen, noun.IsOn, noun.Locked, noun.CanShoot, noun.Shots, noun.Location,
                       noun.ThingCount, noun.Position});
  }
  for (int c = kFirstCreature; c <= w.LastCreature(); ++c) {
    const CreatureRecord& creature = *w.Creature(c);
    s.Creatures.push_back(
        {creature.Location, creature.ThingCount, creature.TimesAttacked, creature.AngerTurns, creature.Follows});
  }
  return s;
}

// The order written here is the order ReadSaveFile reads. A field added to one must go at the same
// place in the other and be counted in SaveLineCount.
std::string FormatSaveFile(const SavedGame& s) {
  std::string out;
  Put(out, s.GameId);
  Put(out, s.DescriptionRecords);
  Put(out, s.Turns);
  Put(out, s.SaveCount);
  Put(out, s.RestoreCount);
  Put(out, s.BonusScore);
  Put(out, s.TreasureRoom);
  Put(out, s.MaxScore);
  Put(out, s.LivesUsed);
  Put(out, s.CarriedCount);
  Put(out, s.WornCount);
  // Booleans are written as word pairs, which ReadSaveFile matches exactly.
  Put(out, s.VerboseMode ? "verbose" : "brief");
  Put(out, s.CurrentRoom);
  for (bool f : s.GameFlags) Put(out, f ? "TRUE" : "FALSE");
  for (GameInt c : s.Counters) Put(out, c);
  for (GameInt v : s.Variables) Put(out, v);
  for (const SavedRoom& r : s.Rooms) {
    Put(out, r.Visited ? "has" : "has not");
    Put(out, r.ThingCount);
    for (GameInt e : r.Exits) Put(out, e);
  }
  for (const SavedNoun& n : s.Nouns) {
    Put(out, n.IsOpen ? "open" : "closed");
    Put(out, n.IsOn ? "on" : "off");
    Put(out, n.Locked ? "locked" : "unlocked");
    Put(out, n.CanShoot ? "can_shoot" : "cant_shoot");
    Put(out, n.Shots);
    Put(out, n.Location);
    Put(out, n.ThingCount);
    // A line end inside the text would shift every line after it.
    std::string position = n.Position.str();
    for (char& ch : position) {
      if (ch == '\r' || ch == '\n') ch = ' ';
    }
    Put(out, position);
  }
  for (const SavedCreature& c : s.Creatures) {
    Put(out, c.Location);
    Put(out, c.ThingCount);
    Put(out, c.TimesAttacked);
    Put(out, c.AngerTurns);
    Put(out, c.Follows ? "TRUE" : "FALSE");
  }
  return out;
}

std::optional<SaveFileReading> ReadSaveFileAt(const std::string& path, const World& w, std::string_view gameId,
                                              long descriptionRecords) {
  bool tooLarge = false;
  // ReadFileStart reads at most kMaxSaveFileBytes and sets tooLarge when the file holds more.
  std::optional<std::string> text = ReadFileStart(path, kMaxSaveFileBytes, tooLarge);
  if (!text) return std::nullopt;
  // An oversized file gives a Damaged reading with an empty FirstLine rather than none, so the
  // caller can tell an unusable file from an unreadable one.
  if (tooLarge) return SaveFileReading{};
  return ReadSaveFile(*text, w, gameId, descriptionRecords);
}

SaveFileReading ReadSaveFile(std::string_view text, const World& w, std::string_view gameId,
                             long descriptionRecords) {
  SaveFileReading result;
  std::vector<std::string_view> lines = SplitLines(text);
  // Empty text stays Damaged.
  if (lines.empty()) return result;
  result.FirstLine = lines[0];
  // The identity is checked before anything else, so a file of another game is reported with the
  // name it holds.
  if (result.FirstLine != gameId) {
    result.status = SaveFileStatus::OtherGame;
    return result;
  }
  if (lines.size() < 2) return result;
  // The record count is a long, so it is parsed over the 32-bit range rather than as a game
  // number.
  auto records = ParseDecimalIn(lines[1], -2147483648LL, 2147483647LL);
  if (!records) return result;
  if (*records != descriptionRecords) {
    result.status = SaveFileStatus::DescriptionsChanged;
    return result;
  }
  // Checking the exact line count here also means the LineReader below can never run out of lines.
  if (lines.size() != static_cast<std::size_t>(SaveLineCount(w))) return result;

  SavedGame& s = result.game;
  s.GameId = result.FirstLine;
  s.DescriptionRecords = static_cast<long>(*records);
  // Reading starts after the identity and the record count, at index 2.
  LineReader in(lines, 2);
  in.Number(s.Turns);
  in.Number(s.SaveCount);
  in.Number(s.RestoreCount);
  in.Number(s.BonusScore);
  in.Number(s.TreasureRoom);
  in.Number(s.MaxScore);
  in.Number(s.LivesUsed);
  in.Number(s.CarriedCount);
  in.Number(s.WornCount);
  in.Choice(s.VerboseMode, "verbose", "brief");
  in.Number(s.CurrentRoom);
  for (bool& f : s.GameFlags) in.Choice(f, "TRUE", "FALSE");
  for (GameInt& c : s.Counters) in.Number(c);
  for (GameInt& v : s.Variables) in.Number(v);
  // Each vector is sized from the world, as SaveLineCount counted, so every line has a field to
  // fill.
  s.Rooms.resize(static_cast<std::size_t>(w.LastRoom() - (kFirstRoom - 1)));
  for (SavedRoom& r : s.Rooms) {
    in.Choice(r.Visited, "has", "has not");
    in.Number(r.ThingCount);
    for (GameInt& e : r.Exits) in.Number(e);
  }
  s.Nouns.resize(static_cast<std::size_t>(w.LastNoun() - (kFirstNoun - 1)));
  for (SavedNoun& n : s.Nouns) {
    in.Choice(n.IsOpen, "open", "closed");
    in.Choice(n.IsOn, "on", "off");
    in.Choice(n.Locked, "locked", "unlocked");
    in.Choice(n.CanShoot, "can_shoot", "cant_shoot");
    in.Number(n.Shots);
    in.Number(n.Location);
    in.Number(n.ThingCount);
    in.Text(n.Position);
  }
  s.Creatures.resize(static_cast<std::size_t>(w.LastCreature() - (kFirstCreature - 1)));
  for (SavedCreature& c : s.Creatures) {
    in.Number(c.Location);
    in.Number(c.ThingCount);
    in.Number(c.TimesAttacked);
    in.Number(c.AngerTurns);
    in.Choice(c.Follows, "TRUE", "FALSE");
  }
  // The player must stand in a room; any other number would leave the game nowhere.
  if (in.ok() && w.IsRoom(s.CurrentRoom)) result.status = SaveFileStatus::Ok;
  return result;
}

// Copies each saved field into the world one by one. CurrentRoom is taken only if it names a room;
// otherwise the world keeps its own.
void ApplySavedGame(const SavedGame& s, World& w) {
  w.Turns = s.Turns;
  w.SaveCount = s.SaveCount;
  w.RestoreCount = s.RestoreCount;
  w.BonusScore = s.BonusScore;
  w.TreasureRoom = s.TreasureRoom;
  w.MaxScore = s.MaxScore;
  w.LivesUsed = s.LivesUsed;
  w.CarriedCount = s.CarriedCount;
  w.WornCount = s.WornCount;
  w.VerboseMode = s.VerboseMode;
  if (w.IsRoom(s.CurrentRoom)) w.CurrentRoom = s.CurrentRoom;
  w.GameFlags = s.GameFlags;
  w.Counters = s.Counters;
  w.Variables = s.Variables;
  for (std::size_t i = 0; i < s.Rooms.size(); ++i) {
    RoomRecord* room = w.Room(kFirstRoom + static_cast<int>(i));
    // Stops at the first number without a record, so saved entries beyond the world's last room
    // are left unused; the noun and creature loops do the same.
    if (room == nullptr) break;
    room->Visited = s.Rooms[i].Visited;
    room->ThingCount = s.Rooms[i].ThingCount;
    room->Exits = s.Rooms[i].Exits;
  }
  for (std::size_t i = 0; i < s.Nouns.size(); ++i) {
    NounRecord* noun = w.Noun(kFirstNoun + static_cast<int>(i));
    if (noun == nullptr) break;
    const SavedNoun& n = s.Nouns[i];
    noun->IsOpen = n.IsOpen;
    noun->IsOn = n.IsOn;
    noun->Locked = n.Locked;
    noun->CanShoot = n.CanShoot;
    noun->Shots = n.Shots;
    noun->Location = n.Location;
    noun->ThingCount = n.ThingCount;
    noun->Position = n.Position;
  }
  for (std::size_t i = 0; i < s.Creatures.size(); ++i) {
    CreatureRecord* creature = w.Creature(kFirstCreature + static_cast<int>(i));
    if (creature == nullptr) break;
    const SavedCreature& c = s.Creatures[i];
    creature->Location = c.Location;
    creature->ThingCount = c.ThingCount;
    creature->TimesAttacked = c.TimesAttacked;
    creature->AngerTurns = c.AngerTurns;
    creature->Follows = c.Follows;
  }
}

}  // namespace zelt
