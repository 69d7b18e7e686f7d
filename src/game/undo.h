// Undo: the state a move can change, kept before every move so moves can be taken back and replayed.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include "game/sentence.h"
#include "world/world.h"

namespace zelt {

// What a move can change beyond the records' own state (RoomState, NounState, CreatureState): the
// globals a save file holds, and the fields a move writes that a save leaves alone (what IT
// refers to, the line AGAIN repeats). The save and restore counters are not kept, and neither is
// the random generator: a move taken back and played again draws afresh, as after a restore.
struct GlobalState {
  GameInt CurrentRoom = 0, LastDescribedRoom = 0, BonusScore = 0, Turns = 0, LivesUsed = 0;
  GameInt TreasureRoom = 0, MaxScore = 0, CarriedCount = 0, WornCount = 0, TypedNumber = 0;
  std::array<bool, 256> GameFlags{};
  std::array<GameInt, 26> Counters{};
  std::array<GameInt, 26> Variables{};
  bool VerboseMode = false, PlayerDead = false, GameWon = false, GameEnded = false, NewStart = false;
  bool FirstTurn = false, NewRoomFlag = false, AnswerMatched = false;
  Word LastNoun, LastNounAdjective;
  Line LastLine;

  void Capture(const World& w, const Sentence& s, const LineState& line);
  void Apply(World& w, Sentence& s, LineState& line) const;
};

// Everything of a game in progress that a move can change, whole.
struct MoveSnapshot {
  std::array<RoomState, kMaxRoom + 1> rooms;
  std::array<NounState, kMaxNoun - kFirstNoun + 1> nouns;
  std::array<CreatureState, kMaxCreature - kFirstCreature + 1> creatures;
  GlobalState globals;
  Line played;  // the sentence of the move this state was kept before

  void Capture(const World& w, const Sentence& s, const LineState& line);
  void Apply(World& w, Sentence& s, LineState& line) const;
};

// Items newest last, at most a fixed number: a full ring drops its oldest. Slots are kept and
// written over, so keeping an item allocates nothing once the ring has been round.
template <class T>
class Ring {
 public:
  explicit Ring(std::size_t capacity) : capacity_(capacity) {}
  // The slot for a new newest item, holding whatever it held before: the caller writes it whole.
  T& PushBack() {
    if (count_ == slots_.size()) {
      // The ring only wraps once it has all its slots, so while it grows the new slot is the last.
      if (slots_.size() < capacity_) {
        if (slots_.empty()) slots_.reserve(capacity_);
        slots_.emplace_back();
      } else {
        PopFront();
      }
    }
    ++count_;
    return Back();
  }
  void PopBack() { --count_; }
  void PopFront() {
    first_ = (first_ + 1) % slots_.size();
    --count_;
  }
  T& Back() { return slots_[(first_ + count_ - 1) % slots_.size()]; }
  const T& Back() const { return slots_[(first_ + count_ - 1) % slots_.size()]; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  void clear() { first_ = count_ = 0; }
  const std::vector<T>& Slots() const { return slots_; }

 private:
  std::size_t capacity_;
  std::vector<T> slots_;
  std::size_t first_ = 0, count_ = 0;
};

// The moves that can be taken back, newest last, and those taken back that can be played again.
class UndoHistory {
 public:
  static constexpr std::size_t kDepth = 100;

  // Before a sentence that may be a move: keeps the state as it is.
  void BeforeSentence(const World& w, const Sentence& s, const LineState& line);
  // The sentence parsed and is played as a move: it is kept, and the moves to redo are forgotten.
  void MovePlayed(const Line& sentence);
  // The sentence did not parse, so it was no move: its kept state goes.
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
  const Line* LastPlayed() const { return undo_.empty() ? nullptr : &undo_.Back().played; }
  // What the history holds in memory, for measuring.
  std::size_t MemoryBytes() const;

 private:
  // Whole states: measured faster than keeping only what each move changed, as a move's state
  // is small enough to copy. One more than the depth: the sentence being played holds a slot
  // until it is known to be a move.
  Ring<MoveSnapshot> undo_{kDepth + 1};
  Ring<MoveSnapshot> redo_{kDepth + 1};
  std::unique_ptr<MoveSnapshot> start_;
};

}  // namespace zelt
