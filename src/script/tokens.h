// Token codes of the scripted commands: names, parameter kinds and meanings, in one table.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace zelt {

inline constexpr int kTokenNot = 90;
inline constexpr int kTokenOr = 91;
inline constexpr int kFirstAction = 92;
inline constexpr int kLastToken = 171;

// Every code by name; the interpreter switches on these.
enum class Tok : int {
  // Conditions.
  InRoom, InRoomAbove, InRoomBelow, RoomIsNew, IsFirstTurn, CarriesSomething, CarriesNothing, WearsSomething,
  CarriesPointsAtLeast, WearsNothing, LoadIs, LoadAbove, LoadBelow, ThingIsAtHand, ThingIsWorn, ThingIsCarried,
  ThingIsNowhere, ThingIsSomewhere, ThingIsInRoom, ThingIsLocatedAt, ThingsAreTogether, ThingIsOn, ThingIsOff,
  ThingFollows, ThingIsOpen, ThingIsClosed, ThingIsLocked, ThingIsUnlocked, ThingIsEdible, ThingIsDrinkable,
  ThingIsPoisonous, ThingIsMovable, NounIsAtHand, NounIsWorn, NounIsCarried, NounIsNowhere, NounIsSomewhere,
  NounIsInRoom, NounIsLocatedAt, NounIsOn, NounIsOff, NounIsOpen, NounIsClosed, NounIsLocked, NounIsUnlocked,
  NounIsEdible, NounIsDrinkable, NounIsPoisonous, NounIsMovable, NounPointsAre, NounPointsAbove, NounPointsBelow,
  NounWeightIs, NounWeightAbove, NounWeightBelow, IsLight, RoomNeedsLight, FlagIsSet, FlagIsClear, ScoreIs,
  ScoreAbove, ScoreBelow, NumberIs, NumberAbove, NumberBelow, AnswerIsRight, AnswerIsWrong, TurnsAre, TurnsAbove,
  TurnsBelow, CounterIs, CounterAbove, CounterBelow, VariableIs, VariableAbove, VariableBelow,
  VariableBelowVariable, VariableBelowRandom, AddresseeIsAtHand, AddresseeIs, NounIs, ObjectIs, PlaceHasThings,
  Chance, PlayerSaysYes, PlayerSaysNo, VerbIsDirection, NounIsCreatureWord, ObjectIsCreatureWord, ObjectIsAtHand,
  // Joiners.
  Not, Or,
  // Actions.
  GoToRoom, GoToRandomRoom, StoreRoom, StoreNoun, StoreObject, GoToStoredRoom, PutThingAtStored, GiveStoredThing,
  ShowStoredMessage, GiveThing, GiveThingWorn, BringThing, PlaceThingHere, GiveNoun, GiveNounWorn, BringNoun,
  PlaceNounHere, DropAllCarried, DropAllWorn, KillPlayer, PutThingHere, PutThingAt, PutNounHere, PutNounAt,
  SendCarriedAway, SendCarriedAbove, MoveAllFromTo, DestroyThing, DestroyNoun, SwapLocations, PutThingWith,
  PutNounWith, StartFollowing, StopFollowing, SendFollowers, Redirect, ShowRandomMessage, ListThingsIn,
  SetThingOpen, SetThingClosed, SetThingLocked, SetThingUnlocked, SetNounOpen, SetNounClosed, SetNounLocked,
  SetNounUnlocked, ShowFinalSummary, AddToScore, SubtractFromScore, ShowInventoryNow, WaitForReturn,
  ShowTimePasses, PauseSeconds, ClearScreen, Describe, RedescribeRoom, ShowMessage, BlankLine, Tone, AskNumber,
  AskQuestion, SetExit, SetFlag, ClearFlag, ToggleFlag, StartCounter, StopCounter, SetVariable, AddToVariable,
  SubtractFromVariable, AddVariable, SubtractVariable, RandomVariable, StoreNounValue, StoreObjectValue, WinGame,
  EndGame, EndCommand, EndScan, EndSentence,
};
static_assert(static_cast<int>(Tok::Not) == kTokenNot && static_cast<int>(Tok::GoToRoom) == kFirstAction &&
              static_cast<int>(Tok::EndSentence) == kLastToken);

// What a parameter word stands for; the tools name and check parameters by it.
enum class ParamKind : unsigned char {
  None,
  Number,     // any whole number
  Room,       // a room
  Place,      // nowhere, the player, worn, a room, a noun or a creature
  Thing,      // a noun or a creature
  Noun,
  Creature,
  Entity,     // a room, a noun or a creature
  Message,    // 1..250
  Flag,       // 0..255
  Counter,    // 0..25
  Variable,   // 0..25
  Direction,  // 1..12: N S E W NE NW SE SW UP DOWN ENTER EXIT
  ExitTarget, // a room, or 0 to remove the exit
  Question,   // 1..25
  Addressee,  // a creature, ANYBODY (106), EVERYBODY (107) or 0
};

struct TokenInfo {
  std::string_view name;
  std::array<ParamKind, 2> params;
  std::string_view meaning;  // for authors: what the condition tests or the action does
};

// Parameter words after a token. Codes without a meaning (172..255, and anything outside
// 0..255) take none, so an illegal token skips only itself and the list stays in step.
int ParamCount(int code);
// The token's name; empty for a code without one.
std::string_view TokenName(int code);
// The code of a token name (exact, case-sensitive); none for an unknown name.
std::optional<int> TokenCode(std::string_view name);
// The table entry of a code; null for a code without a meaning.
const TokenInfo* TokenAt(int code);
// Author's name of a parameter kind, e.g. "room" or "flag".
std::string_view ParamKindName(ParamKind k);

}  // namespace zelt
