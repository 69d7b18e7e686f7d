// Taking moves back and playing them again from kept states.
#include "game/undo.h"

namespace zelt {
namespace {

// Table ends (one past the last index in use) of the game's rooms, nouns and creatures.
struct Counts {
  // The ends come from the World's last numbers, so only the entries in use are copied. Rooms are
  // indexed by room number, while nouns and creatures are indexed from their first number, at 0.
  explicit Counts(const World& w)
      : rooms(static_cast<std::size_t>(w.LastRoom() + 1)),
        nouns(static_cast<std::size_t>(w.LastNoun() + 1 - kFirstNoun)),
        creatures(static_cast<std::size_t>(w.LastCreature() + 1 - kFirstCreature)) {}
  std::size_t rooms, nouns, creatures;
};

// This counts capacity rather than size, so slots reserved but not yet used are included.
template <class T>
std::size_t VectorBytes(const std::vector<T>& v) {
  return v.capacity() * sizeof(T);
}

}  // namespace

// Capture and Apply copy the same fields one by one. A field added to GlobalState has to be added
// to both, or undo will leave it as the move set it.
void GlobalState::Capture(const World& w, const Sentence& s, const LineState& line) {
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

void GlobalState::Apply(World& w, Sentence& s, LineState& line) const {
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

// Only entries up to the current table ends are written. Snapshot entries beyond them keep
// whatever that ring slot held before.
void MoveSnapshot::Capture(const World& w, const Sentence& s, const LineState& line) {
  // The tables directly, not through the checked accessors.
  const Counts k(w);
  for (std::size_t i = kFirstRoom; i < k.rooms; ++i) rooms[i] = w.rooms[i];
  for (std::size_t i = 0; i < k.nouns; ++i) nouns[i] = w.nouns[i];
  for (std::size_t i = 0; i < k.creatures; ++i) creatures[i] = w.creatures[i];
  globals.Capture(w, s, line);
}

void MoveSnapshot::Apply(World& w, Sentence& s, LineState& line) const {
  const Counts k(w);
  // Casting to the state base assigns only the part a move can change. The rest of each record is
  // left as it is.
  for (std::size_t i = kFirstRoom; i < k.rooms; ++i) static_cast<RoomState&>(w.rooms[i]) = rooms[i];
  for (std::size_t i = 0; i < k.nouns; ++i) static_cast<NounState&>(w.nouns[i]) = nouns[i];
  for (std::size_t i = 0; i < k.creatures; ++i) static_cast<CreatureState&>(w.creatures[i]) = creatures[i];
  globals.Apply(w, s, line);
}

// After each BeforeSentence, either MovePlayed or NotAMove has to follow. Otherwise the pushed
// state stays on the undo ring without a played sentence.
void UndoHistory::BeforeSentence(const World& w, const Sentence& s, const LineState& line) {
  undo_.PushBack().Capture(w, s, line);
}

void UndoHistory::MovePlayed(const Line& sentence) {
  if (undo_.empty()) return;
  undo_.Back().played = sentence;
  redo_.clear();
  // The ring holds kDepth + 1 slots. Trimming here brings the moves that can be undone back to
  // kDepth once the sentence is known to be a move.
  if (undo_.size() > kDepth) undo_.PopFront();
}

void UndoHistory::NotAMove() {
  if (!undo_.empty()) undo_.PopBack();
}

// Each step saves the current state to redo, labelled with the move's sentence, then applies and
// drops the newest undo state. earliest ends as the sentence of the oldest move taken back. Asking
// for 3 with 2 kept returns 2.
int UndoHistory::Undo(World& w, Sentence& s, LineState& line, int n, Line& earliest) {
  int done = 0;
  for (; done < n && !undo_.empty(); ++done) {
    MoveSnapshot& now = redo_.PushBack();
    now.Capture(w, s, line);
    now.played = undo_.Back().played;
    earliest = now.played;
    undo_.Back().Apply(w, s, line);
    undo_.PopBack();
  }
  return done;
}

// This mirrors Undo: the current state goes back onto the undo ring before each replayed state is
// applied.
int UndoHistory::Redo(World& w, Sentence& s, LineState& line, int n) {
  int done = 0;
  for (; done < n && !redo_.empty(); ++done) {
    MoveSnapshot& now = undo_.PushBack();
    now.Capture(w, s, line);
    now.played = redo_.Back().played;
    redo_.Back().Apply(w, s, line);
    redo_.PopBack();
  }
  return done;
}

void UndoHistory::KeepStart(const World& w, const Sentence& s, const LineState& line) {
  start_ = std::make_unique<MoveSnapshot>();
  start_->Capture(w, s, line);
}

// Without a KeepStart, Restart only empties both rings and leaves the game as it is.
void UndoHistory::Restart(World& w, Sentence& s, LineState& line) {
  if (start_) start_->Apply(w, s, line);
  Clear();
}

void UndoHistory::Clear() {
  undo_.clear();
  redo_.clear();
}

std::size_t UndoHistory::MemoryBytes() const {
  // The start state is held on the heap, so it is added separately when present.
  return sizeof(*this) + VectorBytes(undo_.Slots()) + VectorBytes(redo_.Slots()) + (start_ ? sizeof(MoveSnapshot) : 0);
}

}  // namespace zelt
