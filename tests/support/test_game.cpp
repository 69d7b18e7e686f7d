// Test doubles shared by the unit tests.
#include "support/test_game.h"

#include "world/queries.h"

namespace zelt::test {

// Every counter is cleared before any noun is counted, so counts left behind by earlier placements
// or by AddNoun never add up with the new ones.
void RecountPlaces(World& w) {
  w.CarriedCount = 0;
  w.WornCount = 0;
  for (int r = kFirstRoom; r <= w.LastRoom(); ++r) w.Room(r)->ThingCount = 0;
  for (int n = kFirstNoun; n <= w.LastNoun(); ++n) w.Noun(n)->ThingCount = 0;
  for (int c = kFirstCreature; c <= w.LastCreature(); ++c) w.Creature(c)->ThingCount = 0;
  for (int n = kFirstNoun; n <= w.LastNoun(); ++n) AdjustThingCount(w, w.Noun(n)->Location, +1);
}

}  // namespace zelt::test
