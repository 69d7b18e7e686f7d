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

// The part of each record that play changes; the rest never changes once a game is loaded, so
// undo keeps only these parts.
struct RoomState {
  std::array<GameInt, kExitCount> Exits{};
  GameInt ThingCount = 0;
  bool Visited = false;
  bool EndsGame = false;
  bool WinsGame = false;
  bool KillsPlayer = false;
};

struct RoomRecord : RoomState {
  Text<30> Name;
  Word RoomVerb;
  Line RoomVerbWords;
  GameInt SpecialExit = 0;
  GameInt SpecialKey = 0;
  bool LockedDoor = false;
  GameInt Points = 0;
  GameInt LightNeeded = 0;
};

struct NounState {
  GameInt PositionedAt = 0;
  GameInt Location = 0;
  GameInt Shots = 0;
  GameInt ThingCount = 0;
  Word Position;
  bool HasPositioned = false;
  bool IsOn = false;
  bool IsOpen = false;
  bool Locked = false;
  bool CanShoot = false;
};

struct NounRecord : NounState {
  Word Name;
  Line ShortDescription;
  Word Adjective;
  bool Plural = false;
  bool HasSynonyms = false;
  Line Synonyms;
  GameInt Weight = 0;
  GameInt Size = 0;
  GameInt Key = 0;
  bool Pushable = false;
  bool Pullable = false;
  bool Turnable = false;
  bool Playable = false;
  bool Readable = false;
  bool Closable = false;
  bool Lockable = false;
  bool Edible = false;
  bool Wearable = false;
  bool Drinkable = false;
  bool Poisonous = false;
  bool Movable = false;
  bool LightSource = false;
  GameInt Points = 0;
  bool WinOnTake = false;
};

struct CreatureState {
  GameInt Location = 0;
  GameInt ThingCount = 0;
  GameInt TimesAttacked = 0;
  GameInt AngerTurns = 0;
  bool Follows = false;
};

struct CreatureRecord : CreatureState {
  Word Name;
  Line ShortDescription;
  Word Adjective;
  bool HasSynonyms = false;
  Line Synonyms;
  GameInt Weapon = 0;
  bool Hostile = false;
  GameInt Points = 0;
  GameInt AttackThreshold = 0;
  GameInt Patience = 0;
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
