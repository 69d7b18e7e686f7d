// The map of a game: its rooms and exits as a Graphviz graph.
#pragma once

#include <optional>
#include <set>
#include <string>

#include "world/world.h"

namespace zelt::map {

// What a player's save shows: the rooms seen and where the player stands.
struct Explored {
  std::set<int> visited;
  int here = 0;
};

// The graph in the dot language. Two-way passages are one line with an arrow at each end, one-way
// exits an arrow, message exits a note, special exits a dashed line, dark rooms grey with the
// light they need. With explored, only the rooms seen appear; an exit from one of them to a room
// not yet seen leads to "?", and special exits between rooms not both seen stay hidden.
std::string MapAsDot(const World& w, const std::optional<Explored>& explored);

}  // namespace zelt::map
