// zelt-map: what the graph marks, and what a save's map leaves out.
#include <gtest/gtest.h>

#include "map.h"
#include "source_game.h"
#include "world/loader.h"

namespace zelt::map {
namespace {

World DemoWorld() {
  play::PackedSource packed = play::PackSourceFile(std::string(ZELT_SOURCE_DIR) + "/games/demo.json");
  EXPECT_TRUE(packed.Ok());
  GameFiles files = GameFilesFor("demo");
  files.packed = packed.files;
  World w;
  LoadWorld(w, files);
  return w;
}

TEST(Map, MarksEveryKindOfExitAndDarkRooms) {
  World w = DemoWorld();
  std::string dot = MapAsDot(w, std::nullopt);
  for (const char* part : {
           "r2 [label=\"Jetty\\nstart\"",                                   // the start
           "r2 -> r3 [dir=both, taillabel=\"n\", headlabel=\"s\"]",         // a passage both ways, once
           "r7 -> r6 [label=\"s (one way)\"]",                              // one way
           "label=\"message 1\"",                                          // a message exit
           "special: push, pull, turn or play the rusty chain",            // a special exit by a noun
           "special: the magic word",                                      // and by the magic word
           "Cellar\\ndark: needs a lit light (storm lantern)",             // a dark room and its light
           "On the Reef\\nkills the player",
       }) {
    EXPECT_NE(dot.find(part), std::string::npos) << part << "\n" << dot;
  }
  EXPECT_EQ(dot.find("r3 -> r2"), std::string::npos) << "a two-way passage drawn twice";
}

TEST(Map, ASavesMapShowsOnlyWhatWasSeen) {
  World w = DemoWorld();
  Explored seen;
  seen.visited = {2, 3};
  seen.here = 3;
  std::string dot = MapAsDot(w, seen);
  EXPECT_NE(dot.find("r3 [label=\"Cliff Path\\nyou are here\""), std::string::npos) << dot;
  EXPECT_EQ(dot.find("Cottage"), std::string::npos) << dot;
  EXPECT_EQ(dot.find("special"), std::string::npos);
  EXPECT_NE(dot.find("r3 -> u"), std::string::npos) << "an exit to a room not seen leads to ?";
}

}  // namespace
}  // namespace zelt::map
