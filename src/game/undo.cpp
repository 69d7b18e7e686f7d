// Taking moves back and playing them again from kept snapshots.
#include "game/undo.h"

namespace zelt {
namespace {

// One list of the fields a move may change, used in both directions.
template <class From, class To>
void CopyRoomState(const From& from, To& to) {
  to.Exits = from.Exits;
  to.ThingCount = from.ThingCount;
  to.Visited = from.Visited;
  to.EndsGame = from.EndsGame;
  to.WinsGame = from.WinsGame;
  to.KillsPlayer = from.KillsPlayer;
}

template <class From, class To>
void CopyNounState(const From& from, To& to) {
  to.Position = from.Position;
  to.Shots = from.Shots;
  to.Location = from.Location;
  to.ThingCount = from.ThingCount;
  to.PositionedAt = from.PositionedAt;
  to.IsOpen = from.IsOpen;
  to.IsOn = from.IsOn;
  to.Locked = from.Locked;
  to.CanShoot = from.CanShoot;
  to.HasPositioned = from.HasPositioned;
}

template <class From, class To>
void CopyCreatureState(const From& from, To& to) {
  to.Location = from.Location;
  to.ThingCount = from.ThingCount;
  to.TimesAttacked = from.TimesAttacked;
  to.AngerTurns = from.AngerTurns;
  to.Follows = from.Follows;
}

}  // namespace

void MoveSnapshot::Capture(const World& w, const Sentence& s, const LineState& line) {
  for (int r = kFirstRoom; r <= w.LastRoom(); ++r) {
    CopyRoomState(*w.Room(r), rooms[static_cast<std::size_t>(r)]);
  }
  for (int n = kFirstNoun; n <= w.LastNoun(); ++n) {
    CopyNounState(*w.Noun(n), nouns[static_cast<std::size_t>(n - kFirstNoun)]);
  }
  for (int c = kFirstCreature; c <= w.LastCreature(); ++c) {
    CopyCreatureState(*w.Creature(c), creatures[static_cast<std::size_t>(c - kFirstCreature)]);
  }
  CurrentRoom = w.CurrentRoom;
  LastDescribedRoom = w.LastDescribedRoom;
  BonusScore = w.BonusScore;
  Turns = w.Turns;
  LivesUsed = w.LivesUsed;
  TreasureRoom = w.TreasureRoom;
  MaxScore = w.MaxScore;
  CarriedCount = w.CarriedCount;
  WornCount = w.WornCount;
  TypedNumber = w.TypedNumber;
  GameFlags = w.GameFlags;
  Counters = w.Counters;
  Variables = w.Variables;
  VerboseMode = w.VerboseMode;
  PlayerDead = w.PlayerDead;
  GameWon = w.GameWon;
  GameEnded = w.GameEnded;
  NewStart = w.NewStart;
  FirstTurn = w.FirstTurn;
  NewRoomFlag = w.NewRoomFlag;
  AnswerMatched = w.AnswerMatched;
  LastNoun = s.LastNoun;
  LastNounAdjective = s.LastNounAdjective;
  LastLine = line.LastLine;
}

void MoveSnapshot::Apply(World& w, Sentence& s, LineState& line) const {
  for (int r = kFirstRoom; r <= w.LastRoom(); ++r) {
    CopyRoomState(rooms[static_cast<std::size_t>(r)], *w.Room(r));
  }
  for (int n = kFirstNoun; n <= w.LastNoun(); ++n) {
    CopyNounState(nouns[static_cast<std::size_t>(n - kFirstNoun)], *w.Noun(n));
  }
  for (int c = kFirstCreature; c <= w.LastCreature(); ++c) {
    CopyCreatureState(creatures[static_cast<std::size_t>(c - kFirstCreature)], *w.Creature(c));
  }
  w.CurrentRoom = CurrentRoom;
  w.LastDescribedRoom = LastDescribedRoom;
  w.BonusScore = BonusScore;
  w.Turns = Turns;
  w.LivesUsed = LivesUsed;
  w.TreasureRoom = TreasureRoom;
  w.MaxScore = MaxScore;
  w.CarriedCount = CarriedCount;
  w.WornCount = WornCount;
  w.TypedNumber = TypedNumber;
  w.GameFlags = GameFlags;
  w.Counters = Counters;
  w.Variables = Variables;
  w.VerboseMode = VerboseMode;
  w.PlayerDead = PlayerDead;
  w.GameWon = GameWon;
  w.GameEnded = GameEnded;
  w.NewStart = NewStart;
  w.FirstTurn = FirstTurn;
  w.NewRoomFlag = NewRoomFlag;
  w.AnswerMatched = AnswerMatched;
  s.LastNoun = LastNoun;
  s.LastNounAdjective = LastNounAdjective;
  line.LastLine = LastLine;
}

void UndoHistory::BeforeSentence(const World& w, const Sentence& s, const LineState& line) {
  undo_.emplace_back().Capture(w, s, line);
}

void UndoHistory::MovePlayed(const Line& sentence) {
  if (undo_.empty()) return;
  undo_.back().played = sentence;
  redo_.clear();
  if (undo_.size() > kDepth) undo_.pop_front();
}

void UndoHistory::NotAMove() {
  if (!undo_.empty()) undo_.pop_back();
}

int UndoHistory::Undo(World& w, Sentence& s, LineState& line, int n, Line& earliest) {
  int done = 0;
  for (; done < n && !undo_.empty(); ++done) {
    MoveSnapshot& now = redo_.emplace_back();
    now.Capture(w, s, line);
    now.played = undo_.back().played;
    earliest = now.played;
    undo_.back().Apply(w, s, line);
    undo_.pop_back();
  }
  return done;
}

int UndoHistory::Redo(World& w, Sentence& s, LineState& line, int n) {
  int done = 0;
  for (; done < n && !redo_.empty(); ++done) {
    MoveSnapshot& now = undo_.emplace_back();
    now.Capture(w, s, line);
    now.played = redo_.back().played;
    redo_.back().Apply(w, s, line);
    redo_.pop_back();
  }
  return done;
}

void UndoHistory::KeepStart(const World& w, const Sentence& s, const LineState& line) {
  start_ = std::make_unique<MoveSnapshot>();
  start_->Capture(w, s, line);
}

void UndoHistory::Restart(World& w, Sentence& s, LineState& line) {
  if (start_) start_->Apply(w, s, line);
  Clear();
}

void UndoHistory::Clear() {
  undo_.clear();
  redo_.clear();
}

}  // namespace zelt
