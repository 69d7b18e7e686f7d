// Taking, wearing, dropping and removing things, with the carrying limits.
#include "actions/take.h"

#include "actions/dispatch.h"
#include "actions/thing_words.h"
#include "parser/parser.h"
#include "world/queries.h"

namespace zelt {
namespace {

// One limit of 100 serves weight and size alike, both for a single thing and for the whole load.
constexpr int kMaxLoad = 100;

void NotHere(Game& g, const Word& word, int n) {
  g.out.BlankLine();
  g.out.WriteLine(Cat({"Sorry, but there ", IsAre(g.world, n), " no ", word, " here to ", g.sentence.TypedVerb, "."}));
}

// The four limits that taking and wearing share; prints the refusal and returns false when one is exceeded.
bool WithinLimits(Game& g, const Word& word, int n, std::string_view action) {
  // The first limit exceeded is the only one reported. Example: a load weighing 95 plus a thing of
  // 10 wraps to 105 and is refused, while a total of exactly 100 is allowed.
  const World& w = g.world;
  const NounRecord& noun = *w.Noun(n);
  if (noun.Weight > kMaxLoad) {
    g.out.WriteLine(Cat({"Too heavy! You aren't strong enough to ", action, " the ", word, "."}));
  } else if (noun.Size > kMaxLoad) {
    g.out.WriteLine(Cat({"The ", word, " ", IsAre(w, n), " far too bulky to ", action, "."}));
  } else if (Wrap16(CarriedWeight(w) + noun.Weight) > kMaxLoad) {
    g.out.WriteLine("You aren't strong enough to carry your current load ");
    g.out.WriteLine(Cat({"plus the ", word, "."}));
  } else if (Wrap16(CarriedSize(w) + noun.Size) > kMaxLoad) {
    g.out.WriteLine(Cat({"Your load would be too bulky to manage if you took the ", word, "."}));
  } else {
    return true;
  }
  return false;
}

// Checks run in this order: creature, already worn, at hand, wearable, movable, limits. Wearing
// uses the same limits as taking, with "wear" in the replies.
void WearOne(Game& g, std::string_view typed, int n) {
  World& w = g.world;
  const Word word = Lowered(typed);
  const Word adj = AdjectiveText(w, n);
  if (w.IsCreature(n)) return RefuseToBeTaken(g, word, n);
  if (LocationOf(w, n) == kWorn) {
    g.out.WriteLine(Cat({"You are already wearing the ", adj, " ", word, "!"}));
    return;
  }
  NounRecord* noun = w.Noun(n);
  if (noun == nullptr || !IsAtHand(w, n)) {
    NotHere(g, word, n);
    // The extra blank line follows NotHere's own leading one, so the refusal is framed by blank
    // lines.
    g.out.BlankLine();
    return;
  }
  if (!noun->Wearable) {
    g.out.WriteLine(Cat({"Sorry, but the ", adj, " ", word, " can't be worn."}));
  } else if (!noun->Movable) {
    g.out.WriteLine(Cat({"Sorry, but it is impossible to ", g.sentence.TypedVerb, " the ", word, "."}));
  } else if (WithinLimits(g, word, n, "wear")) {
    MoveThing(w, n, kWorn);
    g.out.WriteLine(Cat({"You are now wearing the ", adj, " ", word, "."}));
  }
}

// Accepts things either carried or worn, which lets DROP, REMOVE and their ALL forms share it. The
// thing always goes to the current room.
void DropOne(Game& g, std::string_view typed, int n) {
  World& w = g.world;
  const Word word = Lowered(typed);
  const Word adj = AdjectiveText(w, n);
  NounRecord* noun = w.Noun(n);
  if (noun == nullptr || (noun->Location != kPlayer && noun->Location != kWorn)) {
    g.out.WriteLine(Cat({"You don't seem to have the ", adj, " ", word, "."}));
    return;
  }
  // Dropping leaves position phrases as they are, unlike MoveThing.
  AdjustThingCount(w, noun->Location, -1);
  noun->Location = w.CurrentRoom;
  AdjustThingCount(w, noun->Location, +1);
  g.out.WriteLine(Cat({"You ", g.sentence.TypedVerb, " the ", adj, " ", word, "."}));
}

// Runs the single action on every noun selected, after pointing the sentence at it; returns whether any was.
template <class Selects, class Action>
bool ForEachSelected(Game& g, Selects selects, Action action) {
  bool any = false;
  for (int n = kFirstNoun; n <= g.world.LastNoun(); ++n) {
    const NounRecord& noun = *g.world.Noun(n);
    if (!selects(noun)) continue;
    any = true;
    // The sentence is pointed at each selected noun before its action runs. Afterwards it is left
    // holding the last selected noun.
    g.sentence.NounNumber = static_cast<GameInt>(n);
    g.sentence.MatchAdjective = noun.Adjective;
    g.sentence.NounWord = noun.Name;
    // The noun's own Name stands in for the typed word, so the replies name each thing.
    action(g, noun.Name.view(), n);
  }
  return any;
}

}  // namespace

// Prints nothing when creature has no record. Pronouns come from the creature's gender, and the
// hostile and friendly refusals differ in wording.
void RefuseToBeTaken(Game& g, std::string_view word, int creature) {
  const CreatureRecord* c = g.world.Creature(creature);
  if (c == nullptr) return;
  const Pronouns& p = PronounsFor(c->Gender);
  if (c->Hostile) {
    g.out.WriteLine(Cat({"As you reach out to take the ", word, ", ", p.Subject, " ", p.Growl}));
    g.out.WriteLine(Cat({"at you. ", p.SubjectCap, " doesn't seem to want to cooperate."}));
  } else {
    g.out.WriteLine(Cat({"As you reach for ", p.Object, ", the ", word, " seems happy to be touched"}));
    g.out.WriteLine(Cat({"but as soon as ", p.Subject, " realizes that you want to take "}));
    g.out.WriteLine(Cat({p.Object, ", ", p.Subject, " slips from your grasp."}));
  }
}

void TakeThing(Game& g, std::string_view typed, int n) {
  World& w = g.world;
  const Word word = Lowered(typed);
  const Word adj = AdjectiveText(w, n);
  // The word "door" is answered before any noun check. Its reply depends on whether the room has a
  // locked door.
  if (word == "door") {
    const RoomRecord* room = w.Room(w.CurrentRoom);
    g.out.WriteLine(room != nullptr && room->LockedDoor ? "The door won't budge." : "The doorway won't budge.");
    return;
  }
  if (w.IsCreature(n)) return RefuseToBeTaken(g, word, n);
  if (LocationOf(w, n) == kPlayer) {
    g.out.WriteLine(Cat({"You already have the ", adj, " ", word, "!"}));
    return;
  }
  NounRecord* noun = w.Noun(n);
  if (noun == nullptr || !IsAtHand(w, n)) return NotHere(g, word, n);
  if (!noun->Movable) {
    g.out.WriteLine(Cat({"Sorry, but it is impossible to ", g.sentence.TypedVerb, " the ", word, "."}));
    return;
  }
  if (!WithinLimits(g, word, n, "carry")) return;
  MoveThing(w, n, kPlayer);
  g.out.WriteLine(Cat({"You are now carrying the ", adj, " ", word, "."}));
  // Winning is marked on the current room only after the thing is carried.
  if (noun->WinOnTake) {
    if (RoomRecord* room = w.Room(w.CurrentRoom)) room->WinsGame = true;
  }
}

void GetThing(Game& g) { TakeThing(g, g.sentence.NounWord, ResolveNoun(g, g.sentence.NounWord)); }
void WearThing(Game& g) { WearOne(g, g.sentence.NounWord, ResolveNoun(g, g.sentence.NounWord)); }
void DropThing(Game& g) { DropOne(g, g.sentence.NounWord, ResolveNoun(g, g.sentence.NounWord)); }

// Selects only movable things lying directly in the current room, not things inside holders. Each
// still passes TakeThing's checks, so the load limits may refuse some of them.
void GetAll(Game& g) {
  const GameInt here = g.world.CurrentRoom;
  auto selects = [here](const NounRecord& n) { return n.Location == here && n.Movable; };
  if (!ForEachSelected(g, selects, TakeThing)) g.out.WriteLine("There is nothing here that can be taken!");
}

void WearAll(Game& g) {
  const GameInt here = g.world.CurrentRoom;
  // Only wearable things lying in the room are selected; wearable things already carried are left
  // alone.
  auto selects = [here](const NounRecord& n) { return n.Location == here && n.Wearable; };
  if (!ForEachSelected(g, selects, WearOne)) g.out.WriteLine("There is nothing here that can be worn!");
}

void DropAll(Game& g) {
  // Only carried things are selected here, and only worn ones in RemoveAll. Both drop into the
  // current room.
  auto selects = [](const NounRecord& n) { return n.Location == kPlayer; };
  if (!ForEachSelected(g, selects, DropOne)) g.out.WriteLine("You weren't carrying anything!");
}

void RemoveAll(Game& g) {
  auto selects = [](const NounRecord& n) { return n.Location == kWorn; };
  if (!ForEachSelected(g, selects, DropOne)) g.out.WriteLine("You weren't wearing anything!");
}

}  // namespace zelt
