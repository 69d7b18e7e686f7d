// The presence check and the fixed, ordered dispatch of the built-in verbs.
#include "actions/dispatch.h"

#include "actions/doors.h"
#include "actions/eat.h"
#include "actions/handle.h"
#include "actions/light.h"
#include "actions/look.h"
#include "actions/move.h"
#include "actions/put.h"
#include "actions/simple.h"
#include "actions/take.h"
#include "console/strings.h"
#include "control/end_game.h"
#include "creatures/combat.h"
#include "creatures/talk.h"
#include "creatures/throw.h"
#include "parser/parser.h"
#include "saves/save.h"
#include "world/queries.h"
#include "world/texts.h"

namespace zelt {

// A noun number with no record reads as singular and gives "is"; ItThem likewise gives "it".
std::string_view IsAre(const World& w, int n) {
  const NounRecord* noun = w.Noun(n);
  return noun != nullptr && noun->Plural ? "are" : "is";
}

std::string_view ItThem(const World& w, int n) {
  const NounRecord* noun = w.Noun(n);
  return noun != nullptr && noun->Plural ? "them" : "it";
}

// LightNeeded below 1 needs no light, and a missing room also counts as lit. A value of 1 needs
// any switched-on light source here or carried. Above 1 it names the one noun that must be here or
// carried, and that noun's on state is not looked at. Example: LightNeeded 7 is lit exactly when
// noun 7 exists and sits in this room or with the player.
bool RoomIsLit(const World& w) {
  const RoomRecord* room = w.Room(w.CurrentRoom);
  if (room == nullptr || room->LightNeeded < 1) return true;
  auto here = [&](int n) {
    GameInt p = EffectivePlace(w, n);
    return p == w.CurrentRoom || p == kPlayer;
  };
  if (room->LightNeeded > 1) return w.IsNoun(room->LightNeeded) && here(room->LightNeeded);
  for (int n = kFirstNoun; n <= w.LastNoun(); ++n) {
    const NounRecord& noun = *w.Noun(n);
    if (noun.LightSource && noun.IsOn && here(n)) return true;
  }
  return false;
}

void ShowHelp(Game& g) {
  auto ref = FindText(g.world, "HELP", g.world.CurrentRoom);
  if (ref && ref->First > 0) {
    ShowText(g, "HELP", g.world.CurrentRoom);
  } else {
    g.out.WriteLine("Sorry, you're on your own here.");
  }
}

namespace {

// Passes when the word names nothing, names a door, or names a thing at hand.
bool WordPresent(Game& g, const Word& word) {
  // A word naming nothing (n is 0) passes, and so does any DOOR or DOORS word, leaving the reply
  // to the verb. Only a known noun not at hand is refused here.
  GameInt n = ResolveNoun(g, word);
  const Word lower = Lowered(word);
  if (lower != "door" && lower != "doors" && n != 0 && !IsAtHand(g.world, n)) {
    g.out.WriteLine("What " + lower.str() + "?  There " + std::string(IsAre(g.world, n)) + " no " + lower.str() +
                    " here.");
    return false;
  }
  return true;
}

}  // namespace

// BuiltinPending is cleared before each check so that a refusal leaves it false. It ends true only
// when both the noun word and the object word pass.
void CheckWordsPresent(Game& g) {
  g.line.BuiltinPending = false;
  if (!WordPresent(g, g.sentence.NounWord)) return;
  g.line.BuiltinPending = false;
  if (!WordPresent(g, g.sentence.ObjectWord)) return;
  g.line.BuiltinPending = true;
}

namespace {

void ExamineOrRefuse(Game& g) {
  if (RoomIsLit(g.world)) {
    ExamineThing(g);
  } else if (g.world.Room(g.world.CurrentRoom)->LightNeeded == 1) {
    g.out.WriteLine("It is pitch black.  You can examine nothing, not even your hands.");
  } else {
    g.out.WriteLine("For some reason, you can't see or examine anything here.");
  }
}

using Handler = void (*)(Game&);
struct Row {
  std::string_view verb;
  Handler handler;
};

// Verbs that need a noun, in the order they are tried.
constexpr Row kNounVerbs[] = {
    {"PUT", PutThing},           {"THROW", ThrowThing},         {"TELL", TellCreature},
    {"ASK", AskCreature},        {"OPEN", OpenThing},           {"CLOSE", CloseThing},
    {"LOCK", LockThing},         {"UNLOCK", UnlockThing},       {"DRINK", DrinkThing},
    {"EAT", EatThing},           {"READ", ReadThing},           {"EXAMINE", ExamineOrRefuse},
    {"TURN", TurnThing},         {"PUSH", PushThing},           {"PULL", PullThing},
    {"PLAY", PlayThing},         {"CHANGE_LOCATIONS", ChangeLocations}, {"LIGHT", LightThing},
    {"EXTINGUISH", ExtinguishThing},
};

// Verbs that need no noun, in the order they are tried (after the direction verbs).
constexpr Row kPlainVerbs[] = {
    {"INVENTORY", ShowInventory}, {"HELP", ShowHelp},     {"WAIT", WaitTurn},     {"SCRIPT", StartTranscript},
    {"UNSCRIPT", StopTranscript}, {"YELL", Yell},
};

}  // namespace

// Checks run in a fixed order and the first match ends the call: a missing door object,
// directions, LOOK, SCORE, the plain verbs, exit listing, modes and the special verbs. Then come
// the noun check, the ALL-aware verbs and the noun verbs. An empty verb falls through every test
// and prints nothing.
void DispatchBuiltinVerb(Game& g) {
  const Sentence& s = g.sentence;
  World& w = g.world;
  const Word& verb = s.VerbWord;
  const Word& noun = s.NounWord;

  // An object word DOOR or DOORS that names nothing at hand refuses the whole sentence before the
  // verb is looked at.
  if ((s.ObjectWord == "DOOR" || s.ObjectWord == "DOORS") && !IsAtHand(w, ResolveNoun(g, s.ObjectWord))) {
    // These two lines bypass the transcript.
    g.screen.WriteDirect("To " + Lowered(verb).str() + " the " + Lowered(noun).str() + " " +
                         Lowered(s.PrepWord).str() + " the " + Lowered(s.ObjectWord).str() +
                         " suddenly seems rather useless,");
    g.screen.NewLine();
    g.screen.WriteDirect("so you decide not to after all.");
    g.screen.NewLine();
    return;
  }

  if (IsDirectionVerb(verb)) return MoveInDirection(g, verb);
  if (verb == "LOOK") {
    // LOOK prints nothing itself. Clearing Visited makes the room read as never seen, so it is
    // described in full.
    w.Room(w.CurrentRoom)->Visited = false;
    return;
  }
  if (verb == "SCORE" || (verb == "SHOW" && noun == "SCORE")) return FinalSummary(g);
  for (const Row& row : kPlainVerbs) {
    if (verb == row.verb) return row.handler(g);
  }
  if (verb == "LIST_EXITS" || (noun == "EXITS" && (verb == "SHOW" || verb == "LIST"))) {
    return ListExits(g, w.CurrentRoom);
  }
  if (verb == "VERBOSE") {
    w.VerboseMode = true;
    return;
  }
  if (verb == "BRIEF") {
    w.VerboseMode = false;
    return;
  }
  if (verb == "QUIT") return ConfirmQuit(g);
  if (verb == "ATTACK") return AttackCreature(g);
  if (verb == "FIRE") return FireGun(g);
  if (verb == "SAVE") return SaveGame(g);
  if (verb == "RESTORE") return RestoreGame(g);
  if (verb == "MAGIC_WORD") return MagicWord(g);
  // Every verb below needs a noun, so their handlers never see an empty noun word.
  if (noun.empty()) {
    g.out.WriteLine("You need to specify a noun!");
    return;
  }
  const bool all = noun == "ALL";
  if (verb == "GET") return all ? GetAll(g) : GetThing(g);
  if (verb == "WEAR") return all ? WearAll(g) : WearThing(g);
  if (verb == "DROP") return all ? DropAll(g) : DropThing(g);
  // A single REMOVE shares DropThing; only REMOVE ALL has its own handler.
  if (verb == "REMOVE") return all ? RemoveAll(g) : DropThing(g);
  for (const Row& row : kNounVerbs) {
    if (verb == row.verb) return row.handler(g);
  }
  if (!verb.empty()) g.out.WriteLine("Sorry, you can't do that....");
}

}  // namespace zelt
