// Placeholder until this topic lands.
#include "creatures/talk.h"

namespace zelt {

void TellCreature(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }
void AskCreature(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }

}  // namespace zelt
