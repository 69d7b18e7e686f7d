// Movement, the description step, hostility, death and the summary on worlds built in memory.
#include <gtest/gtest.h>

#include "actions/look.h"
#include "actions/move.h"
#include "control/end_game.h"
#include "creatures/hostility.h"
#include "support/test_game.h"

namespace zelt {
namespace {

using test::AddCreature;
using test::AddNoun;
using test::AddRoom;
using test::TestGame;

struct PlayTest : ::testing::Test {
  void SetUp() override {
    World& w = tg.world();
    hall = AddRoom(w, "Hall");
    yard = AddRoom(w, "Yard");
    w.CurrentRoom = static_cast<GameInt>(hall);
    w.LastDescribedRoom = static_cast<GameInt>(hall);
  }
  TestGame tg;
  int hall = 0;
  int yard = 0;
};

TEST_F(PlayTest, ExitsLeadToRoomsOrMessagesOrNowhere) {
  World& w = tg.world();
  RoomRecord& h = *w.Room(hall);
  h.Exits[kExitNorth] = static_cast<GameInt>(yard);
  h.Exits[kExitSouth] = 1000;
  h.Exits[kExitEast] = 200;  // a noun number is no exit
  h.Exits[kExitWest] = 1003;
  MoveInDirection(tg.game, "SOUTH");
  MoveInDirection(tg.game, "EAST");
  MoveInDirection(tg.game, "ENTER");
  MoveInDirection(tg.game, "EXIT");
  MoveInDirection(tg.game, "SPECIAL");
  MoveInDirection(tg.game, "WEST");
  EXPECT_EQ(tg.Output(),
            "You can't go south from here!\n"
            "You can't go east from here!\n"
            "There's nothing to enter here!\n"
            "Exiting doesn't seem appropriate just now.\n"
            "You can't go special from here!\n"
            "MESSAGE 3 is missing from .MSG file!\n");
  EXPECT_EQ(w.CurrentRoom, hall);
  MoveInDirection(tg.game, "NORTH");
  EXPECT_EQ(w.CurrentRoom, yard);
}

TEST_F(PlayTest, HostileCreatureWithHighestNumberBlocksOnlyInTheLight) {
  World& w = tg.world();
  w.Room(hall)->Exits[kExitNorth] = static_cast<GameInt>(yard);
  int troll = AddCreature(w, "TROLL", hall);
  int ogre = AddCreature(w, "OGRE", hall);
  w.Creature(troll)->Hostile = true;
  w.Creature(ogre)->Hostile = true;
  w.Creature(ogre)->Follows = true;
  MoveInDirection(tg.game, "NORTH");
  EXPECT_EQ(tg.Output(), "The ogre blocks your way and will not let you leave!\n");
  EXPECT_EQ(w.CurrentRoom, hall);

  w.Room(hall)->LightNeeded = 1;  // dark: nobody blocks, and the follower comes along
  MoveInDirection(tg.game, "NORTH");
  EXPECT_EQ(tg.Output(), "");
  EXPECT_EQ(w.CurrentRoom, yard);
  EXPECT_EQ(w.Creature(ogre)->Location, yard);
  EXPECT_EQ(w.Creature(troll)->Location, hall);
}

TEST_F(PlayTest, ListExitsInItsOrderAndTheNoneForm) {
  World& w = tg.world();
  RoomRecord& h = *w.Room(hall);
  h.Exits[kExitEast] = static_cast<GameInt>(yard);
  h.Exits[kExitNorth] = static_cast<GameInt>(yard);
  h.Exits[kExitUp] = 1002;
  ListExits(tg.game, hall);
  EXPECT_EQ(tg.Output(), "Obvious directions: north east  \n");
  h.Exits = {};
  h.Exits[kExitUp] = 1002;
  ListExits(tg.game, hall);
  EXPECT_EQ(tg.Output(), "Obvious directions: NONE\n\n");
  h.LightNeeded = 1;
  ListExits(tg.game, hall);
  EXPECT_EQ(tg.Output(), "It is too dark to see any exits!\n");
}

TEST_F(PlayTest, DescriptionStepFollowsModeAndVisits) {
  World& w = tg.world();
  AddNoun(w, "LAMP", yard);
  test::RecountPlaces(w);
  w.VerboseMode = false;
  tg.game.sentence.VerbWord = "NORTH";
  w.CurrentRoom = static_cast<GameInt>(yard);
  DescribeRoom(tg.game);  // unvisited on arrival: full description, no title without the printer
  EXPECT_EQ(tg.Output(), "Sorry, I can't describe that.\n  A LAMP. \n");
  DescribeRoom(tg.game);  // a failed move in a room that was new on arrival describes it again
  EXPECT_EQ(tg.Output(), "Sorry, I can't describe that.\n  A LAMP. \n");
  tg.game.sentence.VerbWord = "GET";
  DescribeRoom(tg.game);
  EXPECT_EQ(tg.Output(), "");

  w.CurrentRoom = static_cast<GameInt>(hall);
  tg.game.sentence.VerbWord = "SOUTH";
  w.Room(hall)->Visited = true;
  DescribeRoom(tg.game);  // brief mode, visited: the title and the lists
  EXPECT_EQ(tg.Output(), "<< Hall >>\n");

  w.Room(hall)->LightNeeded = 1;
  tg.game.sentence.VerbWord = "GET";
  DescribeRoom(tg.game);
  EXPECT_EQ(tg.Output(), "It is pitch black. You can see nothing, not even your hands.\n");
  w.Room(hall)->LightNeeded = 250;  // a light that names no noun: dark, never a read outside the table
  DescribeRoom(tg.game);
  EXPECT_EQ(tg.Output(), "For some reason, you can't see anything here.\n");
}

TEST_F(PlayTest, PatienceFiveWarnsAfterTurnsThreeAndFourAndAttacksAfterFive) {
  World& w = tg.world();
  int troll = AddCreature(w, "TROLL", hall);
  CreatureRecord& t = *w.Creature(troll);
  t.Hostile = true;
  t.Patience = 5;
  t.AttackThreshold = 10;
  t.Gender = 2;
  w.Counters[3] = 1;
  w.Counters[4] = -2;
  std::string out;
  for (int turn = 1; turn <= 5; ++turn) {
    CreatureHostility(tg.game);
    out += "[" + std::to_string(turn) + "]" + tg.Output();
  }
  EXPECT_EQ(out,
            "[1][2][3]  The troll seems to be getting angrier!\n[4]  The troll seems to be getting angrier!\n[5]\n"
            "The troll seems to calm down for a moment,\nbut suddenly attacks.\n"
            "Hands suddenly grasp our throat and begin to\nsqueeze and squeeze and squeeze!!\n"
            "You fight for breath, but the struggle is in vain.\n");
  EXPECT_TRUE(w.PlayerDead);
  EXPECT_EQ(t.AngerTurns, 0);
  EXPECT_EQ(w.Counters[3], 6);
  EXPECT_EQ(w.Counters[4], -2);
}

TEST_F(PlayTest, ProvokedAttackResetsTimesAttackedAndDarknessCalms) {
  World& w = tg.world();
  int rat = AddCreature(w, "RAT", hall);
  CreatureRecord& r = *w.Creature(rat);
  r.Hostile = true;
  r.AttackThreshold = 0;
  r.AngerTurns = 2;
  w.Room(hall)->LightNeeded = 1;
  CreatureHostility(tg.game);
  EXPECT_FALSE(w.PlayerDead);
  EXPECT_EQ(r.AngerTurns, 0);
  w.Room(hall)->LightNeeded = 0;
  r.TimesAttacked = 2;
  CreatureHostility(tg.game);
  EXPECT_TRUE(w.PlayerDead);
  EXPECT_EQ(r.TimesAttacked, 0);
  EXPECT_NE(tg.Output().find("Its mouth opens to reveal\n"), std::string::npos);
}

TEST_F(PlayTest, ResurrectionWordingsByLivesUsed) {
  World& w = tg.world();
  w.MaxLives = 3;
  w.ResurrectionRoom = static_cast<GameInt>(yard);
  struct Case {
    int livesUsed;
    const char* answer;
    bool dead;
    const char* start;
  } cases[] = {
      {1, "yes\n", false, "\nOh dear, you seem to have gotten yourself killed.\n\n"},
      {2, "Y\n", false, "\nOh you clumsy oaf, you've gone and done it again!\n"},
      {3, "no\n", true, "\nOh you clumsy oaf, you've gone and done it again!\n"},
      {3, "\n", true, "\nOh you clumsy oaf"},
      {4, "", true, "\nI'm all out of orange smoke, and you've used all of\nyour available lives. Better luck next time!\n"},
  };
  for (const Case& c : cases) {
    w.LivesUsed = static_cast<GameInt>(c.livesUsed);
    w.PlayerDead = true;
    w.CurrentRoom = static_cast<GameInt>(hall);
    tg.keys.input = c.answer;
    tg.keys.pos = 0;
    DeathAndResurrection(tg.game);
    std::string out = tg.Output();
    EXPECT_EQ(out.rfind(c.start, 0), 0u) << out;
    EXPECT_EQ(w.PlayerDead, c.dead) << c.livesUsed;
    EXPECT_EQ(w.CurrentRoom, c.dead ? hall : yard);
    if (!c.dead) {
      EXPECT_NE(out.find("                 ---- POOF----\n"), std::string::npos);
    }
  }
}

TEST_F(PlayTest, SummaryCountsVisitedPlaceholdersOnlyAsSeen) {
  World& w = tg.world();
  int none = AddRoom(w, "none");
  w.Room(none)->Visited = true;
  w.Room(none)->Points = 7;
  w.Room(hall)->Visited = true;
  w.Turns = 12;
  w.SaveCount = 1;
  FinalSummary(tg.game);
  EXPECT_EQ(tg.Output(),
            "You have seen 2 locations (out of 2), in 12 turns.\n"
            "Your score is 7 out of a possible 0 points.\n"
            "(This game was saved 1 times and restored 0 times.)\n");
}

}  // namespace
}  // namespace zelt
