// Placeholder until this topic lands.
#include "control/title.h"

namespace zelt {

void PrintCentred(Game& g, std::string_view text) { g.out.WriteLine(text); }
void ShowTitle(Game&) {}
void OfferInstructions(Game&) {}

}  // namespace zelt
