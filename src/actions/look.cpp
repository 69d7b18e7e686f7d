// Placeholder until this topic lands.
#include "actions/look.h"

namespace zelt {
void DescribeRoom(Game&) {}
void ExamineThing(Game&) {}
void ReadThing(Game&) {}
}  // namespace zelt
