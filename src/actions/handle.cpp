// Placeholder until this topic lands.
#include "actions/handle.h"

namespace zelt {

void TurnThing(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }
void PushThing(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }
void PullThing(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }
void PlayThing(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }
void ChangeLocations(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }
void MagicWord(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }
void SpecialMove(Game&) {}

}  // namespace zelt
