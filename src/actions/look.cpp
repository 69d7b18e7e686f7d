// The room description step after every move, and EXAMINE and READ.
#include "actions/look.h"

#include "actions/dispatch.h"
#include "console/strings.h"
#include "parser/parser.h"
#include "world/queries.h"
#include "world/texts.h"

namespace zelt {
namespace {

// Dereferences the current room's record, so CurrentRoom must name an existing room.
void RoomTitle(Game& g) {
  g.out.WriteLine("<< " + g.world.Room(g.world.CurrentRoom)->Name.str() + " >>");
}

// Lists the things at level 1, then the creatures present.
void ListHere(Game& g) {
  ListContents(g, g.world.CurrentRoom, 1);
  ListCreatures(g, g.world.CurrentRoom);
}

}  // namespace

// Picks one of four outcomes: the dark message, nothing, the full description or the brief title
// and contents. NewRoomFlag is recomputed only when the room differs from the last one described,
// so it keeps its value over later sentences in the same room.
void DescribeRoom(Game& g) {
  World& w = g.world;
  RoomRecord& room = *w.Room(w.CurrentRoom);
  // LastDescribedRoom is updated at the end of every call, so changed is true only on the first
  // description after arriving.
  const bool changed = w.CurrentRoom != w.LastDescribedRoom;
  if (changed) w.NewRoomFlag = !room.Visited;
  const Word& verb = g.sentence.VerbWord;
  const bool look = verb == "L" || verb == "LOOK";

  if (!RoomIsLit(w)) {
    // A LightNeeded of 1 gives the pitch-black message; any other value in an unlit room gives the
    // second one.
    g.out.WriteLine(room.LightNeeded == 1 ? "It is pitch black. You can see nothing, not even your hands."
                                          : "For some reason, you can't see anything here.");
  } else if (!changed && !IsDirectionVerb(verb) && !look) {
    // Same room, nothing that asks for a description.
  } else if (look || w.NewRoomFlag || (changed && w.VerboseMode)) {
    // The full description shows the title only when the printer echo is on, whereas the brief
    // branch always shows it. Each branch adds two lines toward the pause count.
    if (g.out.PrinterEcho) RoomTitle(g);
    g.out.LinesSincePause += 2;
    ShowText(g, "ROOM_DESCR", w.CurrentRoom);
    ListHere(g);
  } else if (!w.VerboseMode && (changed || room.Visited)) {
    RoomTitle(g);
    g.out.LinesSincePause += 2;
    ListHere(g);
  }
  w.LastDescribedRoom = w.CurrentRoom;
  // Visited is set only after NewRoomFlag was taken from it, so a second arrival in this room gets
  // a false NewRoomFlag.
  room.Visited = true;
}

void ExamineThing(Game& g) {
  World& w = g.world;
  const Sentence& s = g.sentence;
  Word word = s.NounWord;
  TrimUpper(word);
  // ALL and DOOR are compared against the sentence's NounWord as stored, not against the trimmed
  // copy.
  if (s.NounWord == "ALL") {
    g.out.WriteLine("Not everything at once! Pick one thing at a time!");
    return;
  }
  if (s.NounWord == "DOOR" && EffectivePlace(w, s.NounNumber) != w.CurrentRoom) {
    g.out.WriteLine(w.Room(w.CurrentRoom)->LockedDoor ? "It looks like a solid, locked door."
                                                      : "The doors here all look pretty much like doors.");
    return;
  }
  if (s.NounNumber == 0 || w.IsNoun(s.NounNumber)) {
    LowerCase(word);
    if (IsAtHand(w, s.NounNumber)) {
      ShowText(g, "NOUN_DESCR", s.NounNumber);
    } else {
      g.out.WriteLine("I see no " + word.str() + " here.");
    }
    return;
  }
  // Any other number is taken as a creature. It is described only when it stands in the current
  // room.
  GameInt c = ResolveCreature(g, word);
  LowerCase(word);
  const CreatureRecord* cr = w.Creature(c);
  if (cr != nullptr && cr->Location == w.CurrentRoom) {
    ShowText(g, "CREATURE_DESCR", c);
  } else {
    g.out.WriteLine("The " + word.str() + " isn't here.");
  }
}

// Readable things show their TEXT. Anything else at hand is described instead, through
// ExamineThing.
void ReadThing(Game& g) {
  World& w = g.world;
  Word word = g.sentence.NounWord;
  if (word == "ALL") {
    g.out.WriteLine("Not everything at once - one at a time!");
    return;
  }
  GameInt n = ResolveNoun(g, word);
  const Word lower = Lowered(word);
  if (!IsAtHand(w, n)) {
    g.out.WriteLine("The " + lower.str() + " " + std::string(IsAre(w, n)) + " not here -- which makes " +
                    std::string(ItThem(w, n)) + " difficult to read!");
    return;
  }
  const NounRecord* noun = w.Noun(n);
  if (noun != nullptr && noun->Readable) {
    ShowText(g, "TEXT", n);
    return;
  }
  g.out.WriteLine("It is somewhat difficult to read the " + lower.str() + "...let me try to describe " +
                  std::string(ItThem(w, n)) + ".");
  // ExamineThing works from g.sentence, not from the n resolved here.
  ExamineThing(g);
}

}  // namespace zelt
