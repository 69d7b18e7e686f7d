// The condition and action tokens one by one, and every token code with numbers of the wrong kind.
#include <algorithm>
#include <vector>

#include "unit/script_world.h"

namespace zelt::test {
namespace {

// Whether the condition tokens hold: they guard an action that prints message 1.
bool Holds(ScriptWorld& sw, std::initializer_list<int> condition) {
  // The condition tokens come first and ShowMessage 1 last, so message 1 is printed only when
  // every condition passes. Shown(1) is the visible mark that this happened.
  std::vector<int> tokens(condition);
  tokens.push_back(kShow);
  tokens.push_back(1);
  CommandRecord c;
  // Slots after the copied tokens keep their default of 0. The trace in the SetExit test shows a
  // trailing 0 read as a false InRoom 0, which ends the list after the action.
  for (std::size_t k = 0; k < tokens.size(); ++k) c.Tokens[k] = static_cast<GameInt>(tokens[k]);
  c.MatchVerb = c.MatchNoun = c.MatchObject = "ANY";
  World& w = sw.world();
  // The table is replaced rather than appended to, so each call runs exactly one command even when
  // a test calls Holds many times on the same world. CommandCount is kept equal to its size, as
  // ScriptWorld::Add does.
  w.commands = {c};
  w.CommandCount = 1;
  // Verb slot 0 now covers commands 1 to 1, the indexing every single-command test in this file
  // uses.
  sw.Index(0, 1, 1);
  sw.Run();
  const std::string out = sw.Output();
  // Only the tail is compared, so text a condition prints first, such as the yes-or-no prompt,
  // does not change the answer.
  return out.ends_with(Shown(1));
}

TEST(ScriptConditions, PlacesOfThingsAndThePlayer) {
  ScriptWorld sw;
  World& w = sw.world();
  // The lamp lies in an open box that the player carries; the sword is in the cellar.
  sw.Noun(sw.box).IsOpen = true;
  // The box goes to the player before the lamp goes into it, so the lamp is carried only through
  // the box. The cases expect token 15 to find it and token 19 to place it in the box, not at the
  // player.
  MoveThing(w, sw.box, kPlayer);
  MoveThing(w, sw.lamp, sw.box);
  sw.Noun(sw.lamp).Points = 10;
  sw.Noun(sw.coin).Points = 3;
  // With the box at 5 and the coin at 2, the load cases expect 7: equal to 7 holds, above 7 fails
  // and below 8 holds.
  sw.Noun(sw.coin).Weight = 2;
  sw.Noun(sw.box).Weight = 5;
  struct Case {
    const char* what;
    std::initializer_list<int> tokens;
    bool holds;
  } cases[] = {
      {"InRoom with the padding 0", {0, 0}, false},
      {"InRoom here", {0, sw.hall}, true},
      {"InRoomAbove 1", {1, 1}, true},
      {"InRoomBelow here", {2, sw.hall}, false},
      {"lamp carried inside the box", {15, sw.lamp}, true},
      {"lamp located at the player", {19, sw.lamp, kPlayer}, false},
      {"lamp located in the box", {19, sw.lamp, sw.box}, true},
      {"points carried directly: the coin", {8, 3}, true},
      {"points carried directly: not the lamp", {8, 4}, false},
      {"held lamp is not in the room", {18, sw.lamp}, false},
      {"held lamp is at hand", {13, sw.lamp}, true},
      {"sword in the cellar is not at hand", {13, sw.sword}, false},
      {"sword is somewhere", {17, sw.sword}, true},
      {"a number that is no thing is nowhere", {16, 150}, true},
      {"lamp and coin together", {20, sw.lamp, sw.coin}, true},
      {"the troll is in the room", {18, sw.troll}, true},
      {"load of box and coin", {10, 7}, true},
      {"load above 7", {11, 7}, false},
      {"load below 8", {12, 8}, true},
      {"the box holds things", {82, sw.box}, true},
      {"the hall holds the troll only", {82, sw.hall}, false},
      {"carries something", {5}, true},
      {"wears nothing", {9}, true},
      {"wears something", {7}, false},
  };
  // All cases share this one world and its placements; the streamed name tells which case failed.
  for (const Case& c : cases) EXPECT_EQ(Holds(sw, c.tokens), c.holds) << c.what;
}

TEST(ScriptConditions, FieldsOfNamedThingsAndNumbersOfTheWrongKind) {
  ScriptWorld sw;
  sw.Noun(sw.box).IsOpen = true;
  sw.Noun(sw.box).Locked = false;
  sw.Noun(sw.lamp).IsOn = true;
  // Creature returns a pointer, unlike ScriptWorld::Noun, which dereferences for the caller.
  sw.world().Creature(sw.troll)->Follows = true;
  struct Case {
    const char* what;
    std::initializer_list<int> tokens;
    bool holds;
  } cases[] = {
      {"lamp is on", {21, sw.lamp}, true},
      {"lamp is off", {22, sw.lamp}, false},
      {"box is open", {24, sw.box}, true},
      {"box is closed", {25, sw.box}, false},
      {"box is unlocked", {27, sw.box}, true},
      {"troll follows", {23, sw.troll}, true},
      {"a noun number does not follow", {23, sw.lamp}, false},
      {"a creature has no IsOn", {22, sw.troll}, false},
      {"a room is neither open nor closed", {24, sw.hall}, false},
      {"nor closed", {25, sw.hall}, false},
      {"a number beyond the nouns", {27, 299}, false},
      {"negative number", {28, -1}, false},
  };
  // The last six cases give each test a number of the wrong kind: a noun where a creature is
  // wanted, a creature or room where a noun is wanted, and 299 and -1. Each must come out false,
  // so the off and closed tests are not mere negations of on and open.
  for (const Case& c : cases) EXPECT_EQ(Holds(sw, c.tokens), c.holds) << c.what;
}

TEST(ScriptConditions, TheNounAndTheObjectOfTheSentence) {
  ScriptWorld sw;
  Sentence& s = sw.game().sentence;
  sw.Noun(sw.lamp).Points = 4;
  sw.Noun(sw.lamp).Weight = 3;
  // Points 4 and weight 3 are the values that the numeric noun tests in the second group compare
  // with.
  sw.Noun(sw.lamp).Edible = true;
  // Without a noun.
  s.NounNumber = 0;
  // With no noun, 35 is the one test of this group that holds. 49 with 0 fails too, so a missing
  // noun is not read as one whose compared value is 0.
  EXPECT_TRUE(Holds(sw, {35}));
  EXPECT_FALSE(Holds(sw, {32}));
  EXPECT_FALSE(Holds(sw, {40}));  // no noun: not even "off"
  EXPECT_FALSE(Holds(sw, {49, 0}));
  // With the lamp as the noun and the sword as the object.
  s.NounNumber = static_cast<GameInt>(sw.lamp);
  s.ObjectNumber = static_cast<GameInt>(sw.sword);
  EXPECT_TRUE(Holds(sw, {32}));
  EXPECT_TRUE(Holds(sw, {34}));
  EXPECT_FALSE(Holds(sw, {37}));
  EXPECT_TRUE(Holds(sw, {38, kPlayer}));
  EXPECT_TRUE(Holds(sw, {40}));
  EXPECT_TRUE(Holds(sw, {45}));
  EXPECT_TRUE(Holds(sw, {49, 4}));
  EXPECT_TRUE(Holds(sw, {51, 5}));
  EXPECT_TRUE(Holds(sw, {53, 2}));
  EXPECT_FALSE(Holds(sw, {54, 3}));
  EXPECT_TRUE(Holds(sw, {80, sw.lamp}));
  EXPECT_TRUE(Holds(sw, {81, sw.sword}));
  EXPECT_FALSE(Holds(sw, {89}));
  // A creature as the noun has no noun fields.
  s.NounNumber = static_cast<GameInt>(sw.troll);
  // With a creature number as the noun, 42 fails instead of reading noun fields, while 37, which
  // failed for the lamp, now holds.
  EXPECT_FALSE(Holds(sw, {42}));
  EXPECT_TRUE(Holds(sw, {37}));
}

TEST(ScriptConditions, FlagsCountersVariablesAndOutOfRangeIndexes) {
  ScriptWorld sw;
  World& w = sw.world();
  // Index 25 is the last the cases treat as in range: with counter 26 or variable 26 even a
  // comparison with 0 fails, as do index -1 and flag 256.
  w.Counters[25] = 4;
  w.Variables[3] = -2;
  // Variable 3 at -2 is below a draw from 0..0 and below variable 4's 7, while variable 4 at 7 is
  // below neither.
  w.Variables[4] = 7;
  w.Turns = 12;
  struct Case {
    const char* what;
    std::initializer_list<int> tokens;
    bool holds;
  } cases[] = {
      {"flag 1 set", {57, 1}, true},
      {"flag 2 clear", {58, 2}, true},
      {"flag 256 neither set", {57, 256}, false},
      {"nor clear", {58, 256}, false},
      {"flag -1 clear", {58, -1}, false},
      {"counter 25", {70, 25, 4}, true},
      {"counter 26", {70, 26, 0}, false},
      {"counter -1 below", {72, -1, 100}, false},
      {"variable 3 below 0", {75, 3, 0}, true},
      {"variable 3 below variable 4", {76, 3, 4}, true},
      {"variable 4 below variable 3", {76, 4, 3}, false},
      {"variable below an index out of range", {76, 3, 26}, false},
      {"negative variable below a draw from 0..0", {77, 3, 0}, true},
      {"positive variable below a draw from 0..0", {77, 4, 0}, false},
      {"draw with a range below its start", {77, 3, -5}, true},
      {"turns", {67, 12}, true},
      {"turns above", {68, 11}, true},
      {"turns below", {69, 12}, false},
      {"chance 0", {83, 0}, false},
      {"chance 100", {83, 100}, true},
      {"chance -5", {83, -5}, false},
  };
  // Chances 0 and 100 fix the outcome whatever the random draw, and a negative chance behaves like
  // 0, so these cases do not depend on the generator's state.
  for (const Case& c : cases) EXPECT_EQ(Holds(sw, c.tokens), c.holds) << c.what;
}

TEST(ScriptConditions, WordsOfTheSentenceAndTheAddressee) {
  ScriptWorld sw;
  Sentence& s = sw.game().sentence;
  s.VerbWord = "NORTH";
  s.NounWord = "TROLL";
  s.ObjectWord = "LAMP";
  // Pass 1 is called with "ANY" words, but these conditions read the sentence.
  EXPECT_TRUE(Holds(sw, {86}));
  EXPECT_TRUE(Holds(sw, {87}));
  EXPECT_FALSE(Holds(sw, {88}));
  s.VerbWord = "GET";
  EXPECT_FALSE(Holds(sw, {86}));
  s.SavedAddressee = static_cast<GameInt>(sw.troll);
  s.Addressee = kAnybody;  // pass 2: the index is 106, the tokens see the troll
  // Slot kAnybody now also covers command 1, beside the slot 0 that Holds indexes.
  sw.Index(kAnybody, 1, 1);
  EXPECT_TRUE(Holds(sw, {79, sw.troll}));
  // Reset before the second run, so token 78 sees kAnybody whatever the first run left in it.
  s.Addressee = kAnybody;
  EXPECT_TRUE(Holds(sw, {78}));
}

TEST(ScriptConditions, TheYesOrNoQuestionAsksAtEveryTest) {
  struct Case {
    const char* reply;
    bool yes, no;
  } cases[] = {{"yes", true, false}, {"Y", true, false}, {"no", false, true},
               {"maybe", false, false}, {"", false, false}, {" yes", false, false}};
  for (const Case& c : cases) {
    ScriptWorld sw;
    // Each reply is typed twice because Holds asks once for token 84 and again for 85. A fresh
    // world per reply keeps the input of one case from reaching the next.
    sw.tg.keys.input = std::string(c.reply) + "\n" + c.reply + "\n";
    EXPECT_EQ(Holds(sw, {84}), c.yes) << c.reply;
    EXPECT_EQ(Holds(sw, {85}), c.no) << c.reply;
  }
  ScriptWorld sw;
  sw.tg.keys.input = "yes\n";
  // Token 84 alone, with no action after it, so the output is the prompt with the reply echoed in
  // capitals and nothing else.
  sw.Add("ANY", "ANY", "ANY", {84});
  sw.Index(0, 1, 1);
  sw.Run();
  EXPECT_EQ(sw.Output(), "Please answer Yes or No: YES\n");
}

TEST(ScriptActions, MovingThingsKeepsThePlaceCounters) {
  ScriptWorld sw;
  World& w = sw.world();
  // GiveThing of the key inside the closed box.
  sw.Add("ANY", "ANY", "ANY", {101, sw.key});
  sw.Index(0, 1, 1);
  sw.Run();
  EXPECT_EQ(w.Noun(sw.key)->Location, kPlayer);
  EXPECT_EQ(w.Noun(sw.box)->ThingCount, 0);
  EXPECT_EQ(w.CarriedCount, 3);

  // DropAllCarried leaves the contents of a carried container inside it.
  ScriptWorld drop;
  World& d = drop.world();
  MoveThing(d, drop.box, kPlayer);
  drop.Add("ANY", "ANY", "ANY", {109});
  drop.Index(0, 1, 1);
  drop.Run();
  EXPECT_EQ(d.Noun(drop.box)->Location, drop.hall);
  EXPECT_EQ(d.Noun(drop.key)->Location, drop.box);
  EXPECT_EQ(d.Noun(drop.lamp)->Location, drop.hall);
  EXPECT_EQ(d.CarriedCount, 0);
  // Three: the box, the lamp and the coin. The key, still inside the box, and the troll are not
  // among them.
  EXPECT_EQ(d.Room(drop.hall)->ThingCount, 3);

  // SwapLocations of the carried lamp and the sword in the cellar.
  ScriptWorld swap;
  swap.Add("ANY", "ANY", "ANY", {121, swap.lamp, swap.sword});
  swap.Index(0, 1, 1);
  swap.Run();
  EXPECT_EQ(swap.Noun(swap.lamp).Location, swap.cellar);
  EXPECT_EQ(swap.Noun(swap.sword).Location, kPlayer);

  // The noun's moves, and a bulk move by points.
  ScriptWorld more;
  World& m = more.world();
  more.game().sentence.NounNumber = static_cast<GameInt>(more.sword);
  // The coin's -1 points are what keep it with the player during the bulk move, as the expectation
  // below shows.
  more.Noun(more.coin).Points = -1;
  // The actions run in order: the noun, the sword, is worn first, so it is no longer in the cellar
  // when the attic's things are moved there.
  more.Add("ANY", "ANY", "ANY", {106, 116, more.attic, 113, more.troll, more.attic, 118, more.attic, more.cellar});
  more.Index(0, 1, 1);
  more.Run();
  EXPECT_EQ(more.Noun(more.sword).Location, kWorn);
  EXPECT_EQ(m.WornCount, 1);
  EXPECT_EQ(more.Noun(more.lamp).Location, more.cellar);  // sent to the attic, then on with all it held
  EXPECT_EQ(more.Noun(more.coin).Location, kPlayer);   // negative points stay
  EXPECT_EQ(more.Noun(more.box).Location, more.hall);
  EXPECT_EQ(m.Creature(more.troll)->Location, more.attic);  // bulk moves never take creatures
  // One, the lamp. The sword left the cellar for the worn place, the troll stayed in the attic and
  // the coin stayed with the player.
  EXPECT_EQ(m.Room(more.cellar)->ThingCount, 1);
}

TEST(ScriptActions, NumbersOfTheWrongKindChangeNothing) {
  ScriptWorld sw;
  World& w = sw.world();
  w.Variables[5] = 150;  // no room, no thing
  // Each action gets a number of the wrong kind, such as 150 where a room or thing is wanted, the
  // troll where a noun is wanted, or 1000. The expectations are that no place, count or output
  // changes.
  sw.Add("ANY", "ANY", "ANY",
         {92, 150, 97, 5, 99, 5, 113, sw.lamp, 150, 98, sw.lamp, 5, 122, sw.lamp, 150, 130, sw.troll, 124, sw.lamp,
          126, 0, 101, 1000, 121, sw.lamp, 150});
  sw.Index(0, 1, 1);
  sw.Run();
  EXPECT_EQ(w.CurrentRoom, sw.hall);
  EXPECT_EQ(sw.Noun(sw.lamp).Location, kPlayer);
  EXPECT_EQ(w.CarriedCount, 2);
  EXPECT_EQ(sw.Output(), "");
}

TEST(ScriptActions, GoingToRoomsTakesOnlyRooms) {
  ScriptWorld sw;
  World& w = sw.world();
  sw.Add("ANY", "ANY", "ANY", {92, 3});
  sw.Index(0, 1, 1);
  sw.Run();
  // The rooms were added as hall, cellar and attic, which makes them 2, 3 and 4, the numbers the
  // cases below use.
  EXPECT_EQ(w.CurrentRoom, sw.cellar);

  // A random room of the range, never the current one; a range with no other room leaves the player.
  struct Case {
    int low, high;
    std::vector<int> allowed;
  } cases[] = {
      {2, 4, {3, 4}},     {2, 2, {2}},   {2, 3, {3}},  {0, 300, {3, 4}},
      {4, 2, {2}},        {-5, 1, {2}},  {150, 160, {2}},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 20; ++i) {
      ScriptWorld rw;
      // Each of the twenty runs gets its own seed, so the draw differs from run to run, yet a
      // failing run repeats.
      rw.game().rng.seed(static_cast<unsigned>(i));
      rw.Add("ANY", "ANY", "ANY", {93, c.low, c.high});
      rw.Index(0, 1, 1);
      rw.Run();
      const int now = rw.world().CurrentRoom;
      EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), now), c.allowed.end())
          << c.low << ".." << c.high << " gave " << now;
    }
  }
}

TEST(ScriptActions, FlagsCountersVariablesAndTheScore) {
  ScriptWorld sw;
  World& w = sw.world();
  Sentence& s = sw.game().sentence;
  s.NounNumber = static_cast<GameInt>(sw.lamp);
  // Variable 1 starts at the 16-bit maximum, so adding 1 to it must give -32768.
  w.Variables[1] = 32767;
  w.Variables[2] = 10;
  sw.Add("ANY", "ANY", "ANY",
         {154, 7, 155, 1, 156, 8, 157, 25, 158, 26, 160, 1, 1, 161, 2, 3, 162, 2, 2, 163, 3, 2, 95, 4, 94, 5,
          139, 5, 140, 2});
  // The last two actions name variables 26 and -1, outside the range the other tests treat as
  // valid.
  sw.Add("ANY", "ANY", "ANY", {159, 6, -3, 164, 7, -4, 164, 8, 0, 165, 9, 166, 10, 159, 26, 4, 159, -1, 4});
  // Slot 0 covers both commands, so the second command runs in the same pass as the first.
  sw.Index(0, 1, 2);
  // The second command reads the noun word 42 and the object word ABC: variable 9 expects 42, and
  // variable 10 stays 0 for a word that is no number.
  sw.Run("ANY", "42", "ABC");
  EXPECT_TRUE(w.Flag(7));
  EXPECT_FALSE(w.Flag(1));
  EXPECT_TRUE(w.Flag(8));
  EXPECT_EQ(w.Counters[25], 1);
  EXPECT_EQ(w.Variables[1], -32768);  // wraps
  EXPECT_EQ(w.Variables[2], 14);
  EXPECT_EQ(w.Variables[3], -14);
  EXPECT_EQ(w.Variables[4], sw.lamp);
  EXPECT_EQ(w.Variables[5], sw.hall);
  EXPECT_EQ(w.BonusScore, 3);
  EXPECT_EQ(w.Variables[6], -3);
  EXPECT_EQ(w.Variables[7], 0);  // a range below its start draws 0
  EXPECT_EQ(w.Variables[8], 0);
  EXPECT_EQ(w.Variables[9], 42);
  EXPECT_EQ(w.Variables[10], 0);
}

TEST(ScriptActions, OpenLockFollowAndTheRoomMarks) {
  ScriptWorld sw;
  World& w = sw.world();
  sw.game().sentence.NounNumber = static_cast<GameInt>(sw.lamp);
  // 130 and 132 name the box. 134 and 136 take no number and act on the sentence's noun, the lamp,
  // as the expectations show. 167 and 168 mark the current room.
  sw.Add("ANY", "ANY", "ANY", {130, sw.box, 132, sw.box, 134, 136, 124, sw.troll, 167, 168});
  sw.Index(0, 1, 1);
  sw.Run();
  EXPECT_TRUE(sw.Noun(sw.box).IsOpen);
  EXPECT_TRUE(sw.Noun(sw.box).Locked);
  EXPECT_TRUE(sw.Noun(sw.lamp).IsOpen);
  EXPECT_TRUE(sw.Noun(sw.lamp).Locked);
  EXPECT_TRUE(w.Creature(sw.troll)->Follows);
  EXPECT_TRUE(w.Room(sw.hall)->WinsGame);
  EXPECT_TRUE(w.Room(sw.hall)->EndsGame);
  EXPECT_FALSE(w.GameWon);  // decided at the end of the move, not here
}

TEST(ScriptActions, SetExitLinksAndUnlinksBothWays) {
  ScriptWorld sw;
  World& w = sw.world();
  const int far = AddRoom(w, "Far");
  w.Room(sw.hall)->Exits[kExitNorth] = static_cast<GameInt>(far);
  w.Room(far)->Exits[kExitSouth] = static_cast<GameInt>(sw.hall);
  // Flag 0 clear keeps the run silent, so the output check below expects nothing; the second world
  // sets it and gets the trace.
  w.SetFlag(0, false);
  sw.Add("ANY", "ANY", "ANY", {153, 1, 0});
  sw.Index(0, 1, 1);
  sw.Run();
  EXPECT_EQ(w.Room(sw.hall)->Exits[kExitNorth], 0);
  EXPECT_EQ(w.Room(far)->Exits[kExitSouth], 0);
  EXPECT_EQ(sw.Output(), "");

  // Northeast to the attic, traced; the attic's southwest exit leads back.
  ScriptWorld link;
  World& l = link.world();
  // The hall's northeast exit first leads to the cellar, so the test can check that relinking
  // leaves the cellar's own southwest exit alone.
  l.Room(link.hall)->Exits[kExitNortheast] = static_cast<GameInt>(link.cellar);
  l.SetFlag(0, true);
  // Parameter 5 is traced as direction 4 with opposite 7, the northeast and southwest slots
  // checked below. The actions with direction 13, room 150 and direction 0 print only their token
  // line.
  link.Add("ANY", "ANY", "ANY", {153, 5, link.attic, 153, 13, link.attic, 153, 5, 150, 153, 0, 0});
  link.Index(0, 1, 1);
  link.Run();
  EXPECT_EQ(l.Room(link.hall)->Exits[kExitNortheast], link.attic);
  EXPECT_EQ(l.Room(link.attic)->Exits[kExitSouthwest], link.hall);
  EXPECT_EQ(l.Room(link.cellar)->Exits[kExitSouthwest], 0);  // the old link is left as it was
  EXPECT_EQ(link.Output(),
            "For  Verb\"ANY\"  Noun \"ANY\"  Object \"ANY\"\n"
            "For  Verb# or Name#=0  Noun#=0  Object#=0\n"
            "Verb#= 0  StartIndex= 1 EndIndex= 1\n"
            "\n"
            "Considering CMD #1 ANY ANY ANY\n"
            "Token #153 2 parameters 5 4  \n"
            "Direction   = 4\n"
            "Opposite    = 7\n"
            "Target Room = 4\n"
            "Linked Room = 3\n"
            "Token #153 2 parameters 13 4  \n"
            "Token #153 2 parameters 5 150  \n"
            "Token #153 2 parameters 0 0  \n"
            "Token #0 1 parameters 0  \n");  // the padding ends the list as a false InRoom 0
}

TEST(ScriptActions, TextsScreenAndSound) {
  ScriptWorld sw;
  World& w = sw.world();
  sw.game().out.LinesSincePause = 5;
  sw.Add("ANY", "ANY", "ANY", {145, 149, 128, 9, 3, 128, 10, 10, 146, sw.cellar, 146, sw.sword, 146, 999, 150, 440, 20, 144, -3, 144, 1000});
  sw.Index(0, 1, 1);
  sw.Run();
  EXPECT_EQ(sw.tg.screen.clears, 1);
  EXPECT_EQ(sw.game().out.LinesSincePause, 1);
  EXPECT_EQ(sw.tg.screen.beeps, 1);
  // A range below its start shows its first message; a noun without a text shows its short description.
  EXPECT_EQ(sw.Output(), "\n" + Shown(9) + Shown(10) + "Sorry, I can't describe that.\nA SWORD.\n");
  // Describing the cellar by number does not mark it as visited.
  EXPECT_FALSE(w.Room(sw.cellar)->Visited);
}

TEST(ScriptActions, RedescribeRoomGivesTheFullDescriptionAtOnceEvenInBriefMode) {
  ScriptWorld sw;
  World& w = sw.world();
  // Brief mode, a hall already visited and already the last room described: token 147 must still
  // give the full description.
  w.VerboseMode = false;
  w.Room(sw.hall)->Visited = true;
  w.LastDescribedRoom = static_cast<GameInt>(sw.hall);
  sw.game().sentence.VerbWord = "GET";
  sw.Add("ANY", "ANY", "ANY", {147, kShow, 1});
  sw.Index(0, 1, 1);
  sw.Run();
  // The hall has no text of its own; its contents follow, then the next action.
  EXPECT_EQ(sw.Output(), "Sorry, I can't describe that.\n  A BOX. \n  A TROLL.\n" + Shown(1));
  EXPECT_TRUE(w.Room(sw.hall)->Visited);
  EXPECT_EQ(w.LastDescribedRoom, sw.hall);
}

TEST(ScriptActions, IllegalTokensAnywhereInTheListKeepItGoing) {
  ScriptWorld sw;
  // Codes 172, 255 and -1 sit before ShowMessage 1. Each is reported with the command number, and
  // the list still goes on to the action.
  sw.Add("ANY", "ANY", "ANY", {172, 255, -1, kShow, 1});
  sw.Index(0, 1, 1);
  sw.Run();
  EXPECT_EQ(sw.Output(), "ERROR: Illegal Token # 172 in CMD # 1\nERROR: Illegal Token # 255 in CMD # 1\n"
                         "ERROR: Illegal Token # -1 in CMD # 1\n" + Shown(1));
}

// Every code 0..255 with numbers of every wrong kind: nothing may hang, crash or leave the tables
// (the sanitizer build checks the last), and the player stays in a room.
TEST(ScriptActions, EveryTokenCodeWithParametersOutOfRange) {
  // The values straddle edges the other tests use: 25 and 26 for counters and variables, 255 and
  // 256 for flags, and 106 for kAnybody. Both 16-bit extremes are included.
  const int values[] = {-32768, -1, 0, 1, 25, 26, 106, 199, 255, 256, 299, 399, 400, 1000, 2000, 32767};
  for (int code = 0; code <= 255; ++code) {
    for (int p1 : values) {
      // The second number is the minimum, 0, the maximum, or the first number again.
      for (int p2 : {values[0], values[2], values[15], p1}) {
        ScriptWorld sw;
        World& w = sw.world();
        Sentence& s = sw.game().sentence;
        // The same numbers go into the sentence and the first two variables, so tokens that read
        // the noun, object, addressee or a variable get the wrong kinds too.
        s.NounNumber = static_cast<GameInt>(p1);
        s.ObjectNumber = static_cast<GameInt>(p2);
        s.Addressee = static_cast<GameInt>(p2);
        s.SavedAddressee = static_cast<GameInt>(p1);
        w.Variables[0] = static_cast<GameInt>(p1);
        w.Variables[1] = static_cast<GameInt>(p2);
        // Three replies of 5 answer any token that reads from the keyboard; a question still
        // waiting after them meets the end of input.
        sw.tg.keys.input = "5\n5\n5\n";
        // The code appears twice, first with p1 and p2 and then with 0 and 1, before the list's
        // zero padding.
        sw.Add("ANY", "ANY", "ANY", {code, p1, p2, code, 0, 1});
        // The second command redirects to verb p2, so a redirection to each of the values is
        // exercised.
        sw.Add("ANY", "ANY", "ANY", {kShow, 1}, p2);
        // Five verb slots, 0, 106, 107, 300 and 399, each cover both commands.
        for (int v : {0, 106, 107, 300, 399}) sw.Index(v, 1, 2);
        try {
          sw.Run();
        } catch (const EndOfInput&) {
          // A question that no reply answers ends the game as the end of input does.
        }
        // ASSERT stops the test at the first failure and reports the code and both numbers that
        // caused it.
        ASSERT_TRUE(w.IsRoom(w.CurrentRoom)) << code << " " << p1 << " " << p2;
      }
    }
  }
}

}  // namespace
}  // namespace zelt::test
