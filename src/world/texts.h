// Game texts by kind and number, and the listings of what a place holds.
#pragma once

#include <optional>
#include <string_view>

#include "game/game.h"

namespace zelt {

// The text of a kind keyword and number; none for an unknown kind or a number out of its range.
std::optional<DescriptionRef> FindText(const World& w, std::string_view kind, int n);
void ShowText(Game& g, std::string_view kind, int n);
void ListContents(Game& g, int place, int level);
void ListCreatures(Game& g, int place);

}  // namespace zelt
