// The status report line.
#include "control/status_report.h"

namespace zelt {

std::string StatusText(const Game& g) {
  const World& w = g.world;
  return "Status: " + std::string(w.Room(w.CurrentRoom)->Name.view()) + ". Score: " + std::to_string(w.CurrentScore()) +
         ". Moves: " + std::to_string(w.Turns) + ".";
}

void StatusReport::BeforePrompt(Game& g) {
  if (!g.options.showStatus) return;
  const World& w = g.world;
  Shown now{std::string(w.Room(w.CurrentRoom)->Name.view()), w.CurrentScore()};
  if (last_ == now) return;
  last_ = now;
  // Like the status line, it goes to the screen only, never to the transcript.
  g.screen.WriteDirect(StatusText(g));
  g.screen.NewLine();
}

}  // namespace zelt
