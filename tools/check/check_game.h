// Checking a game from its JSON source or from its compiled files, with places named accordingly.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "checker.h"
#include "writer.h"

namespace zelt::check {

// Findings for a JSON source file; a source the packer refuses is one error with its message.
std::vector<Finding> CheckSourceFile(const std::string& path);
// Findings for a source the packer has read, named by the source's paths and ids.
std::vector<Finding> CheckPackedSource(const nlohmann::json& source, const pack::PackedGame& game,
                                       const std::string& path);
// Findings for a compiled game (GAME as zelt takes it); throws GameFileError for a broken game.
std::vector<Finding> CheckCompiledGame(const std::string& game);
// Exit status for the findings: 0 clean, 1 warnings only, 2 errors.
int ExitStatus(const std::vector<Finding>& findings);

}  // namespace zelt::check
