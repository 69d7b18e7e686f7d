// Shared fields of things, the score rule and the pronoun tables.
#include "world/world.h"

#include "world/queries.h"

namespace zelt {

// Noun and Creature return null for any other kind, so a room, the player or an unused number
// gives an empty view.
std::string_view World::ThingName(int n) const {
  if (const auto* r = Noun(n)) return r->Name;
  if (const auto* c = Creature(n)) return c->Name;
  return {};
}
std::string_view World::ThingAdjective(int n) const {
  if (const auto* r = Noun(n)) return r->Adjective;
  if (const auto* c = Creature(n)) return c->Adjective;
  return {};
}
std::string_view World::ThingShortDescription(int n) const {
  if (const auto* r = Noun(n)) return r->ShortDescription;
  if (const auto* c = Creature(n)) return c->ShortDescription;
  return {};
}

// Bonus, plus points of visited rooms, plus nouns at hand or placed in a valid treasure room, plus
// creatures at hand. The sum runs in long long so the loops cannot overflow before Wrap16 turns it
// into a GameInt.
GameInt World::CurrentScore() const {
  long long score = BonusScore;
  for (int r = kFirstRoom; r <= LastRoom(); ++r) {
    if (rooms[static_cast<std::size_t>(r)].Visited) score += rooms[static_cast<std::size_t>(r)].Points;
  }
  // A treasure room that is no room scores nothing by place.
  const bool hasTreasureRoom = IsRoom(TreasureRoom);
  for (int n = kFirstNoun; n <= LastNoun(); ++n) {
    bool scores = IsAtHand(*this, n) || (hasTreasureRoom && EffectivePlace(*this, n) == TreasureRoom);
    if (scores) score += Noun(n)->Points;
  }
  for (int c = kFirstCreature; c <= LastCreature(); ++c) {
    if (IsAtHand(*this, c)) score += Creature(c)->Points;
  }
  return Wrap16(score);
}

// A positive MaxScore from the index header wins. Otherwise the points of every room, noun and
// creature whose Name is not "none" are added, whether reachable or not.
GameInt World::PossibleScore() const {
  if (MaxScore > 0) return MaxScore;
  long long sum = 0;
  for (int r = kFirstRoom; r <= LastRoom(); ++r) {
    if (Room(r)->Name != "none") sum += Room(r)->Points;
  }
  for (int n = kFirstNoun; n <= LastNoun(); ++n) {
    if (Noun(n)->Name != "none") sum += Noun(n)->Points;
  }
  for (int c = kFirstCreature; c <= LastCreature(); ++c) {
    if (Creature(c)->Name != "none") sum += Creature(c)->Points;
  }
  return Wrap16(sum);
}

// The table is a function-local static, so the returned reference stays valid for the whole run.
// For example, gender 5 falls back to row 0 and reads "It snarls".
const Pronouns& PronounsFor(int gender) {
  static const Pronouns kTable[3] = {
      {"It", "it", "it", "snarls", "screeches"},
      {"She", "she", "her", "scowls", "screams"},
      {"He", "he", "him", "scowls", "screams"},
  };
  return kTable[gender >= 0 && gender <= 2 ? gender : 0];
}

}  // namespace zelt
