// Where things effectively are, the place counters, and moving things.
#pragma once

#include "world/world.h"

namespace zelt {

GameInt LocationOf(const World& w, int t);
// Stops at a closed container and at a creature holding the thing.
GameInt EffectivePlace(const World& w, int t);
bool IsAtHand(const World& w, int t);
GameInt OutermostHolder(const World& w, int t);
GameInt CarriedWeight(const World& w);
GameInt CarriedSize(const World& w);
GameInt ThingCountOf(const World& w, int p);
void AdjustThingCount(World& w, int p, int delta);
// Returns false and changes nothing when t is neither a noun nor a creature.
bool MoveThing(World& w, int t, int p);
void ReleasePositions(World& w, int n);
Word AdjectiveText(const World& w, int t);
Word NameText(const World& w, int t);

}  // namespace zelt
