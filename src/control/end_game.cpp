// Death with the offer of resurrection, and the final summary (also the SCORE report).
#include "control/end_game.h"

#include "console/line_editor.h"
#include "console/strings.h"
#include "control/meta_commands.h"
#include "platform/files.h"
#include "world/texts.h"

namespace zelt {

void DeathAndResurrection(Game& g) {
  World& w = g.world;
  w.NewStart = false;
  g.out.BlankLine();
  w.PlayerDead = false;
  g.line.MoreSentences = false;
  const std::string_view question = w.LivesUsed == 1 ? "Would you like me to try to get you resurrected?.... "
                                                     : "Would you like me to try to get you resurrected again?.... ";
  if (w.LivesUsed == 1) {
    g.out.WriteLine("Oh dear, you seem to have gotten yourself killed.");
    g.out.BlankLine();
    g.out.Write(question);
  } else if (w.LivesUsed <= w.MaxLives) {
    g.out.WriteLine("Oh you clumsy oaf, you've gone and done it again!");
    g.out.WriteLine("I don't know how long I can keep patching you up....");
    g.out.Write(question);
  }
  if (w.LivesUsed > w.MaxLives) {
    w.PlayerDead = true;
    g.out.WriteLine("I'm all out of orange smoke, and you've used all of");
    g.out.WriteLine("your available lives. Better luck next time!");
    return;
  }
  Line answer;
  for (;;) {
    answer = ReadLine(g.out, g.options.echoUpperCase, false);
    g.out.BlankLine();
    if (!IsMetaCommand(answer)) break;
    // A death can be taken back: the state before the fatal move comes back and play goes on.
    if (UndoAsAnswer(g, answer)) return;
    g.out.Write(question);
  }
  // An empty answer is no "yes".
  if (!answer.empty() && (answer[0] == 'Y' || answer[0] == 'y')) {
    w.NewStart = true;
    w.LivesUsed = Wrap16(w.LivesUsed + 1);
    if (w.IsRoom(w.ResurrectionRoom)) w.CurrentRoom = w.ResurrectionRoom;
    g.out.WriteLine("I'll try...but don't blame me if something goes wr@#%&&");
    g.out.BlankLine();
    g.out.WriteLine("                 ---- POOF----");
    g.out.BlankLine();
    g.out.WriteLine("You are engulfed in a cloud of thick orange smoke, and");
    g.out.WriteLine("you emerge coughing and gasping, and find that");
    g.out.WriteLine("you must start all over ...");
    g.out.BlankLine();
    g.out.LinesSincePause = 9;
    ShowText(g, "ROOM_DESCR", w.CurrentRoom);
  } else {
    w.PlayerDead = true;
    g.out.WriteLine("OKay. If you're so smart, do it yourself! I'm leaving!");
  }
}

void FinalSummary(Game& g) {
  World& w = g.world;
  if (w.PlayerDead) {
    g.out.BlankLine();
    g.out.WriteLine("*** You are dead. ***");
    g.out.BlankLine();
  }
  if (w.GameWon) {
    g.out.BlankLine();
    g.out.WriteLine("*** Congratulations. You have won the game. ***");
    g.out.BlankLine();
  }
  int seen = 0;
  int named = 0;
  for (int r = kFirstRoom; r <= w.LastRoom(); ++r) {
    if (w.Room(r)->Visited) ++seen;
    if (w.Room(r)->Name != "none") ++named;
  }
  g.out.WriteLine("You have seen " + std::to_string(seen) + " locations (out of " + std::to_string(named) + "), in " +
                  std::to_string(w.Turns) + " turns.");
  g.out.WriteLine("Your score is " + std::to_string(w.CurrentScore()) + " out of a possible " +
                  std::to_string(w.PossibleScore()) + " points.");
  g.out.WriteLine("(This game was saved " + std::to_string(w.SaveCount) + " times and restored " +
                  std::to_string(w.RestoreCount) + " times.)");
}

bool OfferAnotherGo(Game& g) {
  if (!PersonSession(g)) return false;
  const bool echo = g.out.PrinterEcho;
  for (;;) {
    // The offer and its answer are no part of the game: the transcript file does not get them.
    g.out.PrinterEcho = false;
    Line answer;
    try {
      g.out.BlankLine();
      g.out.Write("/undo takes back the last move, /restart plays again; Return leaves ");
      g.screen.SetCursor(CursorShape::Input);
      answer = ReadLine(g.out, g.options.echoUpperCase, false);
      g.screen.SetCursor(CursorShape::Hidden);
    } catch (const EndOfInput&) {
      return false;
    }
    const std::string_view typed = TrimSpaces(answer.view());
    if (typed.empty()) return false;
    g.out.BlankLine();
    if (!EqualIgnoringCase(typed, "/restart") && !EqualIgnoringCase(typed, "/undo")) {
      g.out.WriteLine("The game is over: /undo, /restart, or Return to leave.");
      continue;
    }
    g.out.PrinterEcho = echo;
    // The verb of the move that ended the game (QUIT) is not game state that undo keeps, and
    // would end the game again after the next player's command; the next sentence sets it anew.
    g.sentence.VerbWord = "";
    if (EqualIgnoringCase(typed, "/restart")) {
      RestartGame(g);
      return true;
    }
    if (UndoMoves(g, 1)) return true;
  }
}

}  // namespace zelt
