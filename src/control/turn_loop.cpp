// The turn loop: prompt, read, intercept, and play each sentence of the line as one move.
#include "control/turn_loop.h"

#include "actions/dispatch.h"
#include "actions/look.h"
#include "console/line_editor.h"
#include "control/debug.h"
#include "control/end_game.h"
#include "control/meta_commands.h"
#include "control/status_report.h"
#include "creatures/hostility.h"
#include "parser/parser.h"
#include "saves/save.h"
#include "saves/save_file.h"
#include "script/scripted.h"
#include "world/colours.h"

namespace zelt {
namespace {

// The game is over when the last parsed verb was Q or QUIT, or when the world has flagged death, a
// win or an ending. It is checked after each sentence and again after each turn.
bool GameOver(const Game& g) {
  const World& w = g.world;
  return g.sentence.VerbWord == "Q" || g.sentence.VerbWord == "QUIT" || w.PlayerDead || w.GameWon || w.GameEnded;
}

// Scripted commands run in up to three passes. In the first, the ANY/ANY/ANY entries run with the
// addressee cleared, and the real addressee is saved beforehand and put back afterwards.
void ScriptedPasses(Game& g) {
  Sentence& s = g.sentence;
  s.SavedAddressee = s.Addressee;
  s.Addressee = 0;
  Word anyVerb = "ANY", anyNoun = "ANY", anyObject = "ANY";
  RunScriptedCommands(g, anyVerb, anyNoun, anyObject);
  s.Addressee = s.SavedAddressee;

  // A line addressed to someone other than kAnybody also tries the sentence's own words with the
  // addressee set to kAnybody, then restores the real addressee.
  if (s.Addressee != 0 && s.Addressee != kAnybody) {
    s.SavedAddressee = s.Addressee;
    s.Addressee = kAnybody;
    RunScriptedCommands(g, s.VerbWord, s.NounWord, s.ObjectWord);
    s.Addressee = s.SavedAddressee;
  }
  // The sentence's own words run again unaddressed, but only while BuiltinPending is still set
  // after the earlier passes.
  if (g.line.BuiltinPending) RunScriptedCommands(g, s.VerbWord, s.NounWord, s.ObjectWord);
}

void PlayMove(Game& g) {
  World& w = g.world;
  // Every played move counts here, including a failed attempt, but a sentence that fails to parse
  // never gets this far.
  w.Turns = Wrap16(w.Turns + 1);
  // FirstTurn is true only for the single move that follows a NewStart. Clearing NewStart makes
  // every later move see false.
  w.FirstTurn = w.NewStart;
  w.NewStart = false;
  if (w.HasScriptedCommands) ScriptedPasses(g);
  // Each built-in step re-reads BuiltinPending, so a step that clears it stops the steps after it.
  if (g.line.BuiltinPending) CheckWordsPresent(g);
  if (g.line.BuiltinPending) DispatchBuiltinVerb(g);
  // The room is described and creatures are handled on every move, whether or not a built-in verb
  // ran.
  DescribeRoom(g);
  CreatureHostility(g);
  const RoomRecord& room = *w.Room(w.CurrentRoom);
  // GameWon and GameEnded are overwritten from the current room on each move. PlayerDead is only
  // ever set here, so a death earlier in the move still stands.
  w.GameWon = room.WinsGame;
  w.GameEnded = room.EndsGame;
  if (!w.PlayerDead) w.PlayerDead = room.KillsPlayer;
}

bool IsAgain(const Line& l) { return l == "G" || l == "AGAIN"; }

}  // namespace

void PlayLine(Game& g) {
  LineState& line = g.line;
  Line previousSentence;
  bool first = true;
  for (;;) {
    g.undo.BeforeSentence(g.world, g.sentence, line);
    if (IsAgain(line.InputLine)) {
      // A later AGAIN would replay its own line without end: it replays the sentence before it, once.
      line.InputLine = first ? line.LastLine : previousSentence;
    } else {
      // A line that is not AGAIN becomes LastLine. On later sentences of the same line, this is
      // the remainder still left to play.
      line.LastLine = line.InputLine;
    }

    Line sentence;
    std::string_view in = line.InputLine;
    // The line splits at whichever of " THEN " or " AND " comes first; npos is the largest value,
    // so min picks the one that was found. For example, with "GO N AND GET LAMP", k is 4, so the
    // sentence is "GO N" and the text from k+5 onwards, "GET LAMP", is left for the next pass.
    std::size_t p = in.find(" THEN ");
    std::size_t q = in.find(" AND ");
    if (p == std::string_view::npos && q == std::string_view::npos) {
      sentence = in;
      line.MoreSentences = false;
    } else {
      line.MoreSentences = true;
      // SeveralSentences stays set for the rest of the line once any split happens. PlayTurn
      // clears it before each new line.
      line.SeveralSentences = true;
      std::size_t k = std::min(p, q);
      sentence = in.substr(0, k);
      line.InputLine = Line(in.substr(k + 5 < in.size() ? k + 5 : in.size()));
    }

    // Every sentence starts with built-in handling pending, so an earlier sentence's state does
    // not carry over.
    line.BuiltinPending = true;
    ParseSentence(g, sentence);
    // PreviousVerb is recorded even when parsing fails.
    line.PreviousVerb = g.sentence.VerbWord;
    World& w = g.world;
    if (!g.sentence.ParseFailed) {
      g.undo.MovePlayed(sentence);
      // The restore count taken before the move shows whether the move loaded a saved game.
      const GameInt restores = w.RestoreCount;
      PlayMove(g);
      // A restore is not taken back: the moves before it belong to the game it replaced.
      if (w.RestoreCount != restores) g.undo.Clear();
    } else {
      g.undo.NotAMove();
    }
    // Resurrection is offered only when the game allows lives (MaxLives above 0) and the room has
    // not ended the game.
    if (w.MaxLives > 0 && !w.GameEnded && w.PlayerDead) DeathAndResurrection(g);
    g.out.LinesSincePause += 2;

    // The sentence is kept so that a later AGAIN in the same line replays this one.
    previousSentence = sentence;
    first = false;
    // Play stops at game over or at the first sentence that fails to parse, which drops the rest
    // of the line. It also stops when no sentence is left.
    if (GameOver(g) || g.sentence.ParseFailed || !line.MoreSentences) return;
  }
}

namespace {

void DrawStatusLine(Game& g) {
  const World& w = g.world;
  if (g.screen.HasStatusLine()) g.screen.DrawStatusLine(w.Room(w.CurrentRoom)->Name, w.CurrentScore(), w.Turns);
}

void PlayTurn(Game& g) {
  World& w = g.world;
  DrawStatusLine(g);
  g.screen.UseColours(ColourSet::Normal);
  g.out.BlankLine();
  g.out.Write("What Now? ");
  g.screen.UseColours(ColourSet::Highlight);
  g.screen.SetCursor(CursorShape::Input);
  g.line.PreviousVerb = " ";
  bool keyHelpShown = false;
  // ReadCommandLine reports through keyHelpShown whether it showed the key help while the line was
  // typed.
  g.line.InputLine = ReadCommandLine(g.out, g.options.echoUpperCase, g.history, keyHelpShown);
  // The key help covered the screen, so the room is described again in full.
  if (keyHelpShown) w.LastDescribedRoom = 0;
  // A meta command skips separator handling, addressee lookup and the move itself, so no turn is
  // counted.
  if (IsMetaCommand(g.line.InputLine)) {
    g.screen.SetCursor(CursorShape::Hidden);
    g.screen.UseColours(ColourSet::Normal);
    g.out.LinesSincePause = 0;
    RunMetaCommand(g, g.line.InputLine);
    return;
  }
  NormaliseSeparators(g.line.InputLine);
  FindAddressee(g, g.line.InputLine);
  g.line.MoreSentences = false;
  g.line.SeveralSentences = false;
  g.screen.SetCursor(CursorShape::Hidden);
  g.screen.UseColours(ColourSet::Normal);
  g.out.LinesSincePause = 0;

  const Line& input = g.line.InputLine;
  // A line starting with COLORS recolours and redraws the screen, then describes the room as if
  // LOOK were typed, without playing a move or counting a turn.
  if (input.view().starts_with("COLORS")) {
    ApplyColourCommand(g.colours, g.screen.IsMonochrome(), input);
    g.screen.SetColours(g.colours);
    g.screen.ClearScreen();
    DrawStatusLine(g);
    g.screen.ClearTextWindow();
    g.out.BlankLine();
    g.sentence.VerbWord = "LOOK";
    DescribeRoom(g);
    return;
  }
  if (IsDebugCommand(input)) {
    RunDebugCommand(g, input);
    return;
  }
  PlayLine(g);
  PointToMetaCommand(g);
}

// Plays until the game is over; false when the input ended first.
bool PlayUntilOver(Game& g, StatusReport& status) {
  try {
    do {
      // The lambda captures g by reference, so the save text reflects the game as it stands when
      // the screen calls it.
      g.screen.AtTurnStart([&g] { return FormatSaveFile(CaptureGame(g)); });
      status.BeforePrompt(g);
      PlayTurn(g);
    } while (!GameOver(g));
  } catch (const EndOfInput&) {
    AutosaveAtEndOfInput(g);
    return false;
  }
  return true;
}

}  // namespace

void RunGame(Game& g) {
  // The StatusReport lives across every game of the run, so after another go it reports only when
  // the room or score differs from the last one shown.
  StatusReport status;
  for (;;) {
    const bool over = PlayUntilOver(g, status);
    FinalSummary(g);
    if (!over || !OfferAnotherGo(g)) break;
  }
  // The descriptions are closed and the cursor restored only once, after the last game.
  g.descriptions.Close();
  g.screen.SetCursor(CursorShape::Normal);
}

}  // namespace zelt
