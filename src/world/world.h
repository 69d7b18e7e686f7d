// The world: entity tables, texts' places, and the global state of a game in progress.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "world/number.h"
#include "world/records.h"
#include "world/text.h"
#include "world/verb_synonyms.h"

namespace zelt {

inline constexpr int kPlayer = 1;
inline constexpr int kWorn = 1000;
inline constexpr int kFirstRoom = 2;
inline constexpr int kMaxRoom = 199;
inline constexpr int kFirstNoun = 200;
inline constexpr int kMaxNoun = 299;
inline constexpr int kFirstCreature = 300;
inline constexpr int kMaxCreature = 399;
inline constexpr int kMaxCommands = 400;
inline constexpr int kMessageCount = 250;
inline constexpr int kQuestionCount = 25;
inline constexpr int kVerbCount = 106;  // verb numbers 0..105
inline constexpr int kIndexEntries = 400;
inline constexpr int kAnybody = 106;
inline constexpr int kEverybody = 107;

enum class Kind { Nothing, Player, Room, Noun, Creature };

struct DescriptionRef {
  GameInt First = 0;
  GameInt Lines = 0;
};

struct IndexPair {
  GameInt First = 0;
  GameInt Last = -1;
};

struct RoomTexts {
  DescriptionRef RoomDescr, Help, Special;
};
struct NounTexts {
  DescriptionRef NounDescr, PushDescr, PullDescr, TextDescr, TurnDescr, PlayDescr;
};

struct World {
  // Header of the index file.
  GameInt StartRoom = 0;
  GameInt TreasureRoom = 0;
  GameInt ResurrectionRoom = 0;
  GameInt MaxLives = 0;
  GameInt MaxScore = 0;
  GameInt RoomCount = 1;
  GameInt NounCount = 199;
  GameInt CreatureCount = 0;
  GameInt CommandCount = 0;
  GameInt CarriedCount = 0;
  GameInt WornCount = 0;
  DescriptionRef IntroRef;
  bool HasScriptedCommands = false;

  std::array<Line, kQuestionCount + 1> Questions;  // 1..25
  std::array<Line, kQuestionCount + 1> Answers;
  std::array<IndexPair, kIndexEntries> VerbCommandIndex{};
  VerbSynonymTable<kVerbCount> VerbSynonyms;
  std::array<DescriptionRef, kMessageCount + 1> Messages{};  // 1..250

  // Entity tables, reached only through the accessors below.
  std::array<RoomRecord, kMaxRoom + 1> rooms{};
  std::array<RoomTexts, kMaxRoom + 1> roomTexts{};
  std::array<NounRecord, kMaxNoun - kFirstNoun + 1> nouns{};
  std::array<NounTexts, kMaxNoun - kFirstNoun + 1> nounTexts{};
  std::array<CreatureRecord, kMaxCreature - kFirstCreature + 1> creatures{};
  std::array<DescriptionRef, kMaxCreature - kFirstCreature + 1> creatureTexts{};
  std::vector<CommandRecord> commands;  // command i at index i - 1

  // Game state.
  GameInt CurrentRoom = 0;
  GameInt LastDescribedRoom = 1000;
  GameInt BonusScore = 0;
  GameInt Turns = 0;
  GameInt SaveCount = 0;
  GameInt RestoreCount = 0;
  GameInt LivesUsed = 1;
  bool VerboseMode = true;
  std::array<bool, 256> GameFlags{};
  std::array<GameInt, 26> Counters{};
  std::array<GameInt, 26> Variables{};
  bool PlayerDead = false;
  bool GameWon = false;
  bool GameEnded = false;
  bool NewStart = true;
  bool FirstTurn = false;
  bool NewRoomFlag = false;  // the room was unvisited when the player arrived
  GameInt TypedNumber = 0;   // the last number the game asked for
  bool AnswerMatched = false;  // the last question was answered right

  // The one place that decides what a number names.
  Kind KindOf(int n) const {
    if (n == kPlayer || n == kWorn) return Kind::Player;
    if (n >= kFirstRoom && n <= RoomCount) return Kind::Room;
    if (n >= kFirstNoun && n <= NounCount) return Kind::Noun;
    if (n >= kFirstCreature && n <= CreatureCount) return Kind::Creature;
    return Kind::Nothing;
  }
  bool IsRoom(int n) const { return KindOf(n) == Kind::Room; }
  bool IsNoun(int n) const { return KindOf(n) == Kind::Noun; }
  bool IsCreature(int n) const { return KindOf(n) == Kind::Creature; }
  bool IsThing(int n) const { return IsNoun(n) || IsCreature(n); }

  // Null when n is not of the kind asked for.
  RoomRecord* Room(int n) { return IsRoom(n) ? &rooms[static_cast<std::size_t>(n)] : nullptr; }
  const RoomRecord* Room(int n) const { return IsRoom(n) ? &rooms[static_cast<std::size_t>(n)] : nullptr; }
  NounRecord* Noun(int n) { return IsNoun(n) ? &nouns[static_cast<std::size_t>(n - kFirstNoun)] : nullptr; }
  const NounRecord* Noun(int n) const {
    return IsNoun(n) ? &nouns[static_cast<std::size_t>(n - kFirstNoun)] : nullptr;
  }
  CreatureRecord* Creature(int n) {
    return IsCreature(n) ? &creatures[static_cast<std::size_t>(n - kFirstCreature)] : nullptr;
  }
  const CreatureRecord* Creature(int n) const {
    return IsCreature(n) ? &creatures[static_cast<std::size_t>(n - kFirstCreature)] : nullptr;
  }
  const CommandRecord* Command(int i) const {
    return i >= 1 && i <= static_cast<int>(commands.size()) ? &commands[static_cast<std::size_t>(i - 1)] : nullptr;
  }

  // Fields that nouns and creatures share; empty for anything else.
  std::string_view ThingName(int n) const;
  std::string_view ThingAdjective(int n) const;
  std::string_view ThingShortDescription(int n) const;

  // Loop bounds (empty ranges when a kind has no members).
  int LastRoom() const { return RoomCount < kFirstRoom ? kFirstRoom - 1 : RoomCount; }
  int LastNoun() const { return NounCount < kFirstNoun ? kFirstNoun - 1 : NounCount; }
  int LastCreature() const { return CreatureCount < kFirstCreature ? kFirstCreature - 1 : CreatureCount; }

  GameInt CurrentScore() const;
  GameInt PossibleScore() const;

  // Flag, counter and variable access that ignores numbers outside the tables.
  bool Flag(int i) const { return i >= 0 && i < 256 && GameFlags[static_cast<std::size_t>(i)]; }
  void SetFlag(int i, bool v) {
    if (i >= 0 && i < 256) GameFlags[static_cast<std::size_t>(i)] = v;
  }
  GameInt* CounterAt(int i) { return i >= 0 && i < 26 ? &Counters[static_cast<std::size_t>(i)] : nullptr; }
  GameInt* VariableAt(int i) { return i >= 0 && i < 26 ? &Variables[static_cast<std::size_t>(i)] : nullptr; }
};

// Pronouns by gender; creatures with a gender outside 0..2 use row 0.
struct Pronouns {
  std::string_view SubjectCap, Subject, Object, Growl, Cry;
};
const Pronouns& PronounsFor(int gender);

}  // namespace zelt
