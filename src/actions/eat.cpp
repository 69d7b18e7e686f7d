// Placeholder until this topic lands.
#include "actions/eat.h"

namespace zelt {

void EatThing(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }
void DrinkThing(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }

}  // namespace zelt
