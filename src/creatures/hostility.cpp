// Placeholder until this topic lands.
#include "creatures/hostility.h"

namespace zelt {
void CreatureHostility(Game&) {}
}  // namespace zelt
