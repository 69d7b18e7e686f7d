// The entity and command records, with their byte layouts in the record files.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "world/number.h"
#include "world/text.h"

namespace zelt {

inline constexpr std::size_t kRoomRecordSize = 174;
inline constexpr std::size_t kNounRecordSize = 268;
inline constexpr std::size_t kCreatureRecordSize = 228;
inline constexpr std::size_t kCommandRecordSize = 131;
inline constexpr std::size_t kDescriptionRecordSize = 81;

// Exit order of a room record.
enum ExitIndex : int {
  kExitNorth, kExitSouth, kExitEast, kExitWest, kExitNortheast, kExitNorthwest,
  kExitSoutheast, kExitSouthwest, kExitUp, kExitDown, kExitEnter, kExitExit,
  kExitCount
};

struct RoomRecord {
  Text<30> Name;
  Word RoomVerb;
  Line RoomVerbWords;
  std::array<GameInt, kExitCount> Exits{};
  GameInt SpecialExit = 0;
  bool Visited = false;
  GameInt SpecialKey = 0;
  bool LockedDoor = false;
  GameInt ThingCount = 0;
  GameInt Points = 0;
  GameInt LightNeeded = 0;
  bool EndsGame = false;
  bool WinsGame = false;
  bool KillsPlayer = false;
};

struct NounRecord {
  Word Name;
  Line ShortDescription;
  Word Adjective;
  bool Plural = false;
  Word Position;
  bool HasPositioned = false;
  GameInt PositionedAt = 0;
  bool HasSynonyms = false;
  Line Synonyms;
  GameInt Location = 0;
  GameInt Weight = 0;
  GameInt Size = 0;
  GameInt Key = 0;
  bool Pushable = false;
  bool Pullable = false;
  bool Turnable = false;
  bool Playable = false;
  bool Readable = false;
  bool IsOn = false;
  bool Closable = false;
  bool IsOpen = false;
  bool Lockable = false;
  bool Locked = false;
  bool Edible = false;
  bool Wearable = false;
  bool Drinkable = false;
  bool Poisonous = false;
  bool Movable = false;
  bool LightSource = false;
  bool CanShoot = false;
  GameInt Shots = 0;
  GameInt Points = 0;
  GameInt ThingCount = 0;
  bool WinOnTake = false;
};

struct CreatureRecord {
  Word Name;
  Line ShortDescription;
  Word Adjective;
  bool HasSynonyms = false;
  Line Synonyms;
  bool Follows = false;
  GameInt Location = 0;
  GameInt Weapon = 0;
  bool Hostile = false;
  GameInt Points = 0;
  GameInt ThingCount = 0;
  GameInt TimesAttacked = 0;
  GameInt AttackThreshold = 0;
  GameInt Patience = 0;
  GameInt AngerTurns = 0;
  std::uint8_t Gender = 0;
};

inline constexpr int kTokenWords = 30;

struct CommandRecord {
  GameInt RedirectVerb = 0;
  Word MatchVerb;
  Word MatchNoun;
  Word MatchObject;
  std::array<GameInt, kTokenWords> Tokens{};  // words 1..30 stored at 0..29
};

// Decoding by explicit offsets; the span must hold exactly one record.
RoomRecord DecodeRoom(std::span<const std::uint8_t, kRoomRecordSize> b);
NounRecord DecodeNoun(std::span<const std::uint8_t, kNounRecordSize> b);
CreatureRecord DecodeCreature(std::span<const std::uint8_t, kCreatureRecordSize> b);
CommandRecord DecodeCommand(std::span<const std::uint8_t, kCommandRecordSize> b);

// Encoding, for the packer and test fixtures.
std::array<std::uint8_t, kRoomRecordSize> EncodeRoom(const RoomRecord& r);
std::array<std::uint8_t, kNounRecordSize> EncodeNoun(const NounRecord& n);
std::array<std::uint8_t, kCreatureRecordSize> EncodeCreature(const CreatureRecord& c);
std::array<std::uint8_t, kCommandRecordSize> EncodeCommand(const CommandRecord& c);

}  // namespace zelt
