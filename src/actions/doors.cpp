// Opening, closing, locking and unlocking doors and containers.
#include "actions/doors.h"

#include "actions/dispatch.h"
#include "actions/thing_words.h"
#include "parser/parser.h"
#include "world/queries.h"

namespace zelt {
namespace {

// One use of a verb: the words it quotes and the things they name. An ALL form passes the noun it
// selected, so that nouns sharing a name are each handled once and a noun named DOOR stays a noun.
struct Use {
  Word word;  // lower case
  int n = 0;
  bool fromAll = false;
};

// The lock is a flag on the current room, not on any noun; a missing room reads as unlocked.
bool LockedDoor(const World& w) {
  const RoomRecord* room = w.Room(w.CurrentRoom);
  return room != nullptr && room->LockedDoor;
}

// The word names a door, and no noun of that name is here to take its place.
bool DoorBranch(Game& g, const Use& u) {
  // The ALL form never takes this branch, even for a noun named door. The presence test looks at
  // the sentence's NounNumber, not at u.n.
  if (u.fromAll || (u.word != "door" && u.word != "doors")) return false;
  return EffectivePlace(g.world, g.sentence.NounNumber) != g.world.CurrentRoom;
}

bool IsWith(const Word& prep) { return SameWord(prep, "WITH"); }

// Runs the verb on every noun at hand with the capability; returns whether there was one.
template <class Capable, class Action>
bool ForEachAtHand(Game& g, Capable capable, Action action) {
  bool any = false;
  for (int n = kFirstNoun; n <= g.world.LastNoun(); ++n) {
    const NounRecord& noun = *g.world.Noun(n);
    // Each selected noun is passed with its own name lower-cased, so replies quote that noun's
    // name rather than ALL.
    if (!IsAtHand(g.world, n) || !capable(noun)) continue;
    any = true;
    action(g, Use{Lowered(noun.Name), n, true});
  }
  return any;
}

// Refusals run in order: a preposition other than WITH, the thing absent, a named tool absent, not
// closable, already open. An unlocked thing simply opens. A locked one needs a tool whose number
// equals its Key, and then it unlocks and opens in one step. Example: a chest with Key 12, opened
// WITH a word resolving to noun 12, ends unlocked and open.
void OpenOne(Game& g, const Use& u) {
  World& w = g.world;
  const Sentence& s = g.sentence;
  if (DoorBranch(g, u)) {
    g.out.WriteLine(LockedDoor(w) ? "You try your best, but the door won't open!"
                                  : "Open what door? There isn't any closed door here!");
    return;
  }
  const int o = ResolveNoun(g, s.ObjectWord);
  const Word object = Lowered(s.ObjectWord);
  const Word adj = AdjectiveText(w, u.n);
  if (!s.PrepWord.empty() && !IsWith(s.PrepWord)) {
    g.out.WriteLine("I'm not sure what you mean by that.");
  } else if (!IsAtHand(w, u.n)) {
    g.out.WriteLine(Cat({"There ", IsAre(w, u.n), " no ", adj, " ", u.word, " here."}));
  } else if (!s.ObjectWord.empty() && !IsAtHand(w, o)) {
    g.out.WriteLine(Cat({"There ", IsAre(w, o), " no ", object, " here."}));
  } else if (NounRecord* noun = w.Noun(u.n); noun == nullptr || !noun->Closable) {
    g.out.WriteLine(Cat({"There doesn't seem to be any way to open the ", u.word, "."}));
  } else if (noun->IsOpen) {
    g.out.WriteLine(Cat({"The ", adj, " ", u.word, " ", IsAre(w, u.n), " already open!"}));
  } else if (!noun->Locked) {
    noun->IsOpen = true;
    g.out.WriteLine(Cat({"The ", adj, " ", u.word, " ", IsAre(w, u.n), " now open."}));
  } else if (s.PrepWord.empty()) {
    // When the thing is locked and no tool is named, the player is told to unlock it first rather
    // than refused outright.
    g.out.WriteLine(Cat({"You need to unlock ", ItThem(w, u.n), " first!"}));
  } else if (o != 0 && noun->Key == o) {
    // A noun without a key (Key 0) cannot be opened by naming no tool at all.
    noun->Locked = false;
    noun->IsOpen = true;
    g.out.WriteLine(Cat({"You have opened the ", adj, " ", u.word, " with the ", object, "."}));
  } else {
    g.out.WriteLine(Cat({"You can't open the ", u.word, " with the ", object, "!"}));
  }
}

// DoorBranch is consulted only when the thing is not at hand. Closing clears IsOpen and leaves
// Locked untouched.
void CloseOne(Game& g, const Use& u) {
  World& w = g.world;
  const Word adj = AdjectiveText(w, u.n);
  if (!IsAtHand(w, u.n)) {
    if (DoorBranch(g, u)) {
      g.out.WriteLine(LockedDoor(w) ? "The door is already closed!" : "None of the doors here seem to be closable!");
    } else {
      g.out.WriteLine(Cat({"The ", adj, " ", u.word, " ", IsAre(w, u.n), " not here!"}));
    }
  } else if (NounRecord* noun = w.Noun(u.n); noun == nullptr || !noun->Closable) {
    g.out.WriteLine(Cat({"The ", u.word, " can't be closed!"}));
  } else if (noun->IsOpen) {
    noun->IsOpen = false;
    g.out.WriteLine(Cat({"The ", adj, " ", u.word, " ", IsAre(w, u.n), " now closed."}));
  } else {
    g.out.WriteLine(Cat({"The ", u.word, " isn't open!"}));
  }
}

// The replies in which LOCK and UNLOCK differ.
struct LockWords {
  std::string_view verb;
  bool locks;
  std::string_view doorLocked, doorOpen, notLockable;
};
constexpr LockWords kUnlock{"unlock", false, "Nice try, but you can't seem to unlock the door.",
                            "All the doors here are already open!", " can't be locked or unlocked!"};
constexpr LockWords kLock{"lock", true, "The door is already locked!", "You can't lock these doors!",
                          " can't be locked!"};

// Order: door branch, a WITH tool required, thing at hand, tool carried, lockable, not already in
// the target state, closed, and then the tool must be the noun's Key. Unlike OpenOne, this never
// opens a thing.
void LockOne(Game& g, const Use& u, const LockWords& v) {
  World& w = g.world;
  Sentence& s = g.sentence;
  const int o = ResolveNoun(g, s.ObjectWord);
  const Word object = Lowered(s.ObjectWord);
  const Word adj = AdjectiveText(w, u.n);
  if (DoorBranch(g, u)) {
    g.out.WriteLine(LockedDoor(w) ? v.doorLocked : v.doorOpen);
    return;
  }
  if (!IsWith(s.PrepWord)) {
    g.out.WriteLine("What a strange request!  I really can't figure out what you mean by that.");
    g.out.WriteLine(Cat({"Perhaps, you need to specify a tool to ", v.verb, " the ", u.word, " with."}));
    // Marks the sentence as failed for whatever reads ParseFailed after this verb.
    s.ParseFailed = true;
    return;
  }
  if (!IsAtHand(w, u.n)) {
    g.out.WriteLine(Cat({"The ", adj, " ", u.word, " ", IsAre(w, u.n), " not here."}));
    return;
  }
  // The tool must be carried; one merely lying in the room is refused.
  if (EffectivePlace(w, o) != kPlayer) {
    g.out.WriteLine(Cat({"You aren't carrying the ", object, "!"}));
    return;
  }
  NounRecord* noun = w.Noun(u.n);
  if (noun == nullptr || !noun->Lockable) {
    g.out.WriteLine(Cat({"The ", u.word, v.notLockable}));
  } else if (noun->Locked == v.locks) {
    g.out.WriteLine(v.locks ? Cat({"The ", u.word, " ", IsAre(w, u.n), " already locked!"})
                            : Cat({"The ", u.word, " isn't locked!"}));
  } else if (noun->IsOpen) {
    g.out.WriteLine(v.locks ? Cat({"The ", adj, " ", u.word, " has to be closed before you can lock ", ItThem(w, u.n), "!"})
                            : Cat({"The ", u.word, " ", IsAre(w, u.n), " open. Why unlock ", ItThem(w, u.n), "?"}));
  } else if (noun->Key == o) {
    noun->Locked = v.locks;
    g.out.WriteLine(v.locks ? Cat({"You have now locked the ", adj, " ", u.word, " securely with the ", object, "."})
                            : Cat({"You have now unlocked the ", adj, " ", u.word, ", using the ", object, "."}));
  } else {
    g.out.WriteLine(Cat({"You can't seem to ", v.verb, " the ", u.word, " with the ", object, "."}));
  }
}

// The single form: the noun word as typed and what it names.
Use Single(Game& g) {
  const GameInt n = ResolveNoun(g, g.sentence.NounWord);
  return Use{Lowered(g.sentence.NounWord), n, false};
}

bool IsAll(const Game& g) { return g.sentence.NounWord == "ALL"; }

}  // namespace

// With ALL, every closable noun at hand gets its own reply, including ones already open or locked.
// The "nothing here" reply appears only when none is closable.
void OpenThing(Game& g) {
  if (!IsAll(g)) return OpenOne(g, Single(g));
  if (!ForEachAtHand(g, [](const NounRecord& n) { return n.Closable; }, OpenOne)) {
    g.out.WriteLine("There's nothing here to open!");
  }
}

void CloseThing(Game& g) {
  if (!IsAll(g)) return CloseOne(g, Single(g));
  if (!ForEachAtHand(g, [](const NounRecord& n) { return n.Closable; }, CloseOne)) {
    g.out.WriteLine("There's nothing here to close!");
  }
}

// The ALL form selects Lockable nouns, and LockOne then refuses each one unless a WITH tool is
// named.
void UnlockThing(Game& g) {
  auto unlock = [](Game& game, const Use& u) { LockOne(game, u, kUnlock); };
  if (!IsAll(g)) return unlock(g, Single(g));
  if (!ForEachAtHand(g, [](const NounRecord& n) { return n.Lockable; }, unlock)) {
    g.out.WriteLine("There's nothing here to unlock!");
  }
}

void LockThing(Game& g) {
  auto lock = [](Game& game, const Use& u) { LockOne(game, u, kLock); };
  if (!IsAll(g)) return lock(g, Single(g));
  if (!ForEachAtHand(g, [](const NounRecord& n) { return n.Lockable; }, lock)) {
    g.out.WriteLine("There's nothing here to lock!");
  }
}

}  // namespace zelt
