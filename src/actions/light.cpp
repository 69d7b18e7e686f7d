// Placeholder until this topic lands.
#include "actions/light.h"

namespace zelt {

void LightThing(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }
void ExtinguishThing(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }

}  // namespace zelt
