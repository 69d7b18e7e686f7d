// Game file names.
#include "game/game.h"

#include "platform/files.h"

namespace zelt {

std::string GameFiles::PathOf(std::string_view extension) const {
  std::string name = GameName.str();
  name += extension;
  if (auto found = FindFileAnyCase(directory, name)) return *found;
  return JoinPath(directory, name);
}

}  // namespace zelt
