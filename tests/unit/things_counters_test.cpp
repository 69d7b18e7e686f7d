// The place counters stay equal to the nouns at each place through a long game of handling things.
#include "control/turn_loop.h"
#include "support/fixture.h"
#include "things_world.h"

namespace zelt::test {
namespace {

// Plays fifty typed lines through PlayLine against a game loaded from the things fixture. After
// each line it checks that every place's counter still equals the number of nouns at that place,
// so the first line that breaks the rule is the one reported.
TEST(ThingsCounters, StayTrueThroughAMixedGame) {
  TestGame tg;
  LoadFixture(tg, PackFixtureFile("tests/fixtures/things.json"));
  Game& g = tg.game;
  World& w = g.world;
  // Puts the player in the fixture's start room, so the first GET ALL acts there.
  w.CurrentRoom = w.StartRoom;
  ASSERT_TRUE(CountersMatchLocations(w));

  // The order matters. The key has to be picked up again before OPEN CHEST WITH KEY, and the trunk
  // has to be opened by OPEN ALL before the casket can go into it.
  const char* const lines[] = {
      "GET ALL",  "PUT PEA IN CASKET",  "PUT BEAN IN CASKET", "PUT KEY UNDER MAT", "PUT MAT ON TABLE",
      "WEAR KEY", "PUT KEY NEAR BEAN",  "GET BEAN",           "PUT CASKET ON TABLE", "DROP ALL",
      "GET KEY",  "OPEN CHEST WITH KEY", "GET GEM",           "PUT GEM IN CASKET", "WEAR KEY",
      "PUT KEY BY GEM", "GET KEY AND DROP KEY", "GET CASKET", "PUT LAMP BESIDE PEA", "NORTH",
      "GET SACK", "GET CLOAK",          "WEAR CLOAK",         "DROP SACK",          "WEAR CLOAK",
      "SOUTH",    "UP",                 "WEAR ALL",           "DOWN",               "PUT HAT IN CASKET",
      "PUT BOOTS NEAR TABLE", "REMOVE ALL", "TAKE OFF BOOTS",   "SOUTH",              "GET BREAD",
      "PUT BREAD IN CASKET", "EAT BREAD", "EAT ALL",          "DRINK WELL",         "DROP ALL",
      "GET ALL",  "NORTH",              "EAST",               "OPEN ALL",           "PUT CASKET IN TRUNK",
      "GET ALL",  "DROP ALL",           "CLOSE ALL",          "GET ALL",            "WEST",
  };
  for (const char* line : lines) {
    // Each line is fed as a fresh sentence: the previous verb, the sentence-chaining flags and the
    // line count are reset, so nothing from the last line carries into this one.
    g.line.InputLine = line;
    g.line.PreviousVerb = " ";
    g.line.MoreSentences = g.line.SeveralSentences = false;
    g.out.LinesSincePause = 0;
    PlayLine(g);
    // The failure message names the line that broke the counters and dumps all the output so far.
    ASSERT_TRUE(CountersMatchLocations(w)) << "after " << line << "\n" << tg.Output();
  }
  // The game really moved things: some were eaten, some packed away, some worn.
  const std::string out = tg.Output();
  // Counters that agree would also pass if nothing moved. These replies show that real moves
  // happened: packing into the trunk, positioning inside a container, and placing near the table.
  EXPECT_NE(out.find("You have put the casket in the trunk."), std::string::npos) << out;
  EXPECT_NE(out.find("The key is now in the casket by the gem."), std::string::npos) << out;
  EXPECT_NE(out.find("The boots are now near the table."), std::string::npos) << out;
  EXPECT_FALSE(w.PlayerDead);
}

}  // namespace
}  // namespace zelt::test
