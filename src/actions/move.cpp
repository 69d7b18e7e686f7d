// Placeholder until this topic lands.
#include "actions/move.h"

namespace zelt {
void MoveInDirection(Game&, std::string_view) {}
void ListExits(Game&, int) {}
void MoveFollowers(World&, int, int) {}
}  // namespace zelt
