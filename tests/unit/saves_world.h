// Shared helpers of the save and restore tests: packed games, save files on disk, scripted dialogues.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "saves/save.h"
#include "saves/save_file.h"
#include "support/fixture.h"

namespace zelt::test {

// The small fixture packed into a fresh directory; returns the game's path (directory + "/SMALL").
inline std::string PackSmall() { return PackFixtureFile("tests/fixtures/small.json"); }

inline std::unique_ptr<TestGame> LoadGame(const std::string& gamePath) {
  auto tg = std::make_unique<TestGame>();
  LoadFixture(*tg, gamePath);
  return tg;
}

inline std::string DirectoryOf(const std::string& gamePath) {
  return std::filesystem::path(gamePath).parent_path().string();
}

inline std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// The lines of a save file; each must end with CR LF.
inline std::vector<std::string> CrLfLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find("\r\n", from);
    if (end == std::string::npos) {
      lines.push_back(text.substr(from) + "<no line end>");
      break;
    }
    lines.push_back(text.substr(from, end - from));
    from = end + 2;
  }
  return lines;
}

inline std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\r\n";
  return out;
}

// Saves under name in the game's directory (no change of directory); returns what was shown.
inline std::string SaveAs(TestGame& tg, const std::string& name) {
  tg.keys.input = "N\n" + name + "\n";
  tg.keys.pos = 0;
  SaveGame(tg.game, [](const std::string&) { return std::optional<std::uint64_t>(1'000'000'000); });
  return tg.Output();
}

inline std::string RestoreFrom(TestGame& tg, const std::string& name) {
  tg.keys.input = "N\n" + name + "\n";
  tg.keys.pos = 0;
  RestoreGame(tg.game);
  return tg.Output();
}

// Every saved field of the game as one text, to see that nothing changed.
inline std::string SavedState(const Game& g) { return FormatSaveFile(CaptureGame(g)); }

// Empty when the two states are the same; otherwise the first line that differs.
inline std::string StateDifference(const std::string& before, const std::string& after) {
  std::vector<std::string> a = CrLfLines(before), b = CrLfLines(after);
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    std::string x = i < a.size() ? a[i] : "<none>", y = i < b.size() ? b[i] : "<none>";
    if (x != y) return "save line " + std::to_string(i + 1) + ": \"" + x + "\" became \"" + y + "\"";
  }
  return {};
}

}  // namespace zelt::test
