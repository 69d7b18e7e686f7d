// Placeholder until this topic lands.
#include "script/scripted.h"

namespace zelt {

void RunScriptedCommands(Game&, Word&, Word&, Word&) {}

}  // namespace zelt
