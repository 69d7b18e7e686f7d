// Attacking and shooting creatures.
#pragma once

#include "game/game.h"
#include "world/text.h"

namespace zelt {

// ATTACK with the sentence's noun, preposition and object.
void AttackCreature(Game& g);
// FIRE with the sentence's noun, preposition and object.
void FireGun(Game& g);
// Shooting the creature named by noun with the gun named by object (the words as the player gave them).
void FireWeapon(Game& g, Word noun, Word prep, Word object);

}  // namespace zelt
