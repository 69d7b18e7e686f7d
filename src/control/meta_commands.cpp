// The player program's own commands: undo and redo, restart, history, settings, scrollback, help.
#include "control/meta_commands.h"

#include <charconv>
#include <memory>
#include <optional>

#include "actions/look.h"
#include "console/strings.h"
#include "control/end_game.h"
#include "control/status_report.h"

namespace zelt {
namespace {

// A meta command in two parts: the word after "/" and whatever follows it, trimmed of spaces.
struct MetaWords {
  std::string name;  // lower case, without the "/"
  std::string argument;
};

// Called only on lines IsMetaCommand accepts, so after the leading spaces the first character is
// "/". Example: "  /Undo  3 " gives name "undo" and argument "3".
MetaWords Split(const Line& typed) {
  std::string_view text = typed.view();
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  text.remove_prefix(1);  // the "/"
  MetaWords words;
  // With no space, npos makes substr take the rest, and the argument stays empty.
  std::size_t end = text.find(' ');
  for (char c : text.substr(0, end)) words.name += LowerChar(c);
  if (end != std::string_view::npos) {
    std::string_view rest = text.substr(end);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
    words.argument = rest;
  }
  return words;
}

// A count of moves: none given is 1; anything but a whole number from 1 up is refused.
std::optional<int> MoveCount(const std::string& argument) {
  // from_chars takes no sign or blanks: "3" gives 3, while "3x", "+3", "0" and "-1" are refused,
  // as is a number too large for an int.
  if (argument.empty()) return 1;
  int n = 0;
  auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), n);
  if (ec != std::errc() || end != argument.data() + argument.size() || n < 1) return std::nullopt;
  return n;
}

// The command as shown after "Undone:" or "Redone:", without the spaces typed before it.
std::string Trimmed(const Line& sentence) {
  std::string_view s = sentence.view();
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return std::string(s);
}

std::string Moves(int n) { return n == 1 ? "1 move" : std::to_string(n) + " moves"; }

// After the state was put back: the room as a restore shows it. Showing it marks the room seen,
// which the move after must not find, so the state comes back once more afterwards.
void DescribeAfterwards(Game& g) {
  g.out.BlankLine();
  auto shown = std::make_unique<MoveSnapshot>();
  // Captured after the undo or redo, so that Apply at the end puts back exactly that state,
  // including the LastDescribedRoom changed just below.
  shown->Capture(g.world, g.sentence, g.line);
  g.world.LastDescribedRoom = 3000;
  DescribeRoom(g);
  shown->Apply(g.world, g.sentence, g.line);
}

void Redo(Game& g, int n) {
  // Redo returns how many moves it replayed, which can be fewer than n; 0 means nothing taken back
  // was left to replay.
  const int done = g.undo.Redo(g.world, g.sentence, g.line, n);
  if (done == 0) {
    g.out.WriteLine("There is no move to redo.");
    return;
  }
  g.screen.ClearTextWindow();
  g.out.WriteLine((done == 1 ? "Redone: " : "Redone " + Moves(done) + ", up to: ") + Trimmed(*g.undo.LastPlayed()));
  const World& w = g.world;
  // A fatal move played again ends where it ended: at the death and its question.
  if (w.PlayerDead && w.MaxLives > 0 && !w.GameEnded) {
    DeathAndResurrection(g);
    return;
  }
  DescribeAfterwards(g);
}

void Restart(Game& g) {
  g.out.Write("Start the game again from the beginning (y/n)? ");
  Line answer = ReadLine(g.out, g.options.echoUpperCase, false);
  // An empty answer, or any not starting with Y or y, keeps the game going.
  if (answer.empty() || (answer[0] != 'Y' && answer[0] != 'y')) {
    g.out.WriteLine("The game goes on.");
    return;
  }
  RestartGame(g);
}

// A line of the player program's own for a person only: on the screen, never in the transcript.
void SayToPerson(Game& g, std::string_view text) {
  g.screen.WriteDirect(text);
  g.screen.NewLine();
}

void ListHistory(Game& g) {
  const CommandHistory& h = g.history;
  if (h.size() == 0) {
    g.out.WriteLine("No command has been typed yet.");
    return;
  }
  // The pager count starts from zero so the listing pauses by its own lines; each line is counted
  // after it is written.
  g.out.LinesSincePause = 0;
  for (std::size_t i = 0; i < h.size(); ++i) {
    g.out.PageBreakIfFull();
    std::string number = std::to_string(i + 1);
    // Numbers are right-aligned in four columns: command 7 shows as "   7  " and its text; from
    // 10000 on there is no padding.
    g.out.WriteLine(std::string(number.size() < 4 ? 4 - number.size() : 0, ' ') + number + "  " + h[i].str());
    ++g.out.LinesSincePause;
  }
}

void ShowSettings(Game& g) {
  g.out.WriteLine("Settings in force:");
  // One line per setting with its origin, as ApplySettings recorded them, then any problems the
  // settings file had.
  for (const auto& [setting, origin] : g.options.settingOrigins) g.out.WriteLine("  " + setting + "  (" + origin + ")");
  for (const std::string& problem : g.options.settingsProblems) g.out.WriteLine("  " + problem);
  g.out.WriteLine("Settings file: " + (g.options.settingsFile.empty() ? "none (no home directory)" : g.options.settingsFile));
}

void Help(Game& g) {
  g.out.WriteLine("Commands to the player program (they count no move):");
  g.out.WriteLine("  /undo        take back the last move; /undo N takes back N moves");
  g.out.WriteLine("  /redo        play again a move taken back; /redo N plays N");
  g.out.WriteLine("  /restart     start the game again from the beginning");
  g.out.WriteLine("  /history     list the commands typed so far (Ctrl-P, Ctrl-N recall them)");
  g.out.WriteLine("  /settings    the settings in force and where they come from");
  g.out.WriteLine("  /scrollback  read back what scrolled off the screen");
  g.out.WriteLine("  /status      the room, the score and the moves");
  g.out.WriteLine("  /help        this list");
}

}  // namespace

bool IsMetaCommand(const Line& typed) {
  std::string_view text = typed.view();
  std::size_t first = text.find_first_not_of(' ');
  // Leading spaces are allowed, so "  /help" counts; a blank line does not.
  return first != std::string_view::npos && text[first] == '/';
}

bool UndoMoves(Game& g, int n) {
  Line last;
  // last receives the earliest move taken back, the one the state now stands before.
  const int done = g.undo.Undo(g.world, g.sentence, g.line, n, last);
  if (done == 0) {
    g.out.WriteLine("There is no move to undo.");
    return false;
  }
  g.screen.ClearTextWindow();
  // Example: three moves give "Undone 3 moves, back to before: " followed by the first of them.
  g.out.WriteLine((done == 1 ? "Undone: " : "Undone " + Moves(done) + ", back to before: ") + Trimmed(last));
  DescribeAfterwards(g);
  return true;
}

bool UndoAsAnswer(Game& g, const Line& typed) {
  const MetaWords words = Split(typed);
  std::optional<int> n = MoveCount(words.argument);
  // Both the name undo and a valid count are needed; "/undo x" or "/help" is refused and the
  // question is asked again by the caller.
  if (words.name != "undo" || !n) {
    g.out.WriteLine("Only /undo answers this question.");
    return false;
  }
  // The question has cleared the death already; the state kept for a redo is the dead player's.
  g.world.PlayerDead = true;
  if (UndoMoves(g, *n)) return true;
  // Nothing could be taken back, so the death is cleared again, as the question had left it.
  g.world.PlayerDead = false;
  return false;
}

void KeepGameStart(Game& g) { g.undo.KeepStart(g.world, g.sentence, g.line); }

void RestartGame(Game& g) {
  // The undo store puts back the kept start; the save and restore counts are zeroed and the screen
  // cleared before the room is shown as at the start.
  g.undo.Restart(g.world, g.sentence, g.line);
  g.world.SaveCount = 0;
  g.world.RestoreCount = 0;
  g.screen.ClearTextWindow();
  g.out.LinesSincePause = 0;
  g.out.BlankLine();
  g.out.BlankLine();
  DescribeRoom(g);
}

// Both ends must be interactive; a pipe on either side counts as a script.
bool PersonSession(const Game& g) { return g.screen.IsInteractive() && g.keys.IsInteractive(); }

void HintAtMetaCommands(Game& g) {
  if (PersonSession(g)) SayToPerson(g, "(Type /help for undo, history and the player's other commands.)");
}

void PointToMetaCommand(Game& g) {
  const Sentence& s = g.sentence;
  // A game that knows the word has renamed it to one of its verbs, or parsed it.
  if (!PersonSession(g) || !s.ParseFailed) return;
  if (s.VerbWord == "UNDO" || s.VerbWord == "OOPS") {
    SayToPerson(g, "(To take back a move, type /undo.)");
  } else if (s.VerbWord == "RESTART") {
    SayToPerson(g, "(To play again from the beginning, type /restart.)");
  }
}

void RunMetaCommand(Game& g, const Line& typed) {
  const MetaWords words = Split(typed);
  const std::string& name = words.name;
  // The blank line comes before every reply, whatever the command.
  g.out.BlankLine();
  if (name == "undo" || name == "redo") {
    std::optional<int> n = MoveCount(words.argument);
    if (!n) {
      g.out.WriteLine("/" + name + " takes a number of moves: /" + name + " or /" + name + " 3");
    } else if (name == "undo") {
      UndoMoves(g, *n);
    } else {
      Redo(g, *n);
    }
  } else if (!words.argument.empty()) {
    g.out.WriteLine("/" + name + " takes nothing after it.");
  } else if (name == "restart") {
    Restart(g);
  } else if (name == "history") {
    ListHistory(g);
  } else if (name == "settings") {
    ShowSettings(g);
  } else if (name == "help") {
    Help(g);
  } else if (name == "status") {
    g.screen.WriteDirect(StatusText(g));
    g.screen.NewLine();
  } else if (name == "scrollback") {
    // ShowScrollback returning false means there is no full-screen console to scroll back.
    if (!g.screen.ShowScrollback())
      g.out.WriteLine("Scrollback is available in the full-screen console only.");
  } else {
    g.out.WriteLine("There is no command /" + name + "; /help lists the commands.");
  }
}

}  // namespace zelt
