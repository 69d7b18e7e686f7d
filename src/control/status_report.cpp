// The status report line.
#include "control/status_report.h"

namespace zelt {

void StatusReport::BeforePrompt(Game& g) {
  if (!g.options.showStatus) return;
  const World& w = g.world;
  Shown now{std::string(w.Room(w.CurrentRoom)->Name.view()), w.CurrentScore(), w.Turns};
  if (last_ == now) return;
  last_ = now;
  // Like the status line, it goes to the screen only, never to the transcript.
  g.screen.WriteDirect("Status: " + now.room + ". Score: " + std::to_string(now.score) + ". Moves: " +
                       std::to_string(now.moves) + ".");
  g.screen.NewLine();
}

}  // namespace zelt
