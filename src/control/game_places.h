// Finding the game the player named: a path, a game file, a directory, or a name in the game places.
#pragma once

#include <string>
#include <vector>

namespace zelt {

// Where games are looked for by name, in order: the current directory (""), the player's own
// games ($XDG_DATA_HOME/zelt/games) and the installed games. Places that are one directory appear once.
std::vector<std::string> GamePlaces();

// The names (upper case, sorted) of the compiled games directly in dir: those whose index, room
// and description files are all there, in any case of letters.
std::vector<std::string> GamesIn(const std::string& dir);

struct FoundGame {
  std::string game;     // the game argument to play: a path whose base name names the game
  std::string problem;  // when the argument names no single game in a way that can be told
};

// Reads a game argument. A path to one of the game's files, a directory holding exactly one game,
// and a bare name found in one of the places all name that game; anything else is kept as typed,
// so that the file check reports it as it always did.
FoundGame FindGame(const std::string& typed, const std::vector<std::string>& places);

// The text of --list: each place and the games in it.
std::string ListGames(const std::vector<std::string>& places);

}  // namespace zelt
