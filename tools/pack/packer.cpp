// The game packer.
#include "packer.h"

namespace zelt::pack {

void PackGame(const nlohmann::json&, const std::string&) { throw PackError("not yet written"); }

}  // namespace zelt::pack
