// Placeholder until this topic lands.
#include "creatures/throw.h"

namespace zelt {

void ThrowThing(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }

}  // namespace zelt
