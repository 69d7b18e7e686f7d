// Naming a game: a path, one of its files, its directory, or a bare name found in the game places.
#include <filesystem>

#include <gtest/gtest.h>

#include "control/game_places.h"
#include "saves_world.h"

namespace zelt::test {
namespace {
namespace fs = std::filesystem;

TEST(FindGame, EveryWayOfNamingOneGameNamesIt) {
  const std::string game = PackSmall();  // dir/SMALL
  const std::string dir = DirectoryOf(game);
  const std::string empty = FreshDirectory();
  const std::vector<std::string> places{empty, dir};
  const struct {
    std::string typed, played;
  } cases[] = {
      {dir + "/SMALL", dir + "/SMALL"},
      {dir + "/small", dir + "/small"},  // the name in any case is the file check's business
      {dir + "/SMALL.DA1", dir + "/SMALL"},
      {dir + "/small.da1", dir + "/small"},
      {dir + "/SMALL.D$$", dir + "/SMALL"},
      {dir + "\\SMALL.TTL", dir + "/SMALL"},
      {dir, dir + "/SMALL"},
      {dir + "/", dir + "/SMALL"},
      {"SMALL", dir + "/SMALL"},      // found in a place
      {"small.DA1", dir + "/SMALL"},  // and by its file's name
      // Not found: kept as typed, for the file check's own messages.
      {"NOGAME", "NOGAME"},
      {empty + "/SMALL", empty + "/SMALL"},
      {dir + "/SMALL.TXT", dir + "/SMALL.TXT"},
      {"/no/such/dir/SMALL", "/no/such/dir/SMALL"},
  };
  for (const auto& c : cases) {
    FoundGame found = FindGame(c.typed, places);
    EXPECT_EQ(found.game, c.played) << c.typed;
    EXPECT_EQ(found.problem, "") << c.typed;
  }
}

TEST(FindGame, ADirectoryWithoutOneGameIsToldApart) {
  const std::string dir = DirectoryOf(PackSmall());
  fs::copy(DirectoryOf(PackFixtureFile("tests/fixtures/small.json", "OTHER")), dir);
  EXPECT_EQ(GamesIn(dir), (std::vector<std::string>{"OTHER", "SMALL"}));
  FoundGame several = FindGame(dir, {});
  EXPECT_EQ(several.problem, "the directory " + dir + " holds several games (OTHER, SMALL); name one: zelt " + dir + "/OTHER");

  const std::string empty = FreshDirectory();
  WriteText(empty + "/HALF.DA1", "");  // an index without the rest is no game
  EXPECT_EQ(GamesIn(empty), std::vector<std::string>{});
  EXPECT_EQ(FindGame(empty, {}).problem,
            "there is no compiled game in the directory " + empty + " (zelt --list shows the games it finds)");
}

TEST(ListGames, ShowsEachPlaceAndItsGames) {
  const std::string dir = DirectoryOf(PackSmall());
  const std::string empty = FreshDirectory();
  EXPECT_EQ(ListGames({dir, empty, "/no/such/place"}),
            "Games in " + dir + ":\n  SMALL\nGames in " + empty + ":\n  (none)\nGames in /no/such/place:\n  (none)\n"
            "Play one with: zelt NAME\n");
  // Names from disk reach the terminal escaped.
  const std::string odd = DirectoryOf(PackFixtureFile("tests/fixtures/small.json", "E\x1b[2J"));
  EXPECT_EQ(ListGames({odd}), "Games in " + odd + ":\n  E\\x1b[2J\nPlay one with: zelt NAME\n");
  EXPECT_EQ(ListGames({empty}), "Games in " + empty + ":\n  (none)\nNo game found. Name a game's directory or its path: zelt path/GAME\n");
}

TEST(GamePlaces, TheCurrentDirectoryThePlayersGamesAndTheInstalledOnes) {
  std::vector<std::string> places = GamePlaces();
  ASSERT_GE(places.size(), 2u);
  EXPECT_EQ(places[0], "");
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') {
    EXPECT_EQ(places[1], std::string(xdg) + "/zelt/games");
  }
  EXPECT_EQ(places.back().substr(places.back().size() - std::string("/games/zelt").size()), "/games/zelt");
}

}  // namespace
}  // namespace zelt::test
