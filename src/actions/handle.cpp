// Turning, pushing, pulling and playing things; the special exit and the magic word.
#include "actions/handle.h"

#include "actions/dispatch.h"
#include "actions/light.h"
#include "actions/move.h"
#include "actions/thing_words.h"
#include "parser/parser.h"
#include "world/queries.h"
#include "world/texts.h"

namespace zelt {
namespace {

// A special exit that names no room is no exit: the player must never leave the rooms.
GameInt SpecialExitOf(const World& w) {
  // Returns 0 when there is no current room record or the exit value is not a room number, so
  // callers read 0 as no exit.
  const RoomRecord* room = w.Room(w.CurrentRoom);
  return room != nullptr && w.IsRoom(room->SpecialExit) ? room->SpecialExit : 0;
}

bool HasText(const World& w, std::string_view kind, int n) {
  auto ref = FindText(w, kind, n);
  // Needs both a start line and at least one line.
  return ref && ref->First >= 1 && ref->Lines >= 1;
}

// Takes the special exit when n is this room's key noun, handled with the right verb, carried or
// lying here. A worn key does not count.
bool TookSpecialExit(Game& g, int n, bool verbAllowed) {
  // All must hold: the room's SpecialKey is n, the room has a real special exit, the verb suits
  // the noun, and n is carried or here. True means the move happened and the caller must reply no
  // further.
  const World& w = g.world;
  const RoomRecord* room = w.Room(w.CurrentRoom);
  if (room == nullptr || room->SpecialKey != n || SpecialExitOf(w) == 0 || !verbAllowed) return false;
  const GameInt place = EffectivePlace(w, n);
  if (place != kPlayer && place != w.CurrentRoom) return false;
  SpecialMove(g);
  return true;
}

// The thing a handling verb is about; ok is false when the common start refused it.
struct Handled {
  bool ok = false;
  Word word;  // lower case
  int n = 0;
};

// An ALL noun word always refuses. An ALL object word refuses only when objectCountsForAll is set,
// as for TURN, PUSH and PULL. Any refusal returns a default Handled whose ok is false.
Handled Start(Game& g, bool objectCountsForAll, Word word) {
  const Sentence& s = g.sentence;
  if (s.NounWord == "ALL" || (objectCountsForAll && s.ObjectWord == "ALL")) {
    g.out.WriteLine("Not everything at once - one at a time!");
    return {};
  }
  Handled h;
  h.n = ResolveNoun(g, word);
  h.word = Lowered(word);
  if (!IsAtHand(g.world, h.n)) {
    g.out.WriteLine(Cat({"I see no ", h.word, " here."}));
    return {};
  }
  h.ok = true;
  return h;
}

// PLAY and CHANGE_LOCATIONS fall back on the object word when the noun word names nothing.
Word NounOrObject(Game& g) {
  const Sentence& s = g.sentence;
  // When the noun word names no noun but an object word exists, the object word is the one handled
  // instead.
  if (!s.ObjectWord.empty() && ResolveNoun(g, s.NounWord) == 0) return s.ObjectWord;
  return s.NounWord;
}

void ShowActionText(Game& g, std::string_view kind, int n) {
  ShowText(g, kind, n);
  g.out.BlankLine();
}

}  // namespace

void SpecialMove(Game& g) {
  World& w = g.world;
  const GameInt destination = SpecialExitOf(w);
  if (destination == 0) return;
  // The destination's SPECIAL text is shown before the move. Followers are moved first, while
  // CurrentRoom still names the room being left.
  if (HasText(w, "SPECIAL", destination)) ShowText(g, "SPECIAL", destination);
  MoveFollowers(w, w.CurrentRoom, destination);
  w.CurrentRoom = destination;
  // Described in full on arrival, as a room never seen.
  w.Room(destination)->Visited = false;
}

void TurnThing(Game& g) {
  const Sentence& s = g.sentence;
  // An empty noun word falls back on the object word.
  Handled h = Start(g, true, s.NounWord.empty() ? s.ObjectWord : s.NounWord);
  if (!h.ok) return;
  const NounRecord* noun = g.world.Noun(h.n);
  if (noun == nullptr) {
    g.out.WriteLine(Cat({"I don't know how to turn the ", h.word}));
    return;
  }
  // The special exit is tried before any other reply, but only for a Turnable noun.
  if (TookSpecialExit(g, h.n, noun->Turnable)) return;
  // A non-turnable light source is switched: on when the preposition is ON, off otherwise. So TURN
  // LAMP with no preposition turns it off.
  if (!noun->Turnable) {
    if (!noun->LightSource) {
      g.out.WriteLine(Cat({"You can't seem to turn the ", h.word, "."}));
    } else if (SameWord(s.PrepWord, "ON")) {
      SwitchLight(g, h.word, true);
    } else {
      SwitchLight(g, h.word, false);
    }
  } else if (HasText(g.world, "TURN_DESCR", h.n)) {
    ShowActionText(g, "TURN_DESCR", h.n);
  } else {
    g.out.WriteLine(Cat({"Turning the ", h.word, " doesn't seem to accomplish anything."}));
  }
}

void PushThing(Game& g) {
  Handled h = Start(g, true, g.sentence.NounWord);
  if (!h.ok) return;
  const World& w = g.world;
  // A creature answers before the noun record is checked. Gender 1 or 2 gets person wording with
  // its pronoun; any other value gets animal wording.
  if (const CreatureRecord* c = w.Creature(h.n)) {
    const bool person = c->Gender == 1 || c->Gender == 2;
    const std::string_view him = PronounsFor(c->Gender).Object;
    if (!person) {
      g.out.WriteLine(c->Hostile ? Cat({"The ", h.word, " growls and snaps at your hand as you reach toward it."})
                                 : Cat({"The ", h.word, " makes a pleasant sound as you pat it gently on the head."}));
    } else {
      g.out.WriteLine(c->Hostile
                          ? Cat({"The ", h.word, " scowls and pushes your hand away as you reach toward ", him, "."})
                          : Cat({"The ", h.word, " smiles as your hand touches ", him, "."}));
    }
    return;
  }
  const NounRecord* noun = w.Noun(h.n);
  if (noun == nullptr) {
    g.out.WriteLine(Cat({"Nothing happens when you touch the ", h.word}));
    return;
  }
  if (TookSpecialExit(g, h.n, noun->Pushable)) return;
  if (noun->Pushable && HasText(w, "PUSH_DESCR", h.n)) {
    ShowActionText(g, "PUSH_DESCR", h.n);
  } else if (noun->Pushable) {
    g.out.WriteLine(Cat({"The ", h.word, " cleverly ignores your touch."}));
  } else {
    g.out.WriteLine(Cat({"The ", h.word, " cleverly resists your touch."}));
  }
}

void PullThing(Game& g) {
  Handled h = Start(g, true, g.sentence.NounWord);
  if (!h.ok) return;
  const World& w = g.world;
  const NounRecord* noun = w.Noun(h.n);
  if (noun == nullptr) {
    g.out.WriteLine(Cat({"Pulling the ", h.word, " doesn't seem possible."}));
    return;
  }
  if (TookSpecialExit(g, h.n, noun->Pullable)) return;
  if (noun->Pullable && HasText(w, "PULL_DESCR", h.n)) {
    ShowActionText(g, "PULL_DESCR", h.n);
  } else if (noun->Pullable) {
    g.out.WriteLine(Cat({"Pulling the ", h.word, " doesn't seem to affect ", ItThem(w, h.n), " any."}));
  } else {
    g.out.WriteLine(Cat({"Pulling on the ", h.word, " doesn't seem to work."}));
  }
}

// A playable noun without PLAY_DESCR text gets the same reply as an unplayable one.
void PlayThing(Game& g) {
  Handled h = Start(g, false, NounOrObject(g));
  if (!h.ok) return;
  const World& w = g.world;
  const NounRecord* noun = w.Noun(h.n);
  if (noun == nullptr) {
    g.out.WriteLine(Cat({"Playing with the ", h.word, " doesn't make much sense!"}));
    return;
  }
  if (TookSpecialExit(g, h.n, noun->Playable)) return;
  if (noun->Playable && HasText(w, "PLAY_DESCR", h.n)) {
    ShowActionText(g, "PLAY_DESCR", h.n);
  } else {
    g.out.WriteLine(Cat({"You play with the ", h.word, " for a while. Nothing significant happens."}));
  }
}

// Any noun at hand that is the room's SpecialKey takes the exit whatever its flags, since the verb
// always counts as allowed. The replies quote the verb as typed.
void ChangeLocations(Game& g) {
  Handled h = Start(g, false, NounOrObject(g));
  if (!h.ok) return;
  const Word& typed = g.sentence.TypedVerb;
  if (!g.world.IsNoun(h.n)) {
    g.out.WriteLine(Cat({"To \"", typed, "\" the ", h.word, " doesn't make much sense!"}));
  } else if (!TookSpecialExit(g, h.n, true)) {
    g.out.WriteLine(Cat({"You ", typed, " the ", h.word, " for a while. Nothing significant happens."}));
  }
}

void MagicWord(Game& g) {
  World& w = g.world;
  TrimUpper(g.sentence.TypedVerb);
  const RoomRecord* room = w.Room(w.CurrentRoom);
  // Only a room with no key noun (SpecialKey 0) and a real special exit answers the magic word.
  // Otherwise the typed word, after TrimUpper, is quoted back.
  if (room != nullptr && room->SpecialKey == 0 && SpecialExitOf(w) != 0) return SpecialMove(g);
  g.out.WriteLine(Cat({"\"", g.sentence.TypedVerb, "\" is a great word, but it doesn't seems to have any effect here."}));
}

}  // namespace zelt
