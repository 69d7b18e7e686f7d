// Inventory, the QUIT confirmation, WAIT, YELL and the printer transcript.
#include "actions/simple.h"

#include "console/line_editor.h"
#include "console/strings.h"
#include "world/texts.h"

namespace zelt {
namespace {

// Writes each noun lying directly at place, indented, with its adjective unless that is "NO_ADJ",
// all in lower case. An open noun also lists its contents one level deeper.
void ListHeld(Game& g, int place) {
  World& w = g.world;
  for (int n = kFirstNoun; n <= w.LastNoun(); ++n) {
    const NounRecord& noun = *w.Noun(n);
    if (noun.Location != place) continue;
    Word line = "  ";
    if (noun.Adjective != "NO_ADJ") {
      line += noun.Adjective;
      line += " ";
    }
    line += noun.Name;
    LowerCase(line);
    g.out.WriteLine(line);
    if (noun.IsOpen) ListContents(g, n, 2);
  }
}

}  // namespace

// Relies on CarriedCount and WornCount, not a scan. The worn heading appears only when WornCount
// is above zero.
void ShowInventory(Game& g) {
  if (g.world.CarriedCount > 0) {
    g.out.WriteLine("You are carrying the following:");
    ListHeld(g, kPlayer);
  } else {
    g.out.WriteLine("You aren't carrying anything.");
  }
  if (g.world.WornCount > 0) {
    g.out.WriteLine("You are wearing the following:");
    ListHeld(g, kWorn);
  }
}

void ConfirmQuit(Game& g) {
  g.out.Write("Are you sure you want to quit now? (y/n) ");
  Line answer = ReadLine(g.out, g.options.echoUpperCase, false);
  // ReadLine keeps typed letters upper-cased, so "y" and "yes" match too.
  if (answer == "YES" || answer == "Y") {
    g.out.WriteLine("OK - quitting game.");
  } else {
    // Any other answer replaces the sentence's verb, so it no longer holds the verb the player
    // typed.
    g.sentence.VerbWord = "qwerty";
  }
}

void WaitTurn(Game& g) { g.out.WriteLine("Time passes..."); }

void Yell(Game& g) {
  g.out.BlankLine();
  g.out.WriteLine("YYYYAAAAAAAUUUUUUGGGGGGGHHHHHHH YAI YAI YOW! AAAAUUUUGGGHHHH!!");
  g.out.BlankLine();
  g.out.WriteLine("Your voice echoes loudly through the area, and the volume of ");
  g.out.WriteLine("your shriek causes the very ground to vibrate. You feel much ");
  g.out.WriteLine("better having let out some steam, but nothing else has changed.");
  g.out.BlankLine();
}

void StartTranscript(Game& g) {
  // The echo is switched on only when the printer reports ready; otherwise it stays as it was.
  if (g.printer.Ready()) {
    g.out.PrinterEcho = true;
    g.out.WriteLine("OK.");
  } else {
    g.out.WriteLine(" *** Printer is not ready to Print ***");
  }
}

void StopTranscript(Game& g) {
  g.out.PrinterEcho = false;
  g.out.WriteLine("OK.");
}

}  // namespace zelt
