// Fixture games for tests: packing a JSON source into a fresh directory and loading the result.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "support/test_game.h"

namespace zelt::test {

// A new empty directory, removed when the test program ends.
std::string FreshDirectory();
// Packs the source into a fresh directory as NAME.DA1 ...; returns directory + "/" + NAME.
// Throws pack::PackError for a faulty source.
std::string PackFixture(const nlohmann::json& source, std::string name = "GAME");
// The same for a JSON file; a relative path is taken from the source tree. NAME defaults to the
// file's stem in upper case.
std::string PackFixtureFile(const std::string& path, std::string name = "");
// The bytes of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
// Reads a JSON file (relative paths from the source tree).
nlohmann::json ReadFixtureSource(const std::string& path);
// Loads a packed game into a test game as start-up does: the file names, the world, the description file.
void LoadFixture(Game& g, const std::string& gamePath);
inline void LoadFixture(TestGame& t, const std::string& gamePath) { LoadFixture(t.game, gamePath); }

}  // namespace zelt::test
