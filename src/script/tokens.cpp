// The token table: every condition and action code with its name, parameter kinds and meaning.
#include "script/tokens.h"

namespace zelt {
namespace {

using P = ParamKind;
// An empty parameter pair, for tokens that take no words after them. Since both slots are None,
// ParamCount gives 0 and the token list moves on by exactly one word.
constexpr std::array<ParamKind, 2> k0{P::None, P::None};
// A single parameter kind. The second slot is None, so ParamCount counts 1. Every row is built
// with k0, One or Two, so a None in the first slot always comes with a None in the second. The
// count is therefore also the position of the last parameter.
constexpr std::array<ParamKind, 2> One(P a) { return {a, P::None}; }
// Two parameter kinds, read as p1 and p2. Each row in the table passes two real kinds here, so
// ParamCount counts 2.
constexpr std::array<ParamKind, 2> Two(P a, P b) { return {a, b}; }

// A row's position in the table is its code, so the row order must stay in step with the Tok
// enumeration that the interpreter switches on. For example, counting from GoToRoom at 92 puts
// Redirect at row 127, the code that PerformAction treats as the redirection. The array holds
// kLastToken + 1 = 172 rows. If there are too few initialisers, the trailing rows are
// value-initialised with empty names. If there are too many, the build fails.
constexpr std::array<TokenInfo, kLastToken + 1> kTable = {{
    // Conditions 0..89.
    {"InRoom", One(P::Room), "the player is in room p1"},
    {"InRoomAbove", One(P::Number), "the current room's number is above p1"},
    {"InRoomBelow", One(P::Number), "the current room's number is below p1"},
    {"RoomIsNew", k0, "the room had not been visited when the player arrived (set at the end of a move)"},
    {"IsFirstTurn", k0, "this is the first sentence since the start or a resurrection"},
    {"CarriesSomething", k0, "the player carries something"},
    {"CarriesNothing", k0, "the player carries nothing"},
    {"WearsSomething", k0, "the player wears something"},
    {"CarriesPointsAtLeast", One(P::Number), "a noun carried directly has at least p1 points"},
    {"WearsNothing", k0, "the player wears nothing"},
    {"LoadIs", One(P::Number), "the carried weight is p1"},
    {"LoadAbove", One(P::Number), "the carried weight is above p1"},
    {"LoadBelow", One(P::Number), "the carried weight is below p1"},
    {"ThingIsAtHand", One(P::Thing), "p1 is carried, worn or in the room (looking through open containers)"},
    {"ThingIsWorn", One(P::Thing), "p1 is worn"},
    {"ThingIsCarried", One(P::Thing), "p1 is carried"},
    {"ThingIsNowhere", One(P::Thing), "p1 is nowhere"},
    {"ThingIsSomewhere", One(P::Thing), "p1 is somewhere"},
    {"ThingIsInRoom", One(P::Thing), "p1 is in the current room (not carried)"},
    {"ThingIsLocatedAt", Two(P::Thing, P::Place), "p1's own location is p2"},
    {"ThingsAreTogether", Two(P::Thing, P::Thing), "p1 and p2 are in the same place"},
    {"ThingIsOn", One(P::Noun), "noun p1 is switched on"},
    {"ThingIsOff", One(P::Noun), "noun p1 is switched off"},
    {"ThingFollows", One(P::Creature), "creature p1 follows the player"},
    {"ThingIsOpen", One(P::Noun), "noun p1 is open"},
    {"ThingIsClosed", One(P::Noun), "noun p1 is closed"},
    {"ThingIsLocked", One(P::Noun), "noun p1 is locked"},
    {"ThingIsUnlocked", One(P::Noun), "noun p1 is unlocked"},
    {"ThingIsEdible", One(P::Noun), "noun p1 is edible"},
    {"ThingIsDrinkable", One(P::Noun), "noun p1 is drinkable"},
    {"ThingIsPoisonous", One(P::Noun), "noun p1 is poisonous"},
    {"ThingIsMovable", One(P::Noun), "noun p1 can be taken"},
    {"NounIsAtHand", k0, "the sentence's noun is at hand"},
    {"NounIsWorn", k0, "the sentence's noun is worn"},
    {"NounIsCarried", k0, "the sentence's noun is carried"},
    {"NounIsNowhere", k0, "the sentence's noun is nowhere (also when the sentence has none)"},
    {"NounIsSomewhere", k0, "the sentence's noun is somewhere"},
    {"NounIsInRoom", k0, "the sentence's noun is in the current room"},
    {"NounIsLocatedAt", One(P::Place), "the sentence's noun's own location is p1"},
    {"NounIsOn", k0, "the sentence's noun is switched on"},
    {"NounIsOff", k0, "the sentence's noun is switched off"},
    {"NounIsOpen", k0, "the sentence's noun is open"},
    {"NounIsClosed", k0, "the sentence's noun is closed"},
    {"NounIsLocked", k0, "the sentence's noun is locked"},
    {"NounIsUnlocked", k0, "the sentence's noun is unlocked"},
    {"NounIsEdible", k0, "the sentence's noun is edible"},
    {"NounIsDrinkable", k0, "the sentence's noun is drinkable"},
    {"NounIsPoisonous", k0, "the sentence's noun is poisonous"},
    {"NounIsMovable", k0, "the sentence's noun can be taken"},
    {"NounPointsAre", One(P::Number), "the sentence's noun has p1 points"},
    {"NounPointsAbove", One(P::Number), "the sentence's noun has more than p1 points"},
    {"NounPointsBelow", One(P::Number), "the sentence's noun has fewer than p1 points"},
    {"NounWeightIs", One(P::Number), "the sentence's noun weighs p1"},
    {"NounWeightAbove", One(P::Number), "the sentence's noun weighs more than p1"},
    {"NounWeightBelow", One(P::Number), "the sentence's noun weighs less than p1"},
    {"IsLight", k0, "the current room is lit"},
    {"RoomNeedsLight", k0, "the current room needs a light"},
    {"FlagIsSet", One(P::Flag), "flag p1 is set"},
    {"FlagIsClear", One(P::Flag), "flag p1 is clear"},
    {"ScoreIs", One(P::Number), "the score is p1"},
    {"ScoreAbove", One(P::Number), "the score is above p1"},
    {"ScoreBelow", One(P::Number), "the score is below p1"},
    {"NumberIs", One(P::Number), "the number given to the last AskNumber is p1"},
    {"NumberAbove", One(P::Number), "the number given to the last AskNumber is above p1"},
    {"NumberBelow", One(P::Number), "the number given to the last AskNumber is below p1"},
    {"AnswerIsRight", k0, "the reply to the last AskQuestion matched its answer"},
    {"AnswerIsWrong", k0, "the reply to the last AskQuestion did not match"},
    {"TurnsAre", One(P::Number), "the move count is p1"},
    {"TurnsAbove", One(P::Number), "the move count is above p1"},
    {"TurnsBelow", One(P::Number), "the move count is below p1"},
    {"CounterIs", Two(P::Counter, P::Number), "counter p1 is p2"},
    {"CounterAbove", Two(P::Counter, P::Number), "counter p1 is above p2"},
    {"CounterBelow", Two(P::Counter, P::Number), "counter p1 is below p2"},
    {"VariableIs", Two(P::Variable, P::Number), "variable p1 is p2"},
    {"VariableAbove", Two(P::Variable, P::Number), "variable p1 is above p2"},
    {"VariableBelow", Two(P::Variable, P::Number), "variable p1 is below p2"},
    {"VariableBelowVariable", Two(P::Variable, P::Variable), "variable p1 is below variable p2"},
    {"VariableBelowRandom", Two(P::Variable, P::Number), "variable p1 is below a number drawn from 0 to p2"},
    {"AddresseeIsAtHand", k0, "the sentence is addressed to a creature that is at hand"},
    {"AddresseeIs", One(P::Addressee), "the sentence is addressed to p1"},
    {"NounIs", One(P::Thing), "the sentence's noun is p1"},
    {"ObjectIs", One(P::Thing), "the sentence's object is p1"},
    {"PlaceHasThings", One(P::Place), "some noun's location is p1"},
    {"Chance", One(P::Number), "true in p1 percent of the cases"},
    {"PlayerSaysYes", k0, "asks \"Please answer Yes or No: \"; the answer begins with Y"},
    {"PlayerSaysNo", k0, "asks \"Please answer Yes or No: \"; the answer begins with N"},
    {"VerbIsDirection", k0, "the sentence's verb is a direction (NORTH .. EXIT, SPECIAL)"},
    {"NounIsCreatureWord", k0, "the sentence's noun word names a creature"},
    {"ObjectIsCreatureWord", k0, "the sentence's object word names a creature"},
    {"ObjectIsAtHand", k0, "the sentence's object is at hand"},
    // Joiners.
    {"NOT", k0, "inverts the condition after it"},
    {"OR", k0, "joins the condition before it with the conditions after it, up to the first action"},
    // Actions 92..171.
    {"GoToRoom", One(P::Room), "moves the player (and followers) to room p1"},
    {"GoToRandomRoom", Two(P::Room, P::Room), "moves the player to a room from p1 to p2 other than the current one"},
    {"StoreRoom", One(P::Variable), "variable p1 := the current room"},
    {"StoreNoun", One(P::Variable), "variable p1 := the sentence's noun number"},
    {"StoreObject", One(P::Variable), "variable p1 := the sentence's object number"},
    {"GoToStoredRoom", One(P::Variable), "moves the player to the room in variable p1"},
    {"PutThingAtStored", Two(P::Thing, P::Variable), "moves p1 to the place in variable p2"},
    {"GiveStoredThing", One(P::Variable), "the player carries the thing in variable p1"},
    {"ShowStoredMessage", One(P::Variable), "shows the message whose number is in variable p1"},
    {"GiveThing", One(P::Thing), "the player carries p1"},
    {"GiveThingWorn", One(P::Thing), "the player wears p1"},
    {"BringThing", One(P::Thing), "moves p1 to the current room"},
    {"PlaceThingHere", One(P::Thing), "moves p1 to the current room"},
    {"GiveNoun", k0, "the player carries the sentence's noun"},
    {"GiveNounWorn", k0, "the player wears the sentence's noun"},
    {"BringNoun", k0, "moves the sentence's noun to the current room"},
    {"PlaceNounHere", k0, "moves the sentence's noun to the current room"},
    {"DropAllCarried", k0, "everything carried directly goes to the current room"},
    {"DropAllWorn", k0, "everything worn goes to the current room"},
    {"KillPlayer", k0, "the player dies; ends the sentence"},
    {"PutThingHere", One(P::Thing), "moves p1 to the current room"},
    {"PutThingAt", Two(P::Thing, P::Place), "moves p1 to p2"},
    {"PutNounHere", k0, "moves the sentence's noun to the current room"},
    {"PutNounAt", One(P::Place), "moves the sentence's noun to p1"},
    {"SendCarriedAway", One(P::Place), "everything carried directly with 0 points or more goes to p1"},
    {"SendCarriedAbove", Two(P::Place, P::Number), "everything carried directly with more than p2 points goes to p1"},
    {"MoveAllFromTo", Two(P::Place, P::Place), "every noun located at p1 goes to p2"},
    {"DestroyThing", One(P::Thing), "p1 goes nowhere"},
    {"DestroyNoun", k0, "the sentence's noun goes nowhere"},
    {"SwapLocations", Two(P::Thing, P::Thing), "p1 and p2 change places"},
    {"PutThingWith", Two(P::Thing, P::Thing), "moves p1 to where p2 is"},
    {"PutNounWith", One(P::Thing), "moves the sentence's noun to where p1 is"},
    {"StartFollowing", One(P::Creature), "creature p1 follows the player"},
    {"StopFollowing", One(P::Creature), "creature p1 stops following"},
    {"SendFollowers", One(P::Room), "the creatures following the player go to room p1"},
    {"Redirect", k0, "replays the sentence against the verb of the redirection target that follows this command"},
    {"ShowRandomMessage", Two(P::Message, P::Message), "shows a message drawn from p1 to p2"},
    {"ListThingsIn", One(P::Place), "lists what p1 holds"},
    {"SetThingOpen", One(P::Noun), "noun p1 is open"},
    {"SetThingClosed", One(P::Noun), "noun p1 is closed"},
    {"SetThingLocked", One(P::Noun), "noun p1 is locked"},
    {"SetThingUnlocked", One(P::Noun), "noun p1 is unlocked"},
    {"SetNounOpen", k0, "the sentence's noun is open"},
    {"SetNounClosed", k0, "the sentence's noun is closed"},
    {"SetNounLocked", k0, "the sentence's noun is locked"},
    {"SetNounUnlocked", k0, "the sentence's noun is unlocked"},
    {"ShowFinalSummary", k0, "prints the end-of-game summary; the game goes on"},
    {"AddToScore", One(P::Number), "adds p1 to the bonus score"},
    {"SubtractFromScore", One(P::Number), "subtracts p1 from the bonus score"},
    {"ShowInventoryNow", k0, "shows the inventory"},
    {"WaitForReturn", k0, "waits for the Enter key"},
    {"ShowTimePasses", k0, "prints \"Time passes...\""},
    {"PauseSeconds", One(P::Number), "waits p1 seconds"},
    {"ClearScreen", k0, "clears the text window"},
    {"Describe", One(P::Entity), "shows the description of room, noun or creature p1"},
    {"RedescribeRoom", k0, "describes the current room in full at once"},
    {"ShowMessage", One(P::Message), "shows message p1"},
    {"BlankLine", k0, "prints an empty line"},
    {"Tone", Two(P::Number, P::Number), "sounds p1 hertz for p2 milliseconds"},
    {"AskNumber", Two(P::Number, P::Number), "asks for a number from p1 to p2 (NumberIs ... test it)"},
    {"AskQuestion", One(P::Question), "asks question p1 (AnswerIsRight / AnswerIsWrong test the reply)"},
    {"SetExit", Two(P::Direction, P::ExitTarget), "makes (or with 0 removes) the exit p1 between here and room p2, both ways"},
    {"SetFlag", One(P::Flag), "sets flag p1"},
    {"ClearFlag", One(P::Flag), "clears flag p1"},
    {"ToggleFlag", One(P::Flag), "toggles flag p1"},
    {"StartCounter", One(P::Counter), "counter p1 := 1; it then rises by 1 each move"},
    {"StopCounter", One(P::Counter), "counter p1 := 0"},
    {"SetVariable", Two(P::Variable, P::Number), "variable p1 := p2"},
    {"AddToVariable", Two(P::Variable, P::Number), "variable p1 := variable p1 + p2"},
    {"SubtractFromVariable", Two(P::Variable, P::Number), "variable p1 := variable p1 - p2"},
    {"AddVariable", Two(P::Variable, P::Variable), "variable p1 := variable p1 + variable p2"},
    {"SubtractVariable", Two(P::Variable, P::Variable), "variable p1 := variable p1 - variable p2"},
    {"RandomVariable", Two(P::Variable, P::Number), "variable p1 := a number drawn from 0 to p2"},
    {"StoreNounValue", One(P::Variable), "variable p1 := the noun word read as a number (0 if none)"},
    {"StoreObjectValue", One(P::Variable), "variable p1 := the object word read as a number (0 if none)"},
    {"WinGame", k0, "the game is won at the end of the move if the player is still here"},
    {"EndGame", k0, "the game ends at the end of the move if the player is still here"},
    {"EndCommand", k0, "ends this command; the next matching command is tried"},
    {"EndScan", k0, "ends this command and this pass; the built-in verb still runs"},
    {"EndSentence", k0, "ends this command, the pass and the sentence: no built-in verb runs"},
}};

// These anchors catch a row that was added or dropped out of place. Dropping one condition moves
// NOT from row 90 to 89, and the first comparison fails. Adding an action pushes EndSentence past
// kLastToken, so the array has too many initialisers. Too few rows leave an empty name at row 171.
static_assert(kTable[89].name == "ObjectIsAtHand" && kTable[90].name == "NOT" && kTable[92].name == "GoToRoom" &&
                  kTable[kLastToken].name == "EndSentence",
              "one entry per code");

}  // namespace

// Looks up a code's row directly by index.
const TokenInfo* TokenAt(int code) {
  // Codes below 0 or above 171 have no row. Masked codes from 172 to 255 stop here, and so does
  // any other value out of range. For example, TokenAt(200) gives null.
  if (code < 0 || code > kLastToken) return nullptr;
  return &kTable[static_cast<std::size_t>(code)];
}

// Tells RunTokens how many words after a token are its parameters, and so where the next token
// begins.
int ParamCount(int code) {
  const TokenInfo* t = TokenAt(code);
  // A code without a row counts as taking no parameters. An illegal word then skips only itself:
  // RunTokens adds n + 1 = 1 to its position and reads the next word as a token.
  if (t == nullptr) return 0;
  // Counts the slots that are not None. For example, PutThingAt is built with Two(Thing, Place),
  // giving 1 + 1 = 2. RunTokens then reads p1 at k + 1 and p2 at k + 2 and continues at k + 3.
  // Redirect (127) is built with k0 and counts 0. NOT and OR also count 0, and RunTokens deals
  // with each of them itself.
  return (t->params[0] != ParamKind::None ? 1 : 0) + (t->params[1] != ParamKind::None ? 1 : 0);
}

// Gives the name used in the tools and in authors' scripts, found through TokenAt.
std::string_view TokenName(int code) {
  const TokenInfo* t = TokenAt(code);
  // An unknown code gives an empty view rather than a placeholder, so callers can test the result
  // with empty().
  return t == nullptr ? std::string_view() : t->name;
}

// Turns an author's name back into its code, which is the index of the row that holds it.
std::optional<int> TokenCode(std::string_view name) {
  // An empty name gives no code without looking at any row.
  if (name.empty()) return std::nullopt;
  // A linear search over all 172 rows. The comparison is an exact string_view match, so "inroom"
  // does not find InRoom.
  for (std::size_t i = 0; i < kTable.size(); ++i) {
    // The index of the first row with this name is returned as its code. For example, "NOT" gives
    // 90 and "GoToRoom" gives 92.
    if (kTable[i].name == name) return static_cast<int>(i);
  }
  // No row matched, so the name is unknown and the caller gets nothing rather than a guessed code.
  return std::nullopt;
}

// Gives the label that the tools show for a parameter kind when they name or check a token's
// parameters.
std::string_view ParamKindName(ParamKind k) {
  // There is one case for each of the sixteen enumerators and no default label. Compilers that
  // warn about unhandled enumerators will therefore point here when a kind is added without a
  // label.
  switch (k) {
    case ParamKind::None: return "none";
    case ParamKind::Number: return "number";
    case ParamKind::Room: return "room";
    case ParamKind::Place: return "place";
    case ParamKind::Thing: return "thing";
    case ParamKind::Noun: return "noun";
    case ParamKind::Creature: return "creature";
    // Entity accepts any of three kinds of thing, so its label lists them all. This is the kind
    // Describe takes.
    case ParamKind::Entity: return "room/noun/creature";
    case ParamKind::Message: return "message";
    case ParamKind::Flag: return "flag";
    case ParamKind::Counter: return "counter";
    case ParamKind::Variable: return "variable";
    case ParamKind::Direction: return "direction";
    // ExitTarget also accepts 0, which SetExit reads as removing the exit, so the label says so.
    case ParamKind::ExitTarget: return "room or 0";
    case ParamKind::Question: return "question";
    case ParamKind::Addressee: return "addressee";
  }
  // This line is reached only for a value that matches no enumerator, for instance one cast from
  // an unsigned char outside the sixteen kinds.
  return "?";
}

}  // namespace zelt
