// Reading the index file and the record files into the world, checking every count and length.
#include "world/loader.h"

#include <cerrno>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "game/error.h"
#include "platform/files.h"
#include "world/texts.h"

namespace zelt {
namespace {

// Reads at most limit bytes; more means the file is not what it claims to be (or is a device).
std::vector<std::uint8_t> ReadFile(const std::string& path, const char* what, std::size_t limit) {
  std::error_code ec;
  if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
    throw GameFileError(path, std::string("the ") + what + " is not a regular file");
  }
  bool cut = false;
  // One byte past the limit is asked for, so a caller can tell a file larger than the limit by its
  // size.
  std::optional<std::string> text = ReadFileStart(path, limit + 1, cut);
  // The message tells a file that could not be opened from one that opened but could not be read.
  if (!text) throw GameFileError(path, std::string(CanOpenForReading(path) ? "cannot read the " : "cannot open the ") + what);
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

// A file of the game, from memory when the game was packed there.
std::vector<std::uint8_t> ReadGameFile(const GameFiles& files, std::string_view ext, const char* what,
                                       std::size_t limit) {
  if (!files.packed) return ReadFile(files.PathOf(ext), what, limit);
  std::optional<std::string_view> bytes = files.PackedFile(ext);
  if (!bytes) throw GameFileError(files.PathOf(ext), std::string("cannot open the ") + what);
  // Trimmed to the same limit plus one as a file on disk, so both sources give callers the same
  // sizes.
  std::string_view kept = bytes->substr(0, limit + 1);
  return std::vector<std::uint8_t>(kept.begin(), kept.end());
}

// A legal index file has about 4,200 short lines.
constexpr std::size_t kMaxIndexFileSize = 1 << 20;

class IndexReader {
 public:
  // Splits on newlines and drops a carriage return before each, so CRLF files read the same; a
  // final newline adds no empty line. The views point into data, which must outlive the reader.
  IndexReader(std::string path, const std::vector<std::uint8_t>& data) : path_(std::move(path)) {
    std::string_view all(reinterpret_cast<const char*>(data.data()), data.size());
    while (!all.empty()) {
      std::size_t nl = all.find('\n');
      std::string_view line = all.substr(0, nl);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      lines_.push_back(line);
      if (nl == std::string_view::npos) break;
      all.remove_prefix(nl + 1);
    }
  }

  // Reads the next line as a signed 16-bit number: leading blanks and one plus sign are skipped
  // and anything after the digits is ignored, so " +12abc" gives 12 while an empty line or "40000"
  // fails.
  GameInt Number(const char* what) {
    std::string_view line = Next(what);
    std::size_t i = 0;
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i < line.size() && line[i] == '+') ++i;
    long value = 0;
    auto [end, ec] = std::from_chars(line.data() + i, line.data() + line.size(), value);
    if (ec == std::errc::invalid_argument) Fail(std::string("a number was expected for ") + what);
    if (ec == std::errc::result_out_of_range || value < -32768 || value > 32767) {
      Fail(std::string("the number for ") + what + " is out of range");
    }
    (void)end;
    return static_cast<GameInt>(value);
  }

  std::string_view Textline(const char* what, std::size_t max = 80) {
    std::string_view line = Next(what);
    return line.substr(0, max);
  }

  // A text reference is two numbers on consecutive lines, First then Lines.
  DescriptionRef Ref(const char* what) {
    DescriptionRef r;
    r.First = Number(what);
    r.Lines = Number(what);
    return r;
  }

  // pos_ has already moved past the line just read, so it is that line's 1-based number.
  [[noreturn]] void Fail(const std::string& what) const {
    throw GameFileError(path_, "line " + std::to_string(pos_) + ": " + what);
  }

 private:
  std::string_view Next(const char* what) {
    // Running out of lines is reported with the 1-based number of the line that was wanted.
    if (pos_ >= lines_.size()) {
      throw GameFileError(path_, "the file ends early, at line " + std::to_string(pos_ + 1) + " (" + what + ")");
    }
    return lines_[pos_++];
  }

  std::string path_;
  std::vector<std::string_view> lines_;
  std::size_t pos_ = 0;
};

// Only the upper bound is checked here.
void CheckCount(const std::string& path, const char* what, int value, int limit) {
  if (value > limit) {
    throw GameFileError(path, std::string("too many ") + what + " (" + std::to_string(value) + ", at most " +
                                  std::to_string(limit) + ")");
  }
}

void ReadIndex(World& w, const GameFiles& files) {
  const std::string path = files.PathOf(".DA1");
  std::vector<std::uint8_t> data = ReadGameFile(files, ".DA1", "index file", kMaxIndexFileSize);
  // ReadGameFile keeps up to one byte more than the limit, so a size above it means the file goes
  // on further.
  if (data.size() > kMaxIndexFileSize) throw GameFileError(path, "the index file is too large to be one");
  IndexReader in(path, data);
  w.StartRoom = in.Number("the start room");
  w.TreasureRoom = in.Number("the treasure room");
  w.ResurrectionRoom = in.Number("the resurrection room");
  w.MaxLives = in.Number("the number of lives");
  w.MaxScore = in.Number("the maximum score");
  w.RoomCount = in.Number("the room count");
  w.NounCount = in.Number("the noun count");
  w.CreatureCount = in.Number("the creature count");
  w.CommandCount = in.Number("the command count");
  // In LoadWorld the command count sizes the command table, so a negative one is refused here.
  if (w.CommandCount < 0) in.Fail("the command count is negative");
  w.CarriedCount = in.Number("the carried count");
  w.WornCount = in.Number("the worn count");
  w.IntroRef = in.Ref("the introduction");
  // The counts are checked only after every header line is read, so a file that ends early is
  // reported before a count that is too large.
  CheckCount(path, "rooms", w.RoomCount, kMaxRoom);
  CheckCount(path, "nouns", w.NounCount, kMaxNoun);
  CheckCount(path, "creatures", w.CreatureCount, kMaxCreature);
  CheckCount(path, "scripted commands", w.CommandCount, kMaxCommands);

  for (int i = 1; i <= kQuestionCount; ++i) {
    w.Questions[static_cast<std::size_t>(i)] = in.Textline("a question");
    w.Answers[static_cast<std::size_t>(i)] = in.Textline("an answer");
  }
  // Only a line that is exactly TRUE, once its carriage return is dropped, turns scripted commands
  // on.
  w.HasScriptedCommands = in.Textline("the scripted-commands line", 22) == "TRUE";
  // Every verb starts with the empty range 0 to -1, which it keeps when the file has no scripted
  // commands and so no index lines.
  for (IndexPair& p : w.VerbCommandIndex) p = IndexPair{0, -1};
  if (w.HasScriptedCommands) {
    for (IndexPair& p : w.VerbCommandIndex) {
      p.First = in.Number("the verb index");
      p.Last = in.Number("the verb index");
    }
  }
  for (std::size_t v = 0; v < w.VerbSynonyms.size(); ++v) w.VerbSynonyms.Set(v, in.Textline("a verb synonym list"));
  for (int m = 1; m <= kMessageCount; ++m) w.Messages[static_cast<std::size_t>(m)] = in.Ref("a message");
  // Rooms, nouns and creatures each give a fixed group of references in number order, so the
  // counts decide which line is read for which entity.
  for (int r = kFirstRoom; r <= w.LastRoom(); ++r) {
    RoomTexts& t = w.roomTexts[static_cast<std::size_t>(r)];
    t.RoomDescr = in.Ref("a room description");
    t.Help = in.Ref("a room help text");
    t.Special = in.Ref("a room special text");
  }
  for (int n = kFirstNoun; n <= w.LastNoun(); ++n) {
    // Noun texts are stored from index 0 for the first noun.
    NounTexts& t = w.nounTexts[static_cast<std::size_t>(n - kFirstNoun)];
    t.NounDescr = in.Ref("a noun description");
    t.PushDescr = in.Ref("a noun push text");
    t.PullDescr = in.Ref("a noun pull text");
    t.TextDescr = in.Ref("a noun text");
    t.TurnDescr = in.Ref("a noun turn text");
    t.PlayDescr = in.Ref("a noun play text");
  }
  if (w.CreatureCount > 0) {
    for (int c = kFirstCreature; c <= w.LastCreature(); ++c) {
      w.creatureTexts[static_cast<std::size_t>(c - kFirstCreature)] = in.Ref("a creature description");
    }
  }
}

template <std::size_t Size, class Fn>
void ReadRecords(const GameFiles& files, std::string_view ext, const char* what, int count, Fn&& store) {
  const std::string path = files.PathOf(ext);
  // A negative count reads nothing. Three room records, for example, need 3 × 174 = 522 bytes.
  std::size_t need = static_cast<std::size_t>(count < 0 ? 0 : count) * Size;
  // Only the records the counts ask for are read; a longer file (or a device) is not read further.
  std::vector<std::uint8_t> data = ReadGameFile(files, ext, what, need);
  // Fewer bytes than needed is an error; bytes beyond need are never looked at.
  if (data.size() < need) {
    throw GameFileError(path, std::string("the ") + what + " is too short: " + std::to_string(count) +
                                  " records needed, " + std::to_string(data.size() / Size) + " present");
  }
  for (int k = 0; k < count; ++k) {
    store(k, std::span<const std::uint8_t, Size>(data.data() + static_cast<std::size_t>(k) * Size, Size));
  }
}

}  // namespace

void LoadWorld(World& w, const GameFiles& files) {
  // Starts from an empty world so nothing from an earlier load remains.
  w = World{};
  ReadIndex(w, files);
  w.CurrentRoom = w.StartRoom;

  // The room file holds LastRoom() - 1 records and record k becomes room k + 2, so it covers rooms
  // 2 to LastRoom().
  ReadRecords<kRoomRecordSize>(files, ".DA2", "room file", w.LastRoom() - 1,
                               [&](int k, auto rec) { w.rooms[static_cast<std::size_t>(k + 2)] = DecodeRoom(rec); });
  // One record for each noun number from 200 to LastNoun(), stored from index 0.
  ReadRecords<kNounRecordSize>(files, ".DA3", "noun file", w.LastNoun() - 199,
                               [&](int k, auto rec) { w.nouns[static_cast<std::size_t>(k)] = DecodeNoun(rec); });
  if (w.CreatureCount > 0) {
    // Likewise one record for each creature number from 300 to LastCreature().
    ReadRecords<kCreatureRecordSize>(files, ".DA4", "creature file", w.LastCreature() - 299, [&](int k, auto rec) {
      w.creatures[static_cast<std::size_t>(k)] = DecodeCreature(rec);
    });
  }
  if (w.HasScriptedCommands) {
    // Sized before reading so the callback can assign by index; ReadIndex already refused a
    // negative count and one above kMaxCommands.
    w.commands.resize(static_cast<std::size_t>(w.CommandCount));
    ReadRecords<kCommandRecordSize>(files, ".DA5", "command file", w.CommandCount, [&](int k, auto rec) {
      w.commands[static_cast<std::size_t>(k)] = DecodeCommand(rec);
    });
  } else {
    // Without scripted commands no command file is read and the count from the index file is
    // dropped.
    w.CommandCount = 0;
  }

  // Play needs a room to stand in; a game without one cannot start.
  const std::string index = files.PathOf(".DA1");
  if (!w.IsRoom(w.StartRoom)) throw GameFileError(index, "the start room " + std::to_string(w.StartRoom) + " is not a room");
  // The resurrection room is required only when MaxLives is above zero.
  if (w.MaxLives > 0 && !w.IsRoom(w.ResurrectionRoom)) {
    throw GameFileError(index, "the resurrection room " + std::to_string(w.ResurrectionRoom) + " is not a room");
  }
}

void LoadGame(Game& g) {
  LoadWorld(g.world, g.files);
  // A description file packed into memory is used when present, otherwise the file on disk is
  // opened; either way a failure throws.
  if (std::optional<std::string_view> packed = g.files.PackedFile(".D$$")) {
    g.descriptions.OpenBytes(g.files.PathOf(".D$$"), std::string(*packed));
  } else {
    g.descriptions.Open(g.files.PathOf(".D$$"));
  }
  // The text window is cleared and ShowText called only when the index gives the introduction a
  // first record of 1 or more.
  if (g.world.IntroRef.First >= 1) {
    g.screen.ClearTextWindow();
    ShowText(g, "INTRO", 0);
  }
}

}  // namespace zelt
