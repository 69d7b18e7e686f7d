// Placeholder until this topic lands.
#include "script/substitute.h"

namespace zelt {

void SubstituteLine(Game&, Line&) {}

}  // namespace zelt
