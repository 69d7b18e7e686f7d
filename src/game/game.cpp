// Game file names, and drawing numbers from the random engine.
#include "game/game.h"

#include <cstdint>

#include "console/strings.h"
#include "platform/files.h"

namespace zelt {

// A packed game joins the directory and name without searching the disk. Otherwise the file is
// found in any case. If it isn't found, the plain joined path is still returned, so callers always
// get a path.
std::string GameFiles::PathOf(std::string_view extension) const {
  std::string name = GameName.str();
  name += extension;
  if (packed) return JoinPath(directory, name);
  if (auto found = FindFileAnyCase(directory, name)) return *found;
  return JoinPath(directory, name);
}

int DrawInRange(std::mt19937& engine, int a, int b) {
  if (b <= a) return a;
  constexpr std::uint64_t kOutputs = std::uint64_t{1} << 32;
  // n is computed in 64 bits so the widest range fits. With a=INT_MIN and b=INT_MAX, n is 2^32,
  // the limit is 2^32, and no output is redrawn.
  const std::uint64_t n = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
  // Example: a=1, b=6 gives n=6. 2^32 mod 6 is 4, so the limit is 4294967292. An output of
  // 4294967293 is drawn again, while x=10 gives 1 + 10%6 = 5.
  const std::uint64_t limit = kOutputs - kOutputs % n;
  std::uint64_t x = engine();
  while (x >= limit) x = engine();
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(x % n));
}

std::optional<std::string_view> GameFiles::PackedFile(std::string_view extension) const {
  if (!packed) return std::nullopt;
  auto it = packed->find(std::string(extension));
  if (it == packed->end()) return std::nullopt;
  return std::string_view(it->second);
}

// Example: "games\Zork" becomes "games/Zork", giving directory "games", GameName "ZORK" and GameId
// "ZORK.DAT". For "/Zork" the directory stays "/", because a one-character directory keeps its
// slash.
GameFiles GameFilesFor(std::string_view game) {
  std::string arg(game);
  for (char& c : arg) {
    if (c == '\\') c = '/';
  }
  GameFiles files;
  std::string base = arg;
  if (std::size_t slash = arg.rfind('/'); slash != std::string::npos) {
    files.directory = arg.substr(0, slash + 1);
    base = arg.substr(slash + 1);
    if (files.directory.size() > 1) files.directory.pop_back();
  }
  files.GameName = base;
  TrimUpper(files.GameName);
  files.GameId = files.GameName;
  files.GameId += ".DAT";
  return files;
}

}  // namespace zelt
