// Record layouts, written once and walked by both the decoder and the encoder.
#include "world/records.h"

namespace zelt {
namespace {

class Reader {
 public:
  // Holds only a pointer; every offset a layout passes must lie inside the record it points to.
  explicit Reader(const std::uint8_t* b) : b_(b) {}
  // Strings are a length byte followed by the characters, so Text<N> takes N + 1 bytes; a length
  // above N is cut to N.
  template <std::size_t N>
  void Str(std::size_t off, Text<N>& t) {
    std::size_t len = b_[off];
    if (len > N) len = N;
    t = std::string_view(reinterpret_cast<const char*>(b_ + off + 1), len);
  }
  void Int(std::size_t off, GameInt& v) {
    // Two bytes, low byte first, read as signed 16-bit: bytes 0xFE 0xFF give -2.
    v = static_cast<GameInt>(static_cast<std::uint16_t>(b_[off] | (b_[off + 1] << 8)));
  }
  // Any non-zero byte is true.
  void Bool(std::size_t off, bool& v) { v = b_[off] != 0; }
  void Byte(std::size_t off, std::uint8_t& v) { v = b_[off]; }

 private:
  const std::uint8_t* b_;
};

class Writer {
 public:
  explicit Writer(std::uint8_t* b) : b_(b) {}
  // Writes the length byte and the characters only; the bytes after a short string keep what the
  // buffer already held.
  template <std::size_t N>
  void Str(std::size_t off, const Text<N>& t) {
    b_[off] = static_cast<std::uint8_t>(t.size());
    for (std::size_t i = 0; i < t.size(); ++i) b_[off + 1 + i] = static_cast<std::uint8_t>(t[i]);
  }
  void Int(std::size_t off, const GameInt& v) {
    // Low byte first, the order Reader expects.
    auto u = static_cast<std::uint16_t>(v);
    b_[off] = static_cast<std::uint8_t>(u & 0xFF);
    b_[off + 1] = static_cast<std::uint8_t>(u >> 8);
  }
  void Bool(std::size_t off, const bool& v) { b_[off] = v ? 1 : 0; }
  void Byte(std::size_t off, const std::uint8_t& v) { b_[off] = v; }

 private:
  std::uint8_t* b_;
};

// Each layout is one template walked by both Reader and Writer, so decoding and encoding share a
// single list of offsets; R is const when encoding, which the Writer's const parameters allow.
template <class IO, class R>
void RoomLayout(IO& io, R& r) {
  // Name takes bytes 0 to 30, and the offsets give 23 bytes to RoomVerb and 81 to RoomVerbWords,
  // which is why they start at 31 and 54.
  io.Str(0, r.Name);
  io.Str(31, r.RoomVerb);
  io.Str(54, r.RoomVerbWords);
  // Twelve exits of two bytes each fill offsets 135 to 158, in ExitIndex order.
  for (int i = 0; i < kExitCount; ++i) io.Int(135 + 2 * static_cast<std::size_t>(i), r.Exits[static_cast<std::size_t>(i)]);
  io.Int(159, r.SpecialExit);
  io.Bool(161, r.Visited);
  io.Int(162, r.SpecialKey);
  io.Bool(164, r.LockedDoor);
  io.Int(165, r.ThingCount);
  io.Int(167, r.Points);
  io.Int(169, r.LightNeeded);
  io.Bool(171, r.EndsGame);
  io.Bool(172, r.WinsGame);
  // The last field is the byte at 173, so a room record is 174 bytes.
  io.Bool(173, r.KillsPlayer);
}

template <class IO, class R>
void NounLayout(IO& io, R& n) {
  io.Str(0, n.Name);
  io.Str(23, n.ShortDescription);
  io.Str(104, n.Adjective);
  io.Bool(127, n.Plural);
  io.Str(128, n.Position);
  io.Bool(151, n.HasPositioned);
  io.Int(152, n.PositionedAt);
  io.Bool(154, n.HasSynonyms);
  io.Str(155, n.Synonyms);
  io.Int(236, n.Location);
  io.Int(238, n.Weight);
  io.Int(240, n.Size);
  io.Int(242, n.Key);
  io.Bool(244, n.Pushable);
  io.Bool(245, n.Pullable);
  io.Bool(246, n.Turnable);
  io.Bool(247, n.Playable);
  io.Bool(248, n.Readable);
  io.Bool(249, n.IsOn);
  io.Bool(250, n.Closable);
  io.Bool(251, n.IsOpen);
  io.Bool(252, n.Lockable);
  io.Bool(253, n.Locked);
  io.Bool(254, n.Edible);
  io.Bool(255, n.Wearable);
  io.Bool(256, n.Drinkable);
  io.Bool(257, n.Poisonous);
  io.Bool(258, n.Movable);
  io.Bool(259, n.LightSource);
  io.Bool(260, n.CanShoot);
  io.Int(261, n.Shots);
  io.Int(263, n.Points);
  io.Int(265, n.ThingCount);
  // The last byte at 267 makes the noun record 268 bytes.
  io.Bool(267, n.WinOnTake);
}

template <class IO, class R>
void CreatureLayout(IO& io, R& c) {
  io.Str(0, c.Name);
  io.Str(23, c.ShortDescription);
  io.Str(104, c.Adjective);
  io.Bool(127, c.HasSynonyms);
  io.Str(128, c.Synonyms);
  io.Bool(209, c.Follows);
  io.Int(210, c.Location);
  io.Int(212, c.Weapon);
  io.Bool(214, c.Hostile);
  io.Int(215, c.Points);
  io.Int(217, c.ThingCount);
  io.Int(219, c.TimesAttacked);
  io.Int(221, c.AttackThreshold);
  io.Int(223, c.Patience);
  io.Int(225, c.AngerTurns);
  // Gender is one raw byte at 227, the last of the 228-byte record.
  io.Byte(227, c.Gender);
}

template <class IO, class R>
void CommandLayout(IO& io, R& c) {
  io.Int(0, c.RedirectVerb);
  io.Str(2, c.MatchVerb);
  io.Str(25, c.MatchNoun);
  io.Str(48, c.MatchObject);
  // Thirty token words of two bytes from offset 71 end at byte 130, making 131 bytes.
  for (std::size_t i = 0; i < kTokenWords; ++i) io.Int(71 + 2 * i, c.Tokens[i]);
}

}  // namespace

RoomRecord DecodeRoom(std::span<const std::uint8_t, kRoomRecordSize> b) {
  RoomRecord r;
  Reader io(b.data());
  RoomLayout(io, r);
  return r;
}
NounRecord DecodeNoun(std::span<const std::uint8_t, kNounRecordSize> b) {
  NounRecord n;
  Reader io(b.data());
  NounLayout(io, n);
  return n;
}
CreatureRecord DecodeCreature(std::span<const std::uint8_t, kCreatureRecordSize> b) {
  CreatureRecord c;
  Reader io(b.data());
  CreatureLayout(io, c);
  return c;
}
CommandRecord DecodeCommand(std::span<const std::uint8_t, kCommandRecordSize> b) {
  CommandRecord c;
  Reader io(b.data());
  CommandLayout(io, c);
  return c;
}

std::array<std::uint8_t, kRoomRecordSize> EncodeRoom(const RoomRecord& r) {
  // Zero-filled first, so the bytes after a short string come out as zeros.
  std::array<std::uint8_t, kRoomRecordSize> b{};
  Writer io(b.data());
  RoomLayout(io, r);
  return b;
}
std::array<std::uint8_t, kNounRecordSize> EncodeNoun(const NounRecord& n) {
  std::array<std::uint8_t, kNounRecordSize> b{};
  Writer io(b.data());
  NounLayout(io, n);
  return b;
}
std::array<std::uint8_t, kCreatureRecordSize> EncodeCreature(const CreatureRecord& c) {
  std::array<std::uint8_t, kCreatureRecordSize> b{};
  Writer io(b.data());
  CreatureLayout(io, c);
  return b;
}
std::array<std::uint8_t, kCommandRecordSize> EncodeCommand(const CommandRecord& c) {
  std::array<std::uint8_t, kCommandRecordSize> b{};
  Writer io(b.data());
  CommandLayout(io, c);
  return b;
}

}  // namespace zelt
