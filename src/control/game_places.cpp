// Game arguments that are not a bare game path, and the places games are found in.
#include "control/game_places.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string_view>

#include "console/strings.h"
#include "game/game.h"
#include "platform/files.h"

#ifndef ZELT_GAMES_DIR
// An empty value means the build gave no directory, and GamePlaces then adds no installed place.
#define ZELT_GAMES_DIR ""
#endif

namespace zelt {
namespace fs = std::filesystem;
namespace {

// Suffixes stripped from an argument that names one of the game's files; each is matched against
// the end of the argument ignoring case, in this order.
constexpr std::array<std::string_view, 8> kGameExtensions = {".DA1", ".DA2", ".DA3", ".DA4",
                                                             ".DA5", ".D$$", ".TTL", ".INS"};

// The three files whose presence makes a directory hold a game for IsGameIn and IsGameListed; the
// other extensions are accepted in an argument but never required.
constexpr std::array<std::string_view, 3> kNeededExtensions = {".DA1", ".DA2", ".D$$"};

// Each needed file is looked up on disk on its own, ignoring case, and the search stops at the
// first missing one.
bool IsGameIn(const std::string& dir, const std::string& name) {
  for (std::string_view ext : kNeededExtensions) {
    if (!FindFileAnyCase(dir, name + std::string(ext))) return false;
  }
  return true;
}

// As above, against a listing already read: a directory of many games is read once, not once per file.
bool IsGameListed(const std::vector<std::string>& files, const std::string& name) {
  return std::all_of(kNeededExtensions.begin(), kNeededExtensions.end(), [&](std::string_view ext) {
    const std::string wanted = name + std::string(ext);
    return std::any_of(files.begin(), files.end(), [&](const std::string& f) { return EqualIgnoringCase(f, wanted); });
  });
}

// An argument names a game when GameFilesFor yields a non-empty game name and all three needed
// files are in that name's directory.
bool NamesGame(const std::string& typed) {
  const GameFiles files = GameFilesFor(typed);
  return !files.GameName.empty() && IsGameIn(files.directory, files.GameName.str());
}

// The argument without an extension of the game's files, or empty when it has none.
std::string WithoutGameExtension(const std::string& typed) {
  // Example: "games/castle.da1" (16 characters) ends in ".DA1" ignoring case, so "games/castle"
  // comes back; the size test keeps a bare ".DA1" from giving an empty result, which would read as
  // no extension.
  for (std::string_view ext : kGameExtensions) {
    if (typed.size() > ext.size() && EqualIgnoringCase(std::string_view(typed).substr(typed.size() - ext.size()), ext)) {
      return typed.substr(0, typed.size() - ext.size());
    }
  }
  return {};
}

// An empty place stands for the current directory, so "." is compared; any error, such as a path
// that does not exist, counts as a different place.
bool SamePlace(const std::string& a, const std::string& b) {
  std::error_code ec;
  return fs::equivalent(a.empty() ? "." : a, b.empty() ? "." : b, ec);
}

// The current directory is spelled out for --list, with its absolute path when that can be read.
std::string Shown(const std::string& dir) {
  if (!dir.empty()) return dir;
  std::error_code ec;
  fs::path here = fs::current_path(ec);
  return ec ? std::string("the current directory") : "the current directory (" + here.string() + ")";
}

std::string JoinedNames(const std::vector<std::string>& names) {
  std::string out;
  // A separator goes before every name but the first: {"A", "B"} gives "A, B".
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

std::vector<std::string> GamePlaces() {
  // The current directory comes first, so a game here wins over one of the same name elsewhere.
  std::vector<std::string> candidates{""};
  if (std::string data = UserDataDirectory(); !data.empty()) candidates.push_back(JoinPath(data, "zelt/games"));
  if (std::string installed = ZELT_GAMES_DIR; !installed.empty()) candidates.push_back(installed);
  std::vector<std::string> places;
  for (const std::string& c : candidates) {
    // A candidate equal to a kept place, or the same directory by another path, is dropped, so the
    // first spelling and the search order stay.
    bool known = std::any_of(places.begin(), places.end(), [&](const std::string& p) { return p == c || SamePlace(p, c); });
    if (!known) places.push_back(c);
  }
  return places;
}

std::vector<std::string> GamesIn(const std::string& dir) {
  std::vector<std::string> games;
  const std::vector<std::string> files = ListDirectory(dir);
  for (const std::string& file : files) {
    // Only an index file (.DA1) starts a candidate; a base name of 4 characters or fewer cannot
    // hold ".DA1" with a name before it.
    if (file.size() <= 4 || !EqualIgnoringCase(std::string_view(file).substr(file.size() - 4), ".DA1")) continue;
    const std::string name = GameFilesFor(file.substr(0, file.size() - 4)).GameName.str();
    // A name the system would cut or split cannot be played by that name.
    if (name.size() != file.size() - 4 || name.find('/') != std::string::npos || name.find('\\') != std::string::npos) continue;
    // Index files differing only in case give one name; the find keeps it listed once.
    if (std::find(games.begin(), games.end(), name) == games.end() && IsGameListed(files, name)) games.push_back(name);
  }
  // Sorted so that --list and the several-games message show the names in a fixed order.
  std::sort(games.begin(), games.end());
  return games;
}

FoundGame FindGame(const std::string& typed, const std::vector<std::string>& places) {
  // An empty argument, or one that already names a game, is returned unchanged with no problem.
  if (typed.empty() || NamesGame(typed)) return {typed, {}};
  std::string path = typed;
  // Backslashes become slashes so that "games\castle" is tested as a directory and a path just as
  // "games/castle" is.
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  if (IsDirectory(path)) {
    std::vector<std::string> games = GamesIn(path);
    if (games.size() == 1) return {JoinPath(path, games.front()), {}};
    // File names from disk and the typed path reach the terminal only escaped.
    const std::string shown = EscapedForTerminal(typed);
    if (games.empty()) return {typed, "there is no compiled game in the directory " + shown + " (zelt --list shows the games it finds)"};
    // The whole message is escaped, since it carries game names read from disk as well as the
    // typed path; the suggested command names the first game in sorted order.
    return {typed, EscapedForTerminal("the directory " + typed + " holds several games (" + JoinedNames(games) +
                                      "); name one: zelt " + JoinPath(path, games.front()))};
  }
  std::string stripped = WithoutGameExtension(path);
  // Typing "CASTLE.DA1" where the game lies resolves to "CASTLE".
  if (!stripped.empty() && NamesGame(stripped)) return {stripped, {}};
  // A bare name is looked for in the places; a path names one place only.
  const std::string& bare = stripped.empty() ? path : stripped;
  // Only a name without a slash is searched for; the first place in the given order that holds it
  // wins.
  if (bare.find('/') == std::string::npos) {
    const std::string name = GameFilesFor(bare).GameName.str();
    for (const std::string& place : places) {
      if (!name.empty() && IsGameIn(place, name)) return {JoinPath(place, name), {}};
    }
  }
  // Left as typed with no problem, so that CheckGameFiles gives its own report.
  return {typed, {}};
}

std::string ListGames(const std::vector<std::string>& places) {
  std::string out;
  bool any = false;
  for (const std::string& place : places) {
    out += "Games in " + EscapedForTerminal(Shown(place)) + ":\n";
    // A place that is not a directory, such as a data directory never made, is listed as "(none)"
    // without being read.
    std::vector<std::string> games = IsDirectory(place) ? GamesIn(place) : std::vector<std::string>{};
    if (games.empty()) out += "  (none)\n";
    for (const std::string& g : games) out += "  " + EscapedForTerminal(g) + "\n";
    any = any || !games.empty();
  }
  out += any ? "Play one with: zelt NAME\n" : "No game found. Name a game's directory or its path: zelt path/GAME\n";
  return out;
}

}  // namespace zelt
