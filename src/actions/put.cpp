// Putting things into containers and next to, under, on or behind other things.
#include "actions/put.h"

#include <array>

#include "actions/dispatch.h"
#include "actions/thing_words.h"
#include "parser/parser.h"
#include "world/queries.h"

namespace zelt {
namespace {

constexpr std::array<std::string_view, 3> kInto = {"into", "inside", "in"};
constexpr std::array<std::string_view, 7> kBeside = {"under", "by", "on", "beside", "behind", "near", "with"};

// True when the word equals any entry of the list.
template <std::size_t N>
bool OneOf(const Word& w, const std::array<std::string_view, N>& list) {
  for (std::string_view s : list) {
    if (w == s) return true;
  }
  return false;
}

// Whether place lies inside thing, following holders whether open or not. Putting thing there
// would make it hold itself and drop out of the world.
bool IsInside(const World& w, int place, int thing) {
  // Climbs from place through each holder's Location. It stops with false at the first number that
  // is not a noun, such as a room or the player. The step limit is one more than the number of
  // nouns.
  for (int steps = 0; steps <= kMaxNoun - kFirstNoun + 1; ++steps) {
    if (place == thing) return true;
    const NounRecord* holder = w.Noun(place);
    if (holder == nullptr) return false;
    place = holder->Location;
  }
  return true;  // a chain this long is already a cycle
}

// Moves without touching position phrases: PUT keeps them.
void Relocate(World& w, int n, int place) {
  // The thing counts of both the old place and the new one are kept in step.
  NounRecord& noun = *w.Noun(n);
  AdjustThingCount(w, noun.Location, -1);
  noun.Location = static_cast<GameInt>(place);
  AdjustThingCount(w, place, +1);
}

// Holds one PUT sentence: the resolved thing n, the lowered thing word and preposition, and the
// object word, which PutInto or PutBeside fill in.
struct Put {
  Game& g;
  int n;
  Word word, prep, object;
};

void Itself(const Put& p) {
  p.g.out.WriteLine(
      Cat({"Sorry, but it is impossible to ", p.g.sentence.TypedVerb, " the ", p.word, " ", p.prep, " itself!"}));
}

// Returns true after printing a refusal when either the object or the thing is a creature; it
// prints nothing otherwise.
bool WontLet(const Put& p, int o) {
  const World& w = p.g.world;
  if (w.IsCreature(o)) {
    p.g.out.WriteLine(Cat({"Sorry, but the ", p.object, " won't let you."}));
  } else if (w.IsCreature(p.n)) {
    p.g.out.WriteLine(Cat({"Sorry, but the ", p.word, " won't let you."}));
  } else {
    return false;
  }
  return true;
}

// Checks run in this order: same thing, at hand, creature, open, size and nesting. Only the first
// failure is reported.
void PutInto(Put& p) {
  Game& g = p.g;
  World& w = g.world;
  const int o = ResolveNoun(g, g.sentence.ObjectWord);
  p.object = Lowered(g.sentence.ObjectWord);
  if (o == p.n) return Itself(p);
  const NounRecord* box = w.Noun(o);
  // A creature passes here with box null. WontLet then refuses it before box is dereferenced.
  if (!IsAtHand(w, o) || (box == nullptr && !w.IsCreature(o))) {
    g.out.WriteLine(Cat({"Sorry, but there ", IsAre(w, o), " no ", p.object, " here."}));
    return;
  }
  if (WontLet(p, o)) return;
  if (!box->IsOpen) {
    // A shut box that cannot be closed is treated as never able to hold anything. A closable one
    // is only reported as shut.
    if (!box->Closable) {
      g.out.WriteLine(Cat({"It is impossible to ", g.sentence.VerbWord, " the ", p.word, " ", p.prep, " the ", p.object}));
    } else {
      g.out.WriteLine(Cat({"The ", p.object, " isn't open!"}));
    }
    return;
  }
  // The thing must be strictly smaller: size 10 into a box of size 10 is refused. IsInside stops a
  // box going into something it already holds.
  if (w.Noun(p.n)->Size >= box->Size || IsInside(w, o, p.n)) {
    g.out.WriteLine(Cat({"The ", p.word, " won't fit ", p.prep, " the ", p.object, "!"}));
    return;
  }
  Relocate(w, p.n, o);
  g.out.WriteLine(Cat({"You have put the ", p.word, " ", p.prep, " the ", p.object, "."}));
}

// The thing goes to wherever the anchor o lies, a room or a holder, and records a phrase saying
// where it is relative to o.
void PutBeside(Put& p) {
  Game& g = p.g;
  World& w = g.world;
  const int o = ResolveNoun(g, g.sentence.ObjectWord);
  p.object = Lowered(g.sentence.ObjectWord);
  const GameInt place = EffectivePlace(w, o);
  if (o == p.n) return Itself(p);
  // An anchor that is carried or worn is refused before the at-hand check.
  if (place == kPlayer) {
    g.out.WriteLine(Cat({"You are carrying the ", p.object, "."}));
    return;
  }
  if (place == kWorn) {
    g.out.WriteLine(Cat({"You are wearing the ", p.object, "."}));
    return;
  }
  if (!IsAtHand(w, o) || !w.IsThing(o)) {
    g.out.WriteLine(Cat({"There ", IsAre(w, o), " no ", p.object, " here!"}));
    return;
  }
  if (WontLet(p, o)) return;

  NounRecord& noun = *w.Noun(p.n);
  NounRecord& anchor = *w.Noun(o);
  // target is the anchor's own location, so the thing becomes a sibling of the anchor.
  const GameInt target = anchor.Location;
  const NounRecord* holder = w.Noun(target);
  const Word holderName = NameText(w, target);
  auto wontFit = [&] {
    g.out.WriteLine(Cat({"The ", p.word, " won't fit in the ", holderName, " ", p.prep, " the ", p.object, "."}));
  };
  // Only a thing worn or already in a container is measured; one lying next to a thing in the room
  // needs no room, as the room has no size.
  const bool measured = noun.Location > w.RoomCount && holder != nullptr;
  // Sizes are summed and wrapped like a 16-bit value. For example, thing 3 and anchor 4 fit in a
  // holder of size 8 (7 < 8), but not in one of size 7.
  if (measured && Wrap16(noun.Size + anchor.Size) >= holder->Size) return wontFit();
  // Stops the thing from going beside something that lies inside the thing itself.
  if (IsInside(w, target, p.n)) return wontFit();

  Relocate(w, p.n, target);
  if (measured) {
    g.out.WriteLine(
        Cat({"The ", p.word, " ", IsAre(w, p.n), " now in the ", holderName, " ", p.prep, " the ", p.object, "."}));
  } else {
    g.out.WriteLine(Cat({"The ", p.word, " ", IsAre(w, p.n), " now ", p.prep, " the ", p.object, "."}));
  }
  // Set after the move, since Relocate leaves position phrases alone. For example, "under the
  // table". The anchor is flagged as having something placed by it.
  noun.Position = Cat({p.prep, " the ", p.object});
  anchor.HasPositioned = true;
  noun.PositionedAt = static_cast<GameInt>(o);
}

}  // namespace

// Refuses ALL on either side, then requires the thing to be at hand, a thing and movable. After
// that it dispatches on the preposition.
void PutThing(Game& g) {
  Sentence& s = g.sentence;
  World& w = g.world;
  if (s.ObjectWord == "ALL" || s.NounWord == "ALL") {
    g.out.WriteLine("Not everything at once - one at a time!");
    return;
  }
  Put p{g, ResolveNoun(g, s.NounWord), Lowered(s.NounWord), Lowered(s.PrepWord), {}};
  // Lower-cases the sentence's VerbWord in place, so PutInto's "impossible" reply shows it in
  // lower case.
  LowerCase(s.VerbWord);
  if (!IsAtHand(w, p.n) || !w.IsThing(p.n)) {
    g.out.WriteLine(Cat({"Sorry, but there ", IsAre(w, p.n), " no ", p.word, " here."}));
    return;
  }
  if (const NounRecord* noun = w.Noun(p.n); noun != nullptr && !noun->Movable) {
    g.out.WriteLine(Cat({"Sorry, but it is impossible to move the ", p.word, "."}));
    return;
  }
  if (OneOf(p.prep, kInto)) return PutInto(p);
  if (OneOf(p.prep, kBeside)) return PutBeside(p);
  // A preposition in neither list marks the sentence as failed to parse.
  s.ParseFailed = true;
  g.out.WriteLine("Sorry, I don't understand what you mean.");
  g.out.WriteLine(Cat({"You need to \"", s.TypedVerb, "\" the \"", p.word, "\" some place."}));
}

}  // namespace zelt
