// Undo: the state a move can change, kept before every move so moves can be taken back and replayed.
#pragma once

#include <array>
#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

#include "game/sentence.h"
#include "world/world.h"

namespace zelt {

// Everything of a game in progress that a move can change: what a save file holds, and beyond it
// the fields a move writes that a save leaves alone (a room's WinsGame, a noun's PositionedAt, what
// IT refers to, the line AGAIN repeats). The rest of the sentence state is made afresh by each
// sentence. The random generator is not kept:
// a move taken back and played again draws afresh, as after a restore.
struct MoveSnapshot {
  struct Room {
    std::array<GameInt, kExitCount> Exits{};
    GameInt ThingCount = 0;
    bool Visited = false, EndsGame = false, WinsGame = false, KillsPlayer = false;
  };
  struct Noun {
    Word Position;
    GameInt Shots = 0, Location = 0, ThingCount = 0, PositionedAt = 0;
    bool IsOpen = false, IsOn = false, Locked = false, CanShoot = false, HasPositioned = false;
  };
  struct Creature {
    GameInt Location = 0, ThingCount = 0, TimesAttacked = 0, AngerTurns = 0;
    bool Follows = false;
  };

  std::array<Room, kMaxRoom + 1> rooms;
  std::array<Noun, kMaxNoun - kFirstNoun + 1> nouns;
  std::array<Creature, kMaxCreature - kFirstCreature + 1> creatures;
  GameInt CurrentRoom = 0, LastDescribedRoom = 0, BonusScore = 0, Turns = 0, LivesUsed = 0;
  GameInt TreasureRoom = 0, MaxScore = 0, CarriedCount = 0, WornCount = 0, TypedNumber = 0;
  std::array<bool, 256> GameFlags{};
  std::array<GameInt, 26> Counters{};
  std::array<GameInt, 26> Variables{};
  bool VerboseMode = false, PlayerDead = false, GameWon = false, GameEnded = false, NewStart = false;
  bool FirstTurn = false, NewRoomFlag = false, AnswerMatched = false;
  Word LastNoun, LastNounAdjective;  // what IT and THEM refer to
  Line LastLine;
  Line played;  // the sentence of the move this snapshot was taken before

  void Capture(const World& w, const Sentence& s, const LineState& line);
  // Puts the state back; the save and restore counters keep their present values.
  void Apply(World& w, Sentence& s, LineState& line) const;
};

// The moves that can be taken back, newest last, and those taken back that can be played again.
class UndoHistory {
 public:
  static constexpr std::size_t kDepth = 100;

  // Before a sentence that may be a move: keeps the state as it is.
  void BeforeSentence(const World& w, const Sentence& s, const LineState& line);
  // The sentence parsed and is played as a move: it is kept, and the moves to redo are forgotten.
  void MovePlayed(const Line& sentence);
  // The sentence did not parse, so it was no move: its snapshot goes.
  void NotAMove();
  // Takes back up to n moves; how many were taken back, and the sentence of the earliest of them.
  int Undo(World& w, Sentence& s, LineState& line, int n, Line& earliest);
  int Redo(World& w, Sentence& s, LineState& line, int n);
  // After a restore the moves before belong to another game.
  void Clear();
  // The state at the start of the game, and going back to it (which forgets every move).
  void KeepStart(const World& w, const Sentence& s, const LineState& line);
  void Restart(World& w, Sentence& s, LineState& line);

  std::size_t UndoDepth() const { return undo_.size(); }
  std::size_t RedoDepth() const { return redo_.size(); }
  // The sentence of the move the next undo takes back.
  const Line* LastPlayed() const { return undo_.empty() ? nullptr : &undo_.back().played; }

 private:
  std::deque<MoveSnapshot> undo_;
  std::vector<MoveSnapshot> redo_;
  std::unique_ptr<MoveSnapshot> start_;
};

}  // namespace zelt
