// The token table: names of the condition and action codes and their parameter counts.
#include "script/tokens.h"

#include <array>

namespace zelt {
namespace {

constexpr std::array<std::string_view, kLastToken + 1> kNames = {
    // Conditions 0..89.
    "InRoom", "InRoomAbove", "InRoomBelow", "RoomIsNew", "IsFirstTurn", "CarriesSomething", "CarriesNothing",
    "WearsSomething", "CarriesPointsAtLeast", "WearsNothing", "LoadIs", "LoadAbove", "LoadBelow", "ThingIsAtHand",
    "ThingIsWorn", "ThingIsCarried", "ThingIsNowhere", "ThingIsSomewhere", "ThingIsInRoom", "ThingIsLocatedAt",
    "ThingsAreTogether", "ThingIsOn", "ThingIsOff", "ThingFollows", "ThingIsOpen", "ThingIsClosed", "ThingIsLocked",
    "ThingIsUnlocked", "ThingIsEdible", "ThingIsDrinkable", "ThingIsPoisonous", "ThingIsMovable", "NounIsAtHand",
    "NounIsWorn", "NounIsCarried", "NounIsNowhere", "NounIsSomewhere", "NounIsInRoom", "NounIsLocatedAt",
    "NounIsOn", "NounIsOff", "NounIsOpen", "NounIsClosed", "NounIsLocked", "NounIsUnlocked", "NounIsEdible",
    "NounIsDrinkable", "NounIsPoisonous", "NounIsMovable", "NounPointsAre", "NounPointsAbove", "NounPointsBelow",
    "NounWeightIs", "NounWeightAbove", "NounWeightBelow", "IsLight", "RoomNeedsLight", "FlagIsSet", "FlagIsClear",
    "ScoreIs", "ScoreAbove", "ScoreBelow", "NumberIs", "NumberAbove", "NumberBelow", "AnswerIsRight",
    "AnswerIsWrong", "TurnsAre", "TurnsAbove", "TurnsBelow", "CounterIs", "CounterAbove", "CounterBelow",
    "VariableIs", "VariableAbove", "VariableBelow", "VariableBelowVariable", "VariableBelowRandom",
    "AddresseeIsAtHand", "AddresseeIs", "NounIs", "ObjectIs", "PlaceHasThings", "Chance", "PlayerSaysYes",
    "PlayerSaysNo", "VerbIsDirection", "NounIsCreatureWord", "ObjectIsCreatureWord", "ObjectIsAtHand",
    // The two joiners.
    "NOT", "OR",
    // Actions 92..171.
    "GoToRoom", "GoToRandomRoom", "StoreRoom", "StoreNoun", "StoreObject", "GoToStoredRoom", "PutThingAtStored",
    "GiveStoredThing", "ShowStoredMessage", "GiveThing", "GiveThingWorn", "BringThing", "PlaceThingHere",
    "GiveNoun", "GiveNounWorn", "BringNoun", "PlaceNounHere", "DropAllCarried", "DropAllWorn", "KillPlayer",
    "PutThingHere", "PutThingAt", "PutNounHere", "PutNounAt", "SendCarriedAway", "SendCarriedAbove",
    "MoveAllFromTo", "DestroyThing", "DestroyNoun", "SwapLocations", "PutThingWith", "PutNounWith",
    "StartFollowing", "StopFollowing", "SendFollowers", "Redirect", "ShowRandomMessage", "ListThingsIn",
    "SetThingOpen", "SetThingClosed", "SetThingLocked", "SetThingUnlocked", "SetNounOpen", "SetNounClosed",
    "SetNounLocked", "SetNounUnlocked", "ShowFinalSummary", "AddToScore", "SubtractFromScore", "ShowInventoryNow",
    "WaitForReturn", "ShowTimePasses", "PauseSeconds", "ClearScreen", "Describe", "RedescribeRoom", "ShowMessage",
    "BlankLine", "Tone", "AskNumber", "AskQuestion", "SetExit", "SetFlag", "ClearFlag", "ToggleFlag",
    "StartCounter", "StopCounter", "SetVariable", "AddToVariable", "SubtractFromVariable", "AddVariable",
    "SubtractVariable", "RandomVariable", "StoreNounValue", "StoreObjectValue", "WinGame", "EndGame",
    "EndCommand", "EndScan", "EndSentence",
};

static_assert(kNames[89] == "ObjectIsAtHand" && kNames[90] == "NOT" && kNames[92] == "GoToRoom" &&
              kNames[kLastToken] == "EndSentence", "one name per code");

// Filled once at compile time from the ranges of codes that take none or two parameters.
constexpr std::array<unsigned char, kLastToken + 1> MakeCounts() {
  std::array<unsigned char, kLastToken + 1> c{};
  for (auto& v : c) v = 1;
  constexpr int kNone[][2] = {{3, 7},     {9, 9},     {32, 37},   {39, 48},   {55, 56},   {65, 66},
                              {78, 78},   {84, 91},   {105, 111}, {114, 114}, {120, 120}, {127, 127},
                              {134, 138}, {141, 143}, {145, 145}, {147, 147}, {149, 149}, {167, 171}};
  constexpr int kTwo[][2] = {{19, 20},   {70, 77},   {93, 93},   {98, 98},   {113, 113}, {117, 118},
                             {121, 122}, {128, 128}, {150, 151}, {153, 153}, {159, 164}};
  for (const auto& r : kNone)
    for (int i = r[0]; i <= r[1]; ++i) c[static_cast<std::size_t>(i)] = 0;
  for (const auto& r : kTwo)
    for (int i = r[0]; i <= r[1]; ++i) c[static_cast<std::size_t>(i)] = 2;
  return c;
}

constexpr auto kCounts = MakeCounts();

}  // namespace

int ParamCount(int code) {
  if (code < 0 || code > kLastToken) return 0;
  return kCounts[static_cast<std::size_t>(code)];
}

std::string_view TokenName(int code) {
  if (code < 0 || code > kLastToken) return {};
  return kNames[static_cast<std::size_t>(code)];
}

std::optional<int> TokenCode(std::string_view name) {
  if (name.empty()) return std::nullopt;
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace zelt
