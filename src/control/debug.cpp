// Placeholder until this topic lands.
#include "control/debug.h"

namespace zelt {

bool IsDebugCommand(std::string_view) { return false; }
void RunDebugCommand(Game&, std::string_view) {}

}  // namespace zelt
