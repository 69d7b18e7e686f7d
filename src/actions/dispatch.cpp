// Placeholder until this topic lands.
#include "actions/dispatch.h"

namespace zelt {
void CheckWordsPresent(Game&) {}
void DispatchBuiltinVerb(Game&) {}
std::string_view IsAre(const World&, int) { return "is"; }
std::string_view ItThem(const World&, int) { return "it"; }
bool RoomIsLit(const World&) { return true; }
void ShowHelp(Game&) {}
}  // namespace zelt
