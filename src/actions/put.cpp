// Placeholder until this topic lands.
#include "actions/put.h"

namespace zelt {

void PutThing(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }

}  // namespace zelt
