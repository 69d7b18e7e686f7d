// The save file's text: the saved part of a game, written line by line and checked when read back.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"

namespace zelt {

struct SavedRoom {
  bool Visited = false;
  GameInt ThingCount = 0;
  std::array<GameInt, kExitCount> Exits{};
};

struct SavedNoun {
  bool IsOpen = false;
  bool IsOn = false;
  bool Locked = false;
  bool CanShoot = false;
  GameInt Shots = 0;
  GameInt Location = 0;
  GameInt ThingCount = 0;
  Word Position;
};

struct SavedCreature {
  GameInt Location = 0;
  GameInt ThingCount = 0;
  GameInt TimesAttacked = 0;
  GameInt AngerTurns = 0;
  bool Follows = false;
};

// Everything a save file holds, in the order it holds it.
struct SavedGame {
  Word GameId;
  long DescriptionRecords = 0;
  GameInt Turns = 0;
  GameInt SaveCount = 0;
  GameInt RestoreCount = 0;
  GameInt BonusScore = 0;
  GameInt TreasureRoom = 0;
  GameInt MaxScore = 0;
  GameInt LivesUsed = 0;
  GameInt CarriedCount = 0;
  GameInt WornCount = 0;
  bool VerboseMode = false;
  GameInt CurrentRoom = 0;
  std::array<bool, 256> GameFlags{};
  std::array<GameInt, 26> Counters{};
  std::array<GameInt, 26> Variables{};
  std::vector<SavedRoom> Rooms;          // rooms 2.. in order
  std::vector<SavedNoun> Nouns;          // nouns 200.. in order
  std::vector<SavedCreature> Creatures;  // creatures 300.. in order
};

// Lines a save file of this world has.
int SaveLineCount(const World& w);

// The saved part of the game as it stands now.
SavedGame CaptureGame(const Game& g);
// The file's text, every line ended by CR LF.
std::string FormatSaveFile(const SavedGame& s);

enum class SaveFileStatus { Ok, OtherGame, DescriptionsChanged, Damaged };

struct SaveFileReading {
  SaveFileStatus status = SaveFileStatus::Damaged;
  Word FirstLine;  // the game the file names (for the refusal)
  SavedGame game;  // complete only when status is Ok
};

// Reads a save file's text for this game. Every line must be what its place requires and the file
// must have exactly the lines of this world; otherwise nothing of it is taken.
SaveFileReading ReadSaveFile(std::string_view text, const World& w, std::string_view gameId,
                             long descriptionRecords);

// Reads the save file at path for this game, as ReadSaveFile does; none when it cannot be read. A
// file far larger than any save is Damaged, unread.
std::optional<SaveFileReading> ReadSaveFileAt(const std::string& path, const World& w, std::string_view gameId,
                                              long descriptionRecords);

// Overwrites exactly the saved fields of the world with s (which must come from this world).
void ApplySavedGame(const SavedGame& s, World& w);

// A decimal number as the save file and number entry write it: blanks, an optional sign, digits,
// blanks, and within the range of game numbers. None for anything else.
std::optional<GameInt> ParseDecimal(std::string_view text);

}  // namespace zelt
