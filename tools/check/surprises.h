// What a game does that its author may not expect: replies, title, score and the words a player types.
#pragma once

#include <vector>

#include "checker.h"

namespace zelt::check {

// Adds warnings (and notes on colour commands) for what the player will see that the author may
// not have meant.
void CheckSurprises(const World& w, const std::vector<Line>& lines, const Naming& naming, const TextFiles& files,
                    std::vector<Finding>& out);

}  // namespace zelt::check
