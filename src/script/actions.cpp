// The action tokens of the scripted commands: moving, changing state, texts, questions, exits and ending.
#include <algorithm>
#include <string>
#include <vector>

#include "actions/look.h"
#include "actions/move.h"
#include "actions/simple.h"
#include "console/strings.h"
#include "control/end_game.h"
#include "script/ask.h"
#include "script/interpreter.h"
#include "script/tokens.h"
#include "world/queries.h"
#include "world/texts.h"

namespace zelt {
namespace {

// Somewhere a thing may be put: nowhere, the player, worn, a room, a noun or a creature.
bool IsPlace(const World& w, int p) { return p == 0 || w.KindOf(p) != Kind::Nothing; }

// Every move goes through here, so a number of the wrong kind on either side changes nothing.
void Move(World& w, int thing, int place) {
  // Only the destination is checked here; a place of 0 is allowed and removes the thing from play.
  if (IsPlace(w, place)) MoveThing(w, thing, place);
}

// Nouns whose direct location is `from` (read as each is visited) go to `to`.
template <class Pick>
void MoveEvery(World& w, int from, int to, Pick pick) {
  // The destination is checked once, before any noun is looked at.
  if (!IsPlace(w, to)) return;
  for (int n = kFirstNoun; n <= w.LastNoun(); ++n) {
    const NounRecord& noun = *w.Noun(n);
    // Nouns are visited in ascending number, and each location is read as that noun is reached.
    if (noun.Location == from && pick(noun)) MoveThing(w, n, to);
  }
}

void GoTo(Game& g, int room) {
  World& w = g.world;
  if (!w.IsRoom(room)) return;
  // Followers are moved before CurrentRoom changes, because MoveFollowers needs the room being
  // left as its source.
  MoveFollowers(w, w.CurrentRoom, room);
  w.CurrentRoom = static_cast<GameInt>(room);
}

// Only rooms of the range other than the current one can be drawn; with none, the player stays.
void GoToRandomRoom(Game& g, int low, int high) {
  World& w = g.world;
  std::vector<int> rooms;
  // The range is clamped to kFirstRoom..LastRoom. For example, with low 4, high 6 and the player
  // in 5, the candidates are {4, 6}.
  for (int r = std::max(low, kFirstRoom); r <= std::min(high, w.LastRoom()); ++r) {
    if (r != w.CurrentRoom) rooms.push_back(r);
  }
  if (rooms.empty()) return;
  // An index from 0 to the number of candidates minus one is drawn, so each candidate room is
  // equally likely.
  GoTo(g, rooms[static_cast<std::size_t>(g.Random(0, static_cast<int>(rooms.size()) - 1))]);
}

void SetNoun(World& w, int n, bool NounRecord::*field, bool value) {
  // The field is given as a pointer to member, so one helper serves IsOpen and Locked. A number
  // with no noun record changes nothing.
  if (NounRecord* noun = w.Noun(n)) noun->*field = value;
}

void Describe(Game& g, int n) {
  const World& w = g.world;
  // Picks the text section from the kind of number; anything other than a room, noun or creature
  // shows nothing.
  switch (w.KindOf(n)) {
    case Kind::Room: ShowText(g, "ROOM_DESCR", n); break;
    case Kind::Noun: ShowText(g, "NOUN_DESCR", n); break;
    case Kind::Creature: ShowText(g, "CREATURE_DESCR", n); break;
    default: break;
  }
}

void Wait(Game& g, int milliseconds) {
  if (milliseconds > 0) {
    // The screen is flushed first so text already written is visible during the pause. Zero or
    // negative waits skip both steps.
    g.screen.Flush();
    g.keys.Wait(milliseconds);
  }
}

// The longest pause a 16-bit count of milliseconds could hold.
constexpr int kMaxPauseSeconds = 65;

// In the order of a room's exits: N S E W NE NW SE SW U D IN OUT.
constexpr int kOpposite[kExitCount] = {kExitSouth,     kExitNorth,     kExitWest,  kExitEast,
                                       kExitSouthwest, kExitSoutheast, kExitNorthwest, kExitNortheast,
                                       kExitDown,      kExitUp,        kExitExit,  kExitEnter};

void SetExit(ScriptRun& run, int direction, int target) {
  Game& g = run.g;
  World& w = g.world;
  RoomRecord* here = w.Room(w.CurrentRoom);
  // The direction is 1-based, 1 to kExitCount. A target of 0 removes the exit, and any other
  // target must be a room.
  if (here == nullptr || direction < 1 || direction > kExitCount || (target != 0 && !w.IsRoom(target))) return;
  const int d = direction - 1;
  // For example, direction 1 (north) gives d 0, and kOpposite[0] is kExitSouth.
  const int o = kOpposite[d];
  const GameInt old = here->Exits[static_cast<std::size_t>(d)];
  if (run.tracing) {
    // The trace prints d and o 0-based, not the 1-based direction the script gave.
    g.out.WriteLine("Direction   = " + std::to_string(d));
    g.out.WriteLine("Opposite    = " + std::to_string(o));
    g.out.WriteLine("Target Room = " + std::to_string(target));
    g.out.WriteLine("Linked Room = " + std::to_string(old));
  }
  if (target != 0) {
    here->Exits[static_cast<std::size_t>(d)] = static_cast<GameInt>(target);
    // Links both ways: the target's opposite exit leads back here. w.Room(target) is non-null
    // because IsRoom(target) was checked above.
    w.Room(target)->Exits[static_cast<std::size_t>(o)] = w.CurrentRoom;
  } else {
    here->Exits[static_cast<std::size_t>(d)] = 0;
    // Removing clears this exit and the opposite exit of the room it led to, if that number is a
    // room.
    if (RoomRecord* linked = w.Room(old)) linked->Exits[static_cast<std::size_t>(o)] = 0;
  }
}

void EndSentence(ScriptRun& run) {
  // Sets both end marks and drops the pending built-in action for the sentence.
  run.endCommand = true;
  run.endScan = true;
  run.g.line.BuiltinPending = false;
}

}  // namespace

void PerformAction(ScriptRun& run, GameInt word, int code, GameInt p1, GameInt p2) {
  Game& g = run.g;
  World& w = g.world;
  Sentence& s = g.sentence;
  // The noun and the current room are read once on entry, so they hold for the whole token even if
  // it moves the player.
  const int noun = s.NounNumber;
  const int here = w.CurrentRoom;
  auto variable = [&](int i) { return w.VariableAt(i); };
  switch (static_cast<Tok>(code)) {
    case Tok::GoToRoom: GoTo(g, p1); break;
    case Tok::GoToRandomRoom: GoToRandomRoom(g, p1, p2); break;
    // Every variable(...) case does nothing when the index has no variable, since it then returns
    // null.
    case Tok::StoreRoom: if (GameInt* v = variable(p1)) *v = w.CurrentRoom; break;
    case Tok::StoreNoun: if (GameInt* v = variable(p1)) *v = s.NounNumber; break;
    case Tok::StoreObject: if (GameInt* v = variable(p1)) *v = s.ObjectNumber; break;
    case Tok::GoToStoredRoom: if (GameInt* v = variable(p1)) GoTo(g, *v); break;
    case Tok::PutThingAtStored: if (GameInt* v = variable(p2)) Move(w, p1, *v); break;
    case Tok::GiveStoredThing: if (GameInt* v = variable(p1)) Move(w, *v, kPlayer); break;
    case Tok::ShowStoredMessage: if (GameInt* v = variable(p1)) ShowText(g, "MESSAGE", *v); break;
    case Tok::GiveThing: Move(w, p1, kPlayer); break;
    case Tok::GiveThingWorn: Move(w, p1, kWorn); break;
    case Tok::BringThing:
    case Tok::PlaceThingHere:
    case Tok::PutThingHere: Move(w, p1, here); break;
    case Tok::GiveNoun: Move(w, noun, kPlayer); break;
    case Tok::GiveNounWorn: Move(w, noun, kWorn); break;
    case Tok::BringNoun:
    case Tok::PlaceNounHere:
    case Tok::PutNounHere: Move(w, noun, here); break;
    // Every noun held by the player goes to the current room.
    case Tok::DropAllCarried: MoveEvery(w, kPlayer, here, [](const NounRecord&) { return true; }); break;
    case Tok::DropAllWorn: MoveEvery(w, kWorn, here, [](const NounRecord&) { return true; }); break;
    case Tok::KillPlayer:
      // Besides marking the player dead, this ends the sentence so no later token runs.
      w.PlayerDead = true;
      EndSentence(run);
      break;
    case Tok::PutThingAt: Move(w, p1, p2); break;
    case Tok::PutNounAt: Move(w, noun, p1); break;
    // Only carried nouns with zero or positive Points are sent to p1.
    case Tok::SendCarriedAway: MoveEvery(w, kPlayer, p1, [](const NounRecord& n) { return n.Points >= 0; }); break;
    case Tok::SendCarriedAbove: MoveEvery(w, kPlayer, p1, [&](const NounRecord& n) { return n.Points > p2; }); break;
    case Tok::MoveAllFromTo: MoveEvery(w, p1, p2, [](const NounRecord&) { return true; }); break;
    case Tok::DestroyThing: Move(w, p1, 0); break;
    case Tok::DestroyNoun: Move(w, noun, 0); break;
    case Tok::SwapLocations:
      if (w.IsThing(p1) && w.IsThing(p2)) {
        // Both locations are read before either move, so p2 goes where p1 was, not where p1 has
        // just been put.
        const GameInt a = LocationOf(w, p1), b = LocationOf(w, p2);
        Move(w, p1, b);
        Move(w, p2, a);
      }
      break;
    // The thing is put in the direct location of p2, not in p2 itself.
    case Tok::PutThingWith: if (w.IsThing(p2)) Move(w, p1, LocationOf(w, p2)); break;
    case Tok::PutNounWith: if (w.IsThing(p1)) Move(w, noun, LocationOf(w, p1)); break;
    case Tok::StartFollowing: if (CreatureRecord* c = w.Creature(p1)) c->Follows = true; break;
    case Tok::StopFollowing: if (CreatureRecord* c = w.Creature(p1)) c->Follows = false; break;
    case Tok::SendFollowers: if (w.IsRoom(p1)) MoveFollowers(w, here, p1); break;
    case Tok::Redirect: Redirect(run); break;
    // A range that ends below its start shows its first message.
    case Tok::ShowRandomMessage: ShowText(g, "MESSAGE", g.Random(p1, p2)); break;
    case Tok::ListThingsIn: ListContents(g, p1, 1); break;
    case Tok::SetThingOpen: SetNoun(w, p1, &NounRecord::IsOpen, true); break;
    case Tok::SetThingClosed: SetNoun(w, p1, &NounRecord::IsOpen, false); break;
    case Tok::SetThingLocked: SetNoun(w, p1, &NounRecord::Locked, true); break;
    case Tok::SetThingUnlocked: SetNoun(w, p1, &NounRecord::Locked, false); break;
    case Tok::SetNounOpen: SetNoun(w, noun, &NounRecord::IsOpen, true); break;
    case Tok::SetNounClosed: SetNoun(w, noun, &NounRecord::IsOpen, false); break;
    case Tok::SetNounLocked: SetNoun(w, noun, &NounRecord::Locked, true); break;
    case Tok::SetNounUnlocked: SetNoun(w, noun, &NounRecord::Locked, false); break;
    case Tok::ShowFinalSummary: FinalSummary(g); break;
    // The score sum is passed through Wrap16 before it is stored, as are the variable sums below.
    case Tok::AddToScore: w.BonusScore = Wrap16(w.BonusScore + p1); break;
    case Tok::SubtractFromScore: w.BonusScore = Wrap16(w.BonusScore - p1); break;
    case Tok::ShowInventoryNow: ShowInventory(g); break;
    case Tok::WaitForReturn: g.out.PauseForReturn(); break;
    case Tok::ShowTimePasses: WaitTurn(g); break;
    // The wait is clamped to 0..65 seconds before conversion: 100 gives 65000 ms, and a negative
    // value gives 0, so there is no pause.
    case Tok::PauseSeconds: Wait(g, std::clamp<int>(p1, 0, kMaxPauseSeconds) * 1000); break;
    case Tok::ClearScreen:
      g.screen.ClearTextWindow();
      // The counter of lines since the last pause starts over on a cleared window.
      g.out.LinesSincePause = 0;
      break;
    case Tok::Describe: Describe(g, p1); break;
    case Tok::RedescribeRoom:
      // Clears this room's Visited mark and sets LastDescribedRoom to -1 before DescribeRoom runs.
      if (RoomRecord* room = w.Room(here)) room->Visited = false;
      w.LastDescribedRoom = -1;
      DescribeRoom(g);
      break;
    case Tok::ShowMessage: ShowText(g, "MESSAGE", p1); break;
    case Tok::BlankLine:
      g.out.BlankLine();
      // The blank line is counted here toward LinesSincePause.
      ++g.out.LinesSincePause;
      break;
    case Tok::Tone:
      g.screen.Beep();
      // The wait after the beep is p2 milliseconds, without the clamp PauseSeconds uses.
      Wait(g, p2);
      break;
    case Tok::AskNumber: AskNumber(g, p1, p2); break;
    case Tok::AskQuestion: AskQuestion(g, p1); break;
    case Tok::SetExit: SetExit(run, p1, p2); break;
    case Tok::SetFlag: w.SetFlag(p1, true); break;
    case Tok::ClearFlag: w.SetFlag(p1, false); break;
    // The flag is read before it is written, so the toggle inverts its current value.
    case Tok::ToggleFlag: w.SetFlag(p1, !w.Flag(p1)); break;
    // Starting a counter sets it to 1, and stopping it sets it to 0.
    case Tok::StartCounter: if (GameInt* c = w.CounterAt(p1)) *c = 1; break;
    case Tok::StopCounter: if (GameInt* c = w.CounterAt(p1)) *c = 0; break;
    case Tok::SetVariable: if (GameInt* v = variable(p1)) *v = p2; break;
    case Tok::AddToVariable: if (GameInt* v = variable(p1)) *v = Wrap16(*v + p2); break;
    case Tok::SubtractFromVariable: if (GameInt* v = variable(p1)) *v = Wrap16(*v - p2); break;
    case Tok::AddVariable: {
      GameInt* v = variable(p1);
      const GameInt* other = variable(p2);
      // Both indexes must name variables, or nothing changes.
      if (v != nullptr && other != nullptr) *v = Wrap16(*v + *other);
      break;
    }
    case Tok::SubtractVariable: {
      GameInt* v = variable(p1);
      const GameInt* other = variable(p2);
      if (v != nullptr && other != nullptr) *v = Wrap16(*v - *other);
      break;
    }
    // A range that ends below 0 draws 0.
    case Tok::RandomVariable: if (GameInt* v = variable(p1)) *v = static_cast<GameInt>(g.Random(0, p2)); break;
    // The noun's text is stored as a number, or as 0 when it is not one.
    case Tok::StoreNounValue: if (GameInt* v = variable(p1)) *v = TextToInteger(run.noun).value_or(0); break;
    case Tok::StoreObjectValue: if (GameInt* v = variable(p1)) *v = TextToInteger(run.object).value_or(0); break;
    // WinGame and EndGame only mark the current room; nothing ends within this call.
    case Tok::WinGame: if (RoomRecord* room = w.Room(here)) room->WinsGame = true; break;
    case Tok::EndGame: if (RoomRecord* room = w.Room(here)) room->EndsGame = true; break;
    // EndCommand, EndScan and EndSentence stop ever more: the command, then the scan, then the
    // whole sentence.
    case Tok::EndCommand: run.endCommand = true; break;
    case Tok::EndScan:
      run.endCommand = true;
      run.endScan = true;
      break;
    case Tok::EndSentence: EndSentence(run); break;
    default:
      // Reports the token's word and the running command's number, then carries on with the next
      // token.
      g.out.WriteLine("ERROR: Illegal Token # " + std::to_string(word) + " in CMD # " + std::to_string(run.command));
      break;
  }
}

}  // namespace zelt
