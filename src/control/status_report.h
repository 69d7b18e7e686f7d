// The status line's content as a line of text, for players who cannot see a status line.
#pragma once

#include <optional>
#include <string>

#include "game/game.h"

namespace zelt {

// "Status: ROOM. Score: N. Moves: N.", the status line's content.
std::string StatusText(const Game& g);

// Before a prompt, when the player asked for it: the status text when the room or the score
// changed since the last one (and before the first prompt). Moves alone would make it a line
// after every move, which a listener hears as noise.
class StatusReport {
 public:
  void BeforePrompt(Game& g);

 private:
  struct Shown {
    std::string room;
    int score = 0;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  std::optional<Shown> last_;
};

}  // namespace zelt
