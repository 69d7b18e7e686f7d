// Start-up in its fixed order, then the turn loop.
#include "control/program.h"

#include "actions/look.h"
#include "control/end_game.h"
#include "control/meta_commands.h"
#include "control/startup.h"
#include "control/title.h"
#include "control/turn_loop.h"
#include "saves/save.h"
#include "saves/save_file.h"
#include "script/substitute.h"
#include "world/colours.h"
#include "world/loader.h"

namespace zelt {
namespace {

// The player's own colours win over the title's.
void ApplyPlayerColours(Game& g) {
  if (g.options.colours.empty()) return;
  ApplyColourCommand(g.colours, g.screen.IsMonochrome(), "COLORS " + g.options.colours);
  g.screen.SetColours(g.colours);
}

// Going on from a save file at the prompt it was made at: no title, introduction or RESTORE, and
// the count of restores stays as it was (the player restored nothing).
int Resume(Game& g, const std::string& path, std::string* note) {
  ApplyTitleColours(g);
  ApplyPlayerColours(g);
  g.screen.UseColours(ColourSet::Normal);
  // Loaded without showing the introduction: the screen already shows the game as it was.
  LoadWorld(g.world, g.files);
  g.descriptions.Open(g.files.PathOf(".D$$"));
  std::optional<SaveFileReading> reading =
      ReadSaveFileAt(path, g.world, g.files.GameId, g.descriptions.RecordCount());
  if (!reading || reading->status != SaveFileStatus::Ok) {
    if (note) *note = "the game in progress could not be resumed: " + path + (reading ? " is not a save of this game" : " cannot be read");
    return kExitStartupFailed;
  }
  ApplySavedGame(reading->game, g.world);
  // The screen already shows the room; the first turn of a game is its first move.
  g.world.LastDescribedRoom = g.world.CurrentRoom;
  g.world.NewStart = g.world.Turns == 0;
  KeepGameStart(g);
  RunGame(g);
  return kExitPlayed;
}

}  // namespace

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
  if (std::string resume = g.screen.ResumeFrom(); !resume.empty()) return Resume(g, resume, note);
  ShowTitle(g);
  ApplyPlayerColours(g);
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
    if (g.keys.IsInteractive() && AutosaveExists(g))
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
