// Laying out the game files from a filled world, in the formats the loader reads.
#include "writer.h"

#include <filesystem>
#include <fstream>

#include "packer.h"
#include "world/descriptions.h"

namespace zelt::pack {
namespace {

class IndexText {
 public:
  void Number(int v) { Line(std::to_string(v)); }
  void Ref(const DescriptionRef& r) {
    Number(r.First);
    Number(r.Lines);
  }
  void Line(std::string_view s) {
    text_ += s;
    text_ += "\r\n";
  }
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw PackError("cannot create " + path);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw PackError("cannot write " + path);
}

template <std::size_t Size>
void Append(std::string& bytes, const std::array<std::uint8_t, Size>& record) {
  bytes.append(reinterpret_cast<const char*>(record.data()), record.size());
}

std::string TextFile(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& line : lines) s += line + "\r\n";
  return s;
}

}  // namespace

std::string IndexFileText(const World& w) {
  IndexText t;
  for (int v : {w.StartRoom, w.TreasureRoom, w.ResurrectionRoom, w.MaxLives, w.MaxScore, w.RoomCount, w.NounCount,
                w.CreatureCount, w.CommandCount, w.CarriedCount, w.WornCount}) {
    t.Number(v);
  }
  t.Ref(w.IntroRef);
  for (int i = 1; i <= kQuestionCount; ++i) {
    t.Line(w.Questions[static_cast<std::size_t>(i)]);
    t.Line(w.Answers[static_cast<std::size_t>(i)]);
  }
  t.Line(w.HasScriptedCommands ? "TRUE" : "FALSE");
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
  return t.Take();
}

void WriteGameFiles(const PackedGame& game, const std::string& outBase) {
  const World& w = *game.world;
  std::string rooms, nouns, creatures, commands, descriptions;
  for (int r = kFirstRoom; r <= w.LastRoom(); ++r) Append(rooms, EncodeRoom(*w.Room(r)));
  for (int n = kFirstNoun; n <= w.LastNoun(); ++n) Append(nouns, EncodeNoun(*w.Noun(n)));
  for (int c = kFirstCreature; c <= w.LastCreature(); ++c) Append(creatures, EncodeCreature(*w.Creature(c)));
  for (const CommandRecord& c : w.commands) Append(commands, EncodeCommand(c));
  for (const zelt::Line& line : game.descriptions) {
    std::array<unsigned char, kDescriptionRecordSize> record{};
    Scramble(line, record.data());
    descriptions.append(reinterpret_cast<const char*>(record.data()), record.size());
  }

  WriteFile(outBase + ".DA1", IndexFileText(w));
  WriteFile(outBase + ".DA2", rooms);
  WriteFile(outBase + ".DA3", nouns);
  // A game without creatures or scripted commands has no such file.
  // Optional files left over from an earlier packing of the same name would change the game.
  auto writeOrRemove = [&](const char* extension, bool wanted, const std::string& bytes) {
    if (wanted) {
      WriteFile(outBase + extension, bytes);
    } else {
      std::error_code ignored;
      std::filesystem::remove(outBase + extension, ignored);
    }
  };
  writeOrRemove(".DA4", w.CreatureCount > 0, creatures);
  writeOrRemove(".DA5", w.HasScriptedCommands, commands);
  WriteFile(outBase + ".D$$", descriptions);
  writeOrRemove(".TTL", game.title.has_value(), game.title ? TextFile(*game.title) : "");
  writeOrRemove(".INS", game.instructions.has_value(), game.instructions ? TextFile(*game.instructions) : "");
}

}  // namespace zelt::pack
