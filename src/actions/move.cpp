// Moving through the twelve exits, creatures that bar the way or follow, and the list of exits.
#include "actions/move.h"

#include "actions/dispatch.h"
#include "console/strings.h"
#include "world/texts.h"

namespace zelt {
namespace {

// Position i names exit i, matching the index of room.Exits that MoveInDirection reads.
constexpr std::string_view kExitWords[kExitCount] = {"NORTH",     "SOUTH",     "EAST", "WEST", "NORTHEAST", "NORTHWEST",
                                                     "SOUTHEAST", "SOUTHWEST", "UP",   "DOWN", "ENTER",     "EXIT"};

// The order in which the list of exits names them.
constexpr ExitIndex kListOrder[kExitCount] = {kExitNorth, kExitNorthwest, kExitWest,  kExitSouthwest,
                                              kExitSouth, kExitSoutheast, kExitEast,  kExitNortheast,
                                              kExitUp,    kExitDown,      kExitEnter, kExitExit};

}  // namespace

// Moves every creature in fromRoom that has Follows set, whether hostile or not.
void MoveFollowers(World& w, int fromRoom, int toRoom) {
  for (int c = kFirstCreature; c <= w.LastCreature(); ++c) {
    CreatureRecord& cr = *w.Creature(c);
    if (cr.Location == fromRoom && cr.Follows) cr.Location = static_cast<GameInt>(toRoom);
  }
}

void MoveInDirection(Game& g, std::string_view direction) {
  World& w = g.world;
  const RoomRecord& room = *w.Room(w.CurrentRoom);
  GameInt value = 0;
  for (int i = 0; i < kExitCount; ++i) {
    // A word that names no exit leaves value at 0, which then falls to the refusals below.
    if (direction == kExitWords[i]) value = room.Exits[static_cast<std::size_t>(i)];
  }
  // Exit values above 1000 are message numbers, not rooms. For example, 1005 shows MESSAGE 5 and
  // the player stays put.
  if (value > 1000) {
    ShowText(g, "MESSAGE", value - 1000);
    return;
  }
  if (!w.IsRoom(value)) {
    if (direction == "ENTER") {
      g.out.WriteLine("There's nothing to enter here!");
    } else if (direction == "EXIT") {
      g.out.WriteLine("Exiting doesn't seem appropriate just now.");
    } else {
      g.out.WriteLine("You can't go " + Lowered(direction).str() + " from here!");
    }
    return;
  }
  int blocker = 0;
  // The last hostile creature found is the one named. It blocks only when the room is lit, so in
  // the dark the player walks past.
  for (int c = kFirstCreature; c <= w.LastCreature(); ++c) {
    const CreatureRecord& cr = *w.Creature(c);
    if (cr.Location == w.CurrentRoom && cr.Hostile) blocker = c;
  }
  if (blocker != 0 && RoomIsLit(w)) {
    g.out.WriteLine("The " + Lowered(w.Creature(blocker)->Name).str() + " blocks your way and will not let you leave!");
    return;
  }
  // Followers are moved before CurrentRoom changes, so they are found in the room being left.
  MoveFollowers(w, w.CurrentRoom, value);
  w.CurrentRoom = value;
}

void ListExits(Game& g, int roomNumber) {
  World& w = g.world;
  if (!RoomIsLit(w)) {
    g.out.WriteLine("It is too dark to see any exits!");
  } else if (const RoomRecord* room = w.Room(roomNumber)) {
    std::string line = "Obvious directions: ";
    bool any = false;
    for (ExitIndex e : kListOrder) {
      // Exits are named in kListOrder order, and only those that lead to a room are named.
      if (w.IsRoom(room->Exits[static_cast<std::size_t>(e)])) {
        line += Lowered(kExitWords[e]).view();
        line += ' ';
        any = true;
      }
    }
    // With exits, the line ends in the space after the last word plus one more. With none, it
    // reads "NONE" followed by a blank line.
    if (any) {
      g.out.WriteLine(line + " ");
    } else {
      g.out.WriteLine(line + "NONE");
      g.out.WriteLine(" ");
    }
  }
  // Counts one line toward the pause even when only the darkness message was written.
  ++g.out.LinesSincePause;
}

}  // namespace zelt
