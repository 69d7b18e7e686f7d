// Start-up in its fixed order, then the turn loop.
#include "control/program.h"

#include "actions/look.h"
#include "control/end_game.h"
#include "control/meta_commands.h"
#include "control/startup.h"
#include "control/title.h"
#include "control/turn_loop.h"
#include "saves/save.h"
#include "script/substitute.h"
#include "world/colours.h"
#include "world/loader.h"

namespace zelt {

int RunProgram(Game& g, std::string* note) {
  g.out.PrinterEcho = false;
  if (g.options.showUsage) {
    PrintUsage(g.out);
    return g.options.usageAsked ? kExitPlayed : kExitStartupFailed;
  }
  g.out.ModernKeys = g.options.modernKeys;
  g.rng.seed(g.options.seed ? *g.options.seed : static_cast<std::uint32_t>(std::random_device{}()));
  if (CheckGameFiles(g, note) != FileCheck::Ok) return kExitStartupFailed;

  g.screen.SetCursor(CursorShape::Hidden);
  g.line.LastLine = " ";
  g.substitute = SubstituteLine;
  ShowTitle(g);
  // The player's own colours win over the title's.
  if (!g.options.colours.empty()) {
    ApplyColourCommand(g.colours, g.screen.IsMonochrome(), "COLORS " + g.options.colours);
    g.screen.SetColours(g.colours);
  }
  LoadGame(g);
  KeepGameStart(g);
  try {
    if (g.world.IntroRef.First >= 1) {
      // The introduction waits for a key of its own, not one typed during the title.
      g.keys.DropTypedAhead();
      g.out.PauseForReturn();
    }
    g.screen.ClearTextWindow();
    OfferInstructions(g);
    g.out.LinesSincePause = 0;
    g.out.BlankLine();
    g.out.BlankLine();
    DescribeRoom(g);
    // Offers for the person at the keyboard; a script's output never depends on them.
    if (PersonSession(g) && AutosaveExists(g))
      g.out.WriteLine("A stopped game was saved: RESTORE with the name AUTOSAVE continues it.");
    HintAtMetaCommands(g);
  } catch (const EndOfInput&) {
    AutosaveAtEndOfInput(g);
    FinalSummary(g);
    return kExitPlayed;
  }
  RunGame(g);
  return kExitPlayed;
}

}  // namespace zelt
