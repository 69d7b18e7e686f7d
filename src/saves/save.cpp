// Placeholder until this topic lands.
#include "saves/save.h"

namespace zelt {

void SaveGame(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }
void RestoreGame(Game& g) { g.out.WriteLine("Sorry, you can't do that...."); }

}  // namespace zelt
