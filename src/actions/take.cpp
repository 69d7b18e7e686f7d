// Placeholder until this topic lands.
#include "actions/take.h"

namespace zelt {

void GetAll(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }
void GetThing(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }
void WearAll(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }
void WearThing(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }
void DropAll(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }
void DropThing(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }
void RemoveAll(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }

}  // namespace zelt
