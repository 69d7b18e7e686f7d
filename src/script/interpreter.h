// The interpreter's working state for one pass, shared by the scan, the conditions and the actions.
#pragma once

#include "game/game.h"

namespace zelt {

struct ScriptRun {
  Game& g;
  // The words the pass was called with; a redirection rewrites them.
  Word& verb;
  Word& noun;
  Word& object;
  bool tracing = false;
  int count = 0;    // commands that exist (never more than 400)
  int command = 0;  // the command being run: the scan position
  int last = -1;
  // Set by the ending actions and the redirection: the command stops whatever NOT or OR say.
  bool endCommand = false;
  bool endScan = false;
  // A redirection to a verb without commands leaves the pass at once.
  bool leave = false;
  int redirections = 0;
};

// Conditions 0..89.
bool TestCondition(ScriptRun& run, int code, GameInt p1, GameInt p2);
// Actions 92..171; anything else is reported as an illegal token.
void PerformAction(ScriptRun& run, GameInt word, int code, GameInt p1, GameInt p2);
// Action 127: moves the scan onto the target record and rewrites the sentence.
void Redirect(ScriptRun& run);

}  // namespace zelt
