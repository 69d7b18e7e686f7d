// The status line's content as a line of text, for players who cannot see a status line.
#pragma once

#include <optional>
#include <string>

#include "game/game.h"

namespace zelt {

// Before a prompt, when the player asked for it: one line "Status: ROOM. Score: N. Moves: N." when
// the room, the score or the moves changed since the last one (and before the first prompt).
class StatusReport {
 public:
  void BeforePrompt(Game& g);

 private:
  struct Shown {
    std::string room;
    int score = 0;
    int moves = 0;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  std::optional<Shown> last_;
};

}  // namespace zelt
