// World queries and updates over locations and place counters.
#include "world/queries.h"

#include "console/strings.h"

namespace zelt {
namespace {
// More steps than there are things: only a cycle of containers gets this far.
constexpr int kMaxChain = (kMaxNoun - kFirstNoun + 1) + (kMaxCreature - kFirstCreature + 1) + 2;
}  // namespace

// Nouns are tried before creatures; any other number has location 0.
GameInt LocationOf(const World& w, int t) {
  if (const auto* n = w.Noun(t)) return n->Location;
  if (const auto* c = w.Creature(t)) return c->Location;
  return 0;
}

// Follows open containers outward and stops at the worn place, at any number up to RoomCount, at a
// closed container or at a holder that is no noun. A coin in an open box in room 5 gives 5; with
// the box closed it gives the box.
GameInt EffectivePlace(const World& w, int t) {
  if (!w.IsThing(t)) return 0;
  GameInt q = LocationOf(w, t);
  // kMaxChain bounds the walk, so a cycle of containers ends at whatever place was reached.
  for (int steps = 0; steps < kMaxChain; ++steps) {
    if (q == kWorn || q <= w.RoomCount) return q;
    const NounRecord* holder = w.Noun(q);
    if (holder == nullptr || !holder->IsOpen) return q;
    q = holder->Location;
  }
  return q;
}

bool IsAtHand(const World& w, int t) {
  GameInt p = EffectivePlace(w, t);
  return p == kPlayer || p == kWorn || p == w.CurrentRoom;
}

// Unlike EffectivePlace this carries on through closed containers and creatures, applying
// EffectivePlace to each holder until it reaches a number below kFirstNoun or the worn place.
GameInt OutermostHolder(const World& w, int t) {
  GameInt p = static_cast<GameInt>(t);
  for (int steps = 0; steps < kMaxChain; ++steps) {
    if (p < kFirstNoun || p == kWorn) return p;
    if (!w.IsThing(p)) return 0;  // a holder that names nothing is nowhere
    p = EffectivePlace(w, p);
  }
  return p;
}

namespace {
GameInt CarriedSum(const World& w, GameInt NounRecord::*field) {
  long long sum = 0;
  for (int n = kFirstNoun; n <= w.LastNoun(); ++n) {
    // Counts everything the player holds at any depth, closed containers included; the sum is kept
    // wide and wrapped to 16 bits once.
    if (OutermostHolder(w, n) == kPlayer) sum += w.Noun(n)->*field;
  }
  return Wrap16(sum);
}
}  // namespace

GameInt CarriedWeight(const World& w) { return CarriedSum(w, &NounRecord::Weight); }
GameInt CarriedSize(const World& w) { return CarriedSum(w, &NounRecord::Size); }

// The worn and player places are tested before the room, noun and creature lookups.
GameInt ThingCountOf(const World& w, int p) {
  if (p == kWorn) return w.WornCount;
  if (p == kPlayer) return w.CarriedCount;
  if (const auto* r = w.Room(p)) return r->ThingCount;
  if (const auto* n = w.Noun(p)) return n->ThingCount;
  if (const auto* c = w.Creature(p)) return c->ThingCount;
  return 0;
}

void AdjustThingCount(World& w, int p, int delta) {
  GameInt* counter = nullptr;
  if (p == kWorn) counter = &w.WornCount;
  else if (p == kPlayer) counter = &w.CarriedCount;
  else if (auto* r = w.Room(p)) counter = &r->ThingCount;
  else if (auto* n = w.Noun(p)) counter = &n->ThingCount;
  else if (auto* c = w.Creature(p)) counter = &c->ThingCount;
  // A place that is none of these has no counter and is left alone.
  if (counter != nullptr) *counter = Wrap16(*counter + delta);
}

bool MoveThing(World& w, int t, int p) {
  // Creatures move without touching any counter or position.
  if (auto* c = w.Creature(t)) {
    c->Location = static_cast<GameInt>(p);
    return true;
  }
  NounRecord* n = w.Noun(t);
  if (n == nullptr) return false;
  AdjustThingCount(w, n->Location, -1);
  n->Location = static_cast<GameInt>(p);
  ReleasePositions(w, t);
  // Moving to place 0 adds to no counter.
  if (p != 0) AdjustThingCount(w, p, +1);
  return true;
}

void ReleasePositions(World& w, int t) {
  NounRecord* n = w.Noun(t);
  if (n == nullptr) return;
  n->Position = "none";
  // Other nouns are scanned only when this one is marked as having things positioned at it; each
  // of those loses its position too.
  if (!n->HasPositioned) return;
  for (int other = kFirstNoun; other <= w.LastNoun(); ++other) {
    NounRecord* o = w.Noun(other);
    if (o->PositionedAt == t) {
      o->PositionedAt = 0;
      o->Position = "none";
    }
  }
  n->HasPositioned = false;
}

Word AdjectiveText(const World& w, int t) {
  if (!w.IsThing(t)) return {};
  Word a = w.ThingAdjective(t);
  LowerCase(a);
  // A single space is how a record says there is no adjective.
  if (a == " ") return {};
  return a;
}

Word NameText(const World& w, int t) {
  Word name;
  if (t >= kFirstNoun) {
    name = w.ThingName(t);
  } else if (const auto* r = w.Room(t)) {
    name = r->Name.view();
  }
  LowerCase(name);
  return name;
}

}  // namespace zelt
