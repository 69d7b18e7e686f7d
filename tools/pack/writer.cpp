// Laying out the game files from a filled world, in the formats the loader reads.
#include "writer.h"

#include <charconv>
#include <functional>
#include <span>

#include "packer.h"
#include "safe_files.h"
#include "world/descriptions.h"

namespace zelt::pack {
namespace {

// One line of the index file and how the loader reads it back.
struct IndexLine {
  // The line's characters without any line end; IndexFileText adds the end when it writes the
  // line.
  std::string text;
  int textMax = 0;  // 0: a number line; otherwise the characters of a text line that are read
};

// Collects the index lines in the order the loader reads them, each tagged with how it is read
// back; Ref adds two number lines, First then Lines.
class IndexText {
 public:
  void Number(int v) { lines_.push_back({std::to_string(v), 0}); }
  void Ref(const DescriptionRef& r) {
    Number(r.First);
    Number(r.Lines);
  }
  // A text line is judged on its first `max` characters only, 80 unless the caller gives another
  // count.
  void Line(std::string_view s, int max = 80) { lines_.push_back({std::string(s), max}); }
  std::vector<IndexLine>& Lines() { return lines_; }

 private:
  std::vector<IndexLine> lines_;
};

// The number the loader reads from a line; none when it reads none.
std::optional<long> ReadNumber(std::string_view line) {
  // Leading spaces and tabs and one '+' are skipped because from_chars accepts neither, and
  // anything after the digits is ignored: " +12x" reads 12, while "", "x" or a value too large for
  // long read none.
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i < line.size() && line[i] == '+') ++i;
  long value = 0;
  auto [end, ec] = std::from_chars(line.data() + i, line.data() + line.size(), value);
  (void)end;
  if (ec != std::errc()) return std::nullopt;
  return value;
}

// The raw spelling of a line is used when the loader reads the same from it as from the plain one.
bool ReadsTheSame(const IndexLine& plain, std::string_view raw, bool last) {
  std::string_view body = raw;
  // A raw spelling carries its own line end; only the file's last line may lack one, and a
  // spelling holding a second '\n' would split into two lines and shift every later line.
  if (!body.empty() && body.back() == '\n') {
    body.remove_suffix(1);
  } else if (!last) {
    return false;
  }
  if (body.find('\n') != std::string_view::npos) return false;
  // A trailing '\r' is dropped so a CRLF spelling compares like an LF one.
  if (!body.empty() && body.back() == '\r') body.remove_suffix(1);
  // Number lines compare by value, so raw "007" stands for plain "7"; two unreadable lines also
  // match, as both give none.
  if (plain.textMax == 0) return ReadNumber(body) == ReadNumber(plain.text);
  auto cut = [&](std::string_view s) { return s.substr(0, static_cast<std::size_t>(plain.textMax)); };
  // For a 22-character line only whether the cut text is exactly "TRUE" matters, so raw "no"
  // stands for plain "FALSE".
  if (plain.textMax == 22) return (cut(body) == "TRUE") == (cut(plain.text) == "TRUE");
  // Other text lines must agree on their first textMax characters; anything past them is free.
  return cut(body) == cut(plain.text);
}

template <std::size_t Size>
void Append(std::string& bytes, const std::array<std::uint8_t, Size>& record) {
  bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
}

std::string TextFile(const std::vector<std::string>& lines) {
  std::string s;
  // Every line, the last included, ends in CRLF.
  for (const std::string& line : lines) s += line + "\r\n";
  return s;
}

// Whether the record at `index` of `size` bytes still reads as `plain` does.
using RecordCheck = std::function<bool(const std::string& file, std::size_t record)>;

template <std::size_t Size, class Decode, class Encode>
RecordCheck Keeps(const std::string& plain, Decode decode, Encode encode) {
  // Re-encodes what the decoder reads from record k and compares it with record k of the unchanged
  // image, so bytes no field reads are normalised away and pass while a changed field shows; plain
  // is captured by reference and must outlive the check, and the file must hold record k whole.
  return [&plain, decode, encode](const std::string& file, std::size_t k) {
    auto at = [&](const std::string& s) {
      return std::span<const std::uint8_t, Size>(reinterpret_cast<const std::uint8_t*>(s.data()) + k * Size, Size);
    };
    auto a = encode(decode(at(file)));
    return std::equal(a.begin(), a.end(), at(plain).begin());
  };
}

// Applies the raw bytes of one file. A record-bearing part (the first `records` records of
// `recordSize` bytes) may only change in bytes that no field reads; elsewhere only the end of the
// file may be extended.
void ApplyRaw(std::string& file, const std::map<std::size_t, std::string>& raw, const std::string& extension,
              std::size_t recordSize, std::size_t records, const RecordCheck& keeps,
              std::vector<std::string>& warnings) {
  // Without records everything already in the file is fixed, so raw bytes may only start at or
  // after its end; with records no prefix is fixed and each change is checked instead.
  const std::size_t fixedEnd = recordSize == 0 ? file.size() : 0;
  // Offsets come in ascending order, so a piece is checked with every earlier accepted piece in
  // place, and a refused piece is undone alone.
  for (const auto& [at, bytes] : raw) {
    const std::size_t offset = at;  // clang 14 cannot capture a structured binding
    auto skip = [&](const std::string& why) {
      warnings.push_back("raw bytes of " + extension + " at " + std::to_string(offset) + " left out: " + why);
    };
    if (bytes.empty()) continue;
    // An offset equal to the size appends; a larger one would leave a gap.
    if (offset > file.size()) {
      skip("they lie beyond the end of the file");
      continue;
    }
    if (offset < fixedEnd) {
      skip("this part of the file is written from the source's fields");
      continue;
    }
    const std::size_t oldSize = file.size();
    // The overwritten bytes and the old size are kept so a refused piece can be undone exactly.
    const std::string before = file.substr(offset, bytes.size());
    if (offset + bytes.size() > file.size()) file.resize(offset + bytes.size());
    file.replace(offset, bytes.size(), bytes);
    bool fits = true;
    if (recordSize > 0) {
      // Every record the piece touches is checked: with 10-byte records, 10 bytes at offset 15
      // touch records 1 and 2; records at or past `records` are not checked.
      std::size_t firstRecord = offset / recordSize;
      std::size_t lastRecord = (offset + bytes.size() - 1) / recordSize;
      for (std::size_t k = firstRecord; k <= lastRecord && k < records && fits; ++k) fits = keeps(file, k);
    }
    if (!fits) {
      // Restoring the overwritten span before cutting back to the old size also removes any part
      // that extended the file.
      file.replace(offset, before.size(), before);
      file.resize(oldSize);
      skip("they would change what the game reads");
    }
  }
}

}  // namespace

std::string IndexFileText(const World& w, const RawParts& raw, std::vector<std::string>* warnings) {
  IndexText t;
  // Eleven number lines open the file in this fixed order.
  for (int v : {w.StartRoom, w.TreasureRoom, w.ResurrectionRoom, w.MaxLives, w.MaxScore, w.RoomCount, w.NounCount,
                w.CreatureCount, w.CommandCount, w.CarriedCount, w.WornCount}) {
    t.Number(v);
  }
  t.Ref(w.IntroRef);
  // Questions and answers alternate, counted from 1.
  for (int i = 1; i <= kQuestionCount; ++i) {
    t.Line(w.Questions[static_cast<std::size_t>(i)]);
    t.Line(w.Answers[static_cast<std::size_t>(i)]);
  }
  // The index pairs follow only when the flag is TRUE, so the flag decides how many lines come
  // after it.
  t.Line(w.HasScriptedCommands ? "TRUE" : "FALSE", 22);
  if (w.HasScriptedCommands) {
    for (const IndexPair& p : w.VerbCommandIndex) {
      t.Number(p.First);
      t.Number(p.Last);
    }
  }
  for (const zelt::Line& s : w.VerbSynonyms) t.Line(s);
  for (int m = 1; m <= kMessageCount; ++m) t.Ref(w.Messages[static_cast<std::size_t>(m)]);
  for (int r = kFirstRoom; r <= w.LastRoom(); ++r) {
    const RoomTexts& x = w.roomTexts[static_cast<std::size_t>(r)];
    // Three references per room and six per noun, each two lines, in this order.
    for (const DescriptionRef* ref : {&x.RoomDescr, &x.Help, &x.Special}) t.Ref(*ref);
  }
  for (int n = kFirstNoun; n <= w.LastNoun(); ++n) {
    const NounTexts& x = w.nounTexts[static_cast<std::size_t>(n - kFirstNoun)];
    for (const DescriptionRef* ref : {&x.NounDescr, &x.PushDescr, &x.PullDescr, &x.TextDescr, &x.TurnDescr,
                                      &x.PlayDescr}) {
      t.Ref(*ref);
    }
  }
  if (w.CreatureCount > 0) {
    for (int c = kFirstCreature; c <= w.LastCreature(); ++c) {
      t.Ref(w.creatureTexts[static_cast<std::size_t>(c - kFirstCreature)]);
    }
  }
  std::string text;
  const std::vector<IndexLine>& lines = t.Lines();
  // Line numbers count from 1; a raw spelling that still reads the same is written as it stands
  // with its own end, otherwise the plain text gets the game's index line end.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    auto found = raw.indexLines.find(number);
    if (found != raw.indexLines.end()) {
      // Only the last line may be given without a line end.
      if (ReadsTheSame(lines[i], found->second, i + 1 == lines.size())) {
        text += found->second;
        continue;
      }
      if (warnings != nullptr) {
        warnings->push_back("raw spelling of index line " + std::to_string(number) +
                            " left out: it no longer reads as the source's value");
      }
    }
    text += lines[i].text;
    text += raw.indexLineEnd;
  }
  // Raw spellings numbered outside the written lines are never used; they are only reported, and
  // only when a warnings list is given.
  for (const auto& [number, spelling] : raw.indexLines) {
    if (number < 1 || static_cast<std::size_t>(number) > lines.size()) {
      if (warnings != nullptr) {
        warnings->push_back("raw spelling of index line " + std::to_string(number) +
                            " left out: the index file has " + std::to_string(lines.size()) + " lines");
      }
    }
  }
  return text;
}

FileImages LayOutGameFiles(PackedGame& game) {
  const World& w = *game.world;
  FileImages files;
  std::string rooms, nouns, creatures, commands, descriptions;
  // Each record follows the one before with nothing between, lowest number first.
  for (int r = kFirstRoom; r <= w.LastRoom(); ++r) Append(rooms, EncodeRoom(*w.Room(r)));
  for (int n = kFirstNoun; n <= w.LastNoun(); ++n) Append(nouns, EncodeNoun(*w.Noun(n)));
  for (int c = kFirstCreature; c <= w.LastCreature(); ++c) Append(creatures, EncodeCreature(*w.Creature(c)));
  for (const CommandRecord& c : w.commands) Append(commands, EncodeCommand(c));
  for (const zelt::Line& line : game.descriptions) {
    // Each description line takes one zero-initialised record of fixed size; record 0 is the empty
    // line PackedGame starts with.
    std::array<unsigned char, kDescriptionRecordSize> record{};
    Scramble(line, record.data());
    descriptions.append(reinterpret_cast<const char*>(record.data()), record.size());
  }
  // The index is built first and its raw-spelling warnings go to the game's own list.
  files[".DA1"] = IndexFileText(w, game.raw, &game.warnings);
  files[".DA2"] = rooms;
  files[".DA3"] = nouns;
  // A game without creatures or scripted commands has no such file, unless the game kept one.
  if (w.CreatureCount > 0 || game.raw.bytes.count("DA4") != 0) files[".DA4"] = creatures;
  if (w.HasScriptedCommands || game.raw.bytes.count("DA5") != 0) files[".DA5"] = commands;
  files[".D$$"] = descriptions;
  // The file's exact text wins over its lines.
  if (game.titleText) {
    files[".TTL"] = *game.titleText;
  } else if (game.title) {
    files[".TTL"] = TextFile(*game.title);
  }
  if (game.instructionsText) {
    files[".INS"] = *game.instructionsText;
  } else if (game.instructions) {
    files[".INS"] = TextFile(*game.instructions);
  }

  // Raw bytes are applied only after every image exists; the name has no leading dot, which is
  // added to find the image.
  for (const auto& [name, raw] : game.raw.bytes) {
    const std::string extension = "." + name;
    auto file = files.find(extension);
    if (file == files.end()) {
      game.warnings.push_back("raw bytes of " + name + " left out: the game has no such file");
      continue;
    }
    std::string& bytes = file->second;
    // The image as laid out from the fields, copied before any raw piece is applied; the checks
    // read it by reference during their ApplyRaw call.
    const std::string plain = bytes;
    RecordCheck none;
    // Negative counts become zero, so a world with no entries of a kind checks no records.
    auto count = [](int n) { return static_cast<std::size_t>(n < 0 ? 0 : n); };
    if (name == "DA2") {
      ApplyRaw(bytes, raw, name, kRoomRecordSize, count(w.LastRoom() - 1),
               Keeps<kRoomRecordSize>(plain, DecodeRoom, EncodeRoom), game.warnings);
    } else if (name == "DA3") {
      ApplyRaw(bytes, raw, name, kNounRecordSize, count(w.LastNoun() - 199),
               Keeps<kNounRecordSize>(plain, DecodeNoun, EncodeNoun), game.warnings);
    } else if (name == "DA4") {
      // With no creatures no record is checked, so any piece within the file or at its end is
      // taken.
      ApplyRaw(bytes, raw, name, kCreatureRecordSize, w.CreatureCount > 0 ? count(w.LastCreature() - 299) : 0,
               Keeps<kCreatureRecordSize>(plain, DecodeCreature, EncodeCreature), game.warnings);
    } else if (name == "DA5") {
      ApplyRaw(bytes, raw, name, kCommandRecordSize, w.HasScriptedCommands ? count(w.CommandCount) : 0,
               Keeps<kCommandRecordSize>(plain, DecodeCommand, EncodeCommand), game.warnings);
    } else if (name == "D$$") {
      // Description records are judged by the text they unscramble to, not by their bytes.
      auto keeps = [&plain](const std::string& f, std::size_t k) {
        auto line = [&](const std::string& s) {
          return Unscramble(reinterpret_cast<const unsigned char*>(s.data()) + k * kDescriptionRecordSize);
        };
        return line(f) == line(plain);
      };
      // Every description record is checked, record 0 included.
      ApplyRaw(bytes, raw, name, kDescriptionRecordSize, game.descriptions.size(), keeps, game.warnings);
    } else {
      // The remaining files (index, title, instructions) have no records, so they only take pieces
      // at or past their end.
      ApplyRaw(bytes, raw, name, 0, 0, none, game.warnings);
    }
  }
  return files;
}

void WriteGameFiles(const FileImages& files, const std::string& outBase) {
  // All of the game or none of it: a half-written set would load as neither the old game nor the new.
  std::vector<std::pair<std::string, std::string>> whole;
  // Only these eight extensions are written, in this order; any other key of the map is ignored.
  for (const char* extension : {".DA1", ".DA2", ".DA3", ".DA4", ".DA5", ".D$$", ".TTL", ".INS"}) {
    if (auto f = files.find(extension); f != files.end()) whole.emplace_back(outBase + extension, f->second);
  }
  // Files left over from an earlier packing of the same name would change the game.
  std::vector<std::string> stale;
  // Optional files absent from the images are removed so an old one cannot join the new game.
  for (const char* extension : {".DA4", ".DA5", ".TTL", ".INS"}) {
    if (files.count(extension) == 0) stale.push_back(outBase + extension);
  }
  try {
    tools::WriteFilesWhole(whole, stale);
  } catch (const tools::WriteError& e) {
    throw PackError(e.what());
  }
}

}  // namespace zelt::pack
