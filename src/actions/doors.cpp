// Placeholder until this topic lands.
#include "actions/doors.h"

namespace zelt {

void OpenThing(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }
void CloseThing(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }
void LockThing(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }
void UnlockThing(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }

}  // namespace zelt
