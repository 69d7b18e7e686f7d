// Reading a source's JSON text, with syntax errors told in the packer's own words.
#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace zelt::pack {

// The JSON of a source text; a text that is no JSON throws PackError "NAME:LINE:COLUMN: what is wrong".
nlohmann::json ParseSourceText(std::string_view text, const std::string& name);
// The same for a file; one that cannot be read throws PackError with the system's reason.
nlohmann::json ReadSourceFile(const std::string& path);

}  // namespace zelt::pack
