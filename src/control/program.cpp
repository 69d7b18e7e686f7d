// Start-up in its fixed order, then the turn loop.
#include "control/program.h"

#include "control/startup.h"
#include "world/loader.h"

namespace zelt {

int RunProgram(Game& g) {
  g.out.PrinterEcho = false;
  if (g.options.showUsage) {
    PrintUsage(g.screen);
    return g.options.usageAsked ? kExitPlayed : kExitStartupFailed;
  }
  g.rng.seed(g.options.seed ? *g.options.seed : static_cast<std::uint32_t>(std::random_device{}()));
  switch (CheckGameFiles(g)) {
    case FileCheck::Ok:
      break;
    case FileCheck::NoDirectory:
    case FileCheck::NotCompiled:
      return kExitStartupFailed;
  }
  g.screen.SetCursor(CursorShape::Hidden);
  g.world.NewStart = true;
  g.line.LastLine = " ";
  LoadGame(g);
  if (g.world.IntroRef.First >= 1) g.out.PauseForReturn();
  g.screen.ClearTextWindow();
  g.out.LinesSincePause = 0;
  g.out.BlankLine();
  g.out.BlankLine();
  return kExitPlayed;
}

}  // namespace zelt
