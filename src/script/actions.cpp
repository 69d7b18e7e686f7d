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
#include "world/queries.h"
#include "world/texts.h"

namespace zelt {
namespace {

// Somewhere a thing may be put: nowhere, the player, worn, a room, a noun or a creature.
bool IsPlace(const World& w, int p) { return p == 0 || w.KindOf(p) != Kind::Nothing; }

// Every move goes through here, so a number of the wrong kind on either side changes nothing.
void Move(World& w, int thing, int place) {
  if (IsPlace(w, place)) MoveThing(w, thing, place);
}

// Nouns whose direct location is `from` (read as each is visited) go to `to`.
template <class Pick>
void MoveEvery(World& w, int from, int to, Pick pick) {
  if (!IsPlace(w, to)) return;
  for (int n = kFirstNoun; n <= w.LastNoun(); ++n) {
    const NounRecord& noun = *w.Noun(n);
    if (noun.Location == from && pick(noun)) MoveThing(w, n, to);
  }
}

void GoTo(Game& g, int room) {
  World& w = g.world;
  if (!w.IsRoom(room)) return;
  MoveFollowers(w, w.CurrentRoom, room);
  w.CurrentRoom = static_cast<GameInt>(room);
}

// Only rooms of the range other than the current one can be drawn; with none, the player stays.
void GoToRandomRoom(Game& g, int low, int high) {
  World& w = g.world;
  std::vector<int> rooms;
  for (int r = std::max(low, kFirstRoom); r <= std::min(high, w.LastRoom()); ++r) {
    if (r != w.CurrentRoom) rooms.push_back(r);
  }
  if (rooms.empty()) return;
  GoTo(g, rooms[static_cast<std::size_t>(g.Random(0, static_cast<int>(rooms.size()) - 1))]);
}

void SetNoun(World& w, int n, bool NounRecord::*field, bool value) {
  if (NounRecord* noun = w.Noun(n)) noun->*field = value;
}

void Describe(Game& g, int n) {
  const World& w = g.world;
  switch (w.KindOf(n)) {
    case Kind::Room: ShowText(g, "ROOM_DESCR", n); break;
    case Kind::Noun: ShowText(g, "NOUN_DESCR", n); break;
    case Kind::Creature: ShowText(g, "CREATURE_DESCR", n); break;
    default: break;
  }
}

void Wait(Game& g, int milliseconds) {
  if (milliseconds > 0) {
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
  if (here == nullptr || direction < 1 || direction > kExitCount || (target != 0 && !w.IsRoom(target))) return;
  const int d = direction - 1;
  const int o = kOpposite[d];
  const GameInt old = here->Exits[static_cast<std::size_t>(d)];
  if (run.tracing) {
    g.out.WriteLine("Direction   = " + std::to_string(d));
    g.out.WriteLine("Opposite    = " + std::to_string(o));
    g.out.WriteLine("Target Room = " + std::to_string(target));
    g.out.WriteLine("Linked Room = " + std::to_string(old));
  }
  if (target != 0) {
    here->Exits[static_cast<std::size_t>(d)] = static_cast<GameInt>(target);
    w.Room(target)->Exits[static_cast<std::size_t>(o)] = w.CurrentRoom;
  } else {
    here->Exits[static_cast<std::size_t>(d)] = 0;
    if (RoomRecord* linked = w.Room(old)) linked->Exits[static_cast<std::size_t>(o)] = 0;
  }
}

void EndSentence(ScriptRun& run) {
  run.endCommand = true;
  run.endScan = true;
  run.g.line.BuiltinPending = false;
}

}  // namespace

void PerformAction(ScriptRun& run, GameInt word, int code, GameInt p1, GameInt p2) {
  Game& g = run.g;
  World& w = g.world;
  Sentence& s = g.sentence;
  const int noun = s.NounNumber;
  const int here = w.CurrentRoom;
  auto variable = [&](int i) { return w.VariableAt(i); };
  switch (code) {
    case 92: GoTo(g, p1); break;
    case 93: GoToRandomRoom(g, p1, p2); break;
    case 94: if (GameInt* v = variable(p1)) *v = w.CurrentRoom; break;
    case 95: if (GameInt* v = variable(p1)) *v = s.NounNumber; break;
    case 96: if (GameInt* v = variable(p1)) *v = s.ObjectNumber; break;
    case 97: if (GameInt* v = variable(p1)) GoTo(g, *v); break;
    case 98: if (GameInt* v = variable(p2)) Move(w, p1, *v); break;
    case 99: if (GameInt* v = variable(p1)) Move(w, *v, kPlayer); break;
    case 100: if (GameInt* v = variable(p1)) ShowText(g, "MESSAGE", *v); break;
    case 101: Move(w, p1, kPlayer); break;
    case 102: Move(w, p1, kWorn); break;
    case 103:
    case 104:
    case 112: Move(w, p1, here); break;
    case 105: Move(w, noun, kPlayer); break;
    case 106: Move(w, noun, kWorn); break;
    case 107:
    case 108:
    case 114: Move(w, noun, here); break;
    case 109: MoveEvery(w, kPlayer, here, [](const NounRecord&) { return true; }); break;
    case 110: MoveEvery(w, kWorn, here, [](const NounRecord&) { return true; }); break;
    case 111:
      w.PlayerDead = true;
      EndSentence(run);
      break;
    case 113: Move(w, p1, p2); break;
    case 115: Move(w, noun, p1); break;
    case 116: MoveEvery(w, kPlayer, p1, [](const NounRecord& n) { return n.Points >= 0; }); break;
    case 117: MoveEvery(w, kPlayer, p1, [&](const NounRecord& n) { return n.Points > p2; }); break;
    case 118: MoveEvery(w, p1, p2, [](const NounRecord&) { return true; }); break;
    case 119: Move(w, p1, 0); break;
    case 120: Move(w, noun, 0); break;
    case 121:
      if (w.IsThing(p1) && w.IsThing(p2)) {
        const GameInt a = LocationOf(w, p1), b = LocationOf(w, p2);
        Move(w, p1, b);
        Move(w, p2, a);
      }
      break;
    case 122: if (w.IsThing(p2)) Move(w, p1, LocationOf(w, p2)); break;
    case 123: if (w.IsThing(p1)) Move(w, noun, LocationOf(w, p1)); break;
    case 124: if (CreatureRecord* c = w.Creature(p1)) c->Follows = true; break;
    case 125: if (CreatureRecord* c = w.Creature(p1)) c->Follows = false; break;
    case 126: if (w.IsRoom(p1)) MoveFollowers(w, here, p1); break;
    case 127: Redirect(run); break;
    // A range that ends below its start shows its first message.
    case 128: ShowText(g, "MESSAGE", g.Random(p1, p2)); break;
    case 129: ListContents(g, p1, 1); break;
    case 130: SetNoun(w, p1, &NounRecord::IsOpen, true); break;
    case 131: SetNoun(w, p1, &NounRecord::IsOpen, false); break;
    case 132: SetNoun(w, p1, &NounRecord::Locked, true); break;
    case 133: SetNoun(w, p1, &NounRecord::Locked, false); break;
    case 134: SetNoun(w, noun, &NounRecord::IsOpen, true); break;
    case 135: SetNoun(w, noun, &NounRecord::IsOpen, false); break;
    case 136: SetNoun(w, noun, &NounRecord::Locked, true); break;
    case 137: SetNoun(w, noun, &NounRecord::Locked, false); break;
    case 138: FinalSummary(g); break;
    case 139: w.BonusScore = Wrap16(w.BonusScore + p1); break;
    case 140: w.BonusScore = Wrap16(w.BonusScore - p1); break;
    case 141: ShowInventory(g); break;
    case 142: g.out.PauseForReturn(); break;
    case 143: WaitTurn(g); break;
    case 144: Wait(g, std::clamp<int>(p1, 0, kMaxPauseSeconds) * 1000); break;
    case 145:
      g.screen.ClearTextWindow();
      g.out.LinesSincePause = 0;
      break;
    case 146: Describe(g, p1); break;
    case 147:
      if (RoomRecord* room = w.Room(here)) room->Visited = false;
      w.LastDescribedRoom = -1;
      DescribeRoom(g);
      break;
    case 148: ShowText(g, "MESSAGE", p1); break;
    case 149:
      g.out.BlankLine();
      ++g.out.LinesSincePause;
      break;
    case 150:
      g.screen.Beep();
      Wait(g, p2);
      break;
    case 151: AskNumber(g, p1, p2); break;
    case 152: AskQuestion(g, p1); break;
    case 153: SetExit(run, p1, p2); break;
    case 154: w.SetFlag(p1, true); break;
    case 155: w.SetFlag(p1, false); break;
    case 156: w.SetFlag(p1, !w.Flag(p1)); break;
    case 157: if (GameInt* c = w.CounterAt(p1)) *c = 1; break;
    case 158: if (GameInt* c = w.CounterAt(p1)) *c = 0; break;
    case 159: if (GameInt* v = variable(p1)) *v = p2; break;
    case 160: if (GameInt* v = variable(p1)) *v = Wrap16(*v + p2); break;
    case 161: if (GameInt* v = variable(p1)) *v = Wrap16(*v - p2); break;
    case 162: {
      GameInt* v = variable(p1);
      const GameInt* other = variable(p2);
      if (v != nullptr && other != nullptr) *v = Wrap16(*v + *other);
      break;
    }
    case 163: {
      GameInt* v = variable(p1);
      const GameInt* other = variable(p2);
      if (v != nullptr && other != nullptr) *v = Wrap16(*v - *other);
      break;
    }
    // A range that ends below 0 draws 0.
    case 164: if (GameInt* v = variable(p1)) *v = static_cast<GameInt>(g.Random(0, p2)); break;
    case 165: if (GameInt* v = variable(p1)) *v = TextToInteger(run.noun).value_or(0); break;
    case 166: if (GameInt* v = variable(p1)) *v = TextToInteger(run.object).value_or(0); break;
    case 167: if (RoomRecord* room = w.Room(here)) room->WinsGame = true; break;
    case 168: if (RoomRecord* room = w.Room(here)) room->EndsGame = true; break;
    case 169: run.endCommand = true; break;
    case 170:
      run.endCommand = true;
      run.endScan = true;
      break;
    case 171: EndSentence(run); break;
    default:
      g.out.WriteLine("ERROR: Illegal Token # " + std::to_string(word) + " in CMD # " + std::to_string(run.command));
      break;
  }
}

}  // namespace zelt
