// Each move: running counters tick, and hostile creatures in a lit room grow angry and attack.
#include "creatures/hostility.h"

#include "actions/dispatch.h"
#include "console/strings.h"

namespace zelt {
namespace {

// Every attack kills the player. If TimesAttacked is still below the threshold, the attack came
// from lost patience, so AngerTurns restarts at 0; otherwise the attack count is reset.
void CreatureAttacks(Game& g, CreatureRecord& c) {
  const Word name = Lowered(c.Name);
  g.out.BlankLine();
  g.out.WriteLine("The " + name.str() + " seems to calm down for a moment,");
  g.out.WriteLine("but suddenly attacks.");
  if (c.Gender == 0) {
    g.out.WriteLine("Its mouth opens to reveal");
    g.out.WriteLine("teeth grotesquely out of proportion to the rest");
    g.out.WriteLine("of its body, a fact you notice as those same");
    g.out.WriteLine("teeth tear your flesh into tiny pieces.");
  } else {
    g.out.WriteLine("Hands suddenly grasp our throat and begin to");
    g.out.WriteLine("squeeze and squeeze and squeeze!!");
    g.out.WriteLine("You fight for breath, but the struggle is in vain.");
  }
  if (c.TimesAttacked < c.AttackThreshold) {
    c.AngerTurns = 0;
  } else {
    c.TimesAttacked = 0;
  }
  g.world.PlayerDead = true;
}

}  // namespace

void CreatureHostility(Game& g) {
  World& w = g.world;
  // Only counters above zero advance, one per move; a counter at zero stays stopped.
  for (GameInt& counter : w.Counters) {
    if (counter > 0) counter = Wrap16(counter + 1);
  }
  for (int n = kFirstCreature; n <= w.LastCreature(); ++n) {
    CreatureRecord& c = *w.Creature(n);
    // A creature threatens only when it is hostile, in the current room, and the room is lit.
    // Otherwise its anger count goes back to 0.
    const bool withPlayer = c.Location == w.CurrentRoom && c.Hostile && RoomIsLit(w);
    if (withPlayer && c.TimesAttacked >= c.AttackThreshold) {
      CreatureAttacks(g, c);
    } else if (withPlayer && c.Patience > 0) {
      c.AngerTurns = Wrap16(c.AngerTurns + 1);
      if (c.AngerTurns == c.Patience) {
        CreatureAttacks(g, c);
      } else if (c.AngerTurns > c.Patience - 3) {
        g.out.WriteLine("  The " + Lowered(c.Name).str() + " seems to be getting angrier!");
      }
    } else {
      c.AngerTurns = 0;
    }
  }
}

}  // namespace zelt
