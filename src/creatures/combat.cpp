// Placeholder until this topic lands.
#include "creatures/combat.h"

namespace zelt {

void AttackCreature(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }
void FireGun(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }

}  // namespace zelt
