// The presence check, the dispatch of built-in verbs, and the helpers most verbs share.
#pragma once

#include "game/game.h"

namespace zelt {

// Refuses a sentence naming a thing that is not here; clears BuiltinPending when it does.
void CheckWordsPresent(Game& g);
void DispatchBuiltinVerb(Game& g);
std::string_view IsAre(const World& w, int n);
std::string_view ItThem(const World& w, int n);
bool RoomIsLit(const World& w);
void ShowHelp(Game& g);

}  // namespace zelt
