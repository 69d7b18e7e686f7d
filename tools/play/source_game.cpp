// Packing a source in memory: the packer's layout without its files, and the checker's findings.
#include "source_game.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "check_game.h"
#include "packer.h"
#include "source_json.h"

namespace zelt::play {

bool IsSourcePath(std::string_view arg) {
  if (arg.size() < 5) return false;
  std::string tail(arg.substr(arg.size() - 5));
  for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return tail == ".json";
}

std::string GameArgumentOf(std::string_view sourcePath) {
  return std::string(IsSourcePath(sourcePath) ? sourcePath.substr(0, sourcePath.size() - 5) : sourcePath);
}

PackedSource PackSourceFile(const std::string& path) {
  PackedSource result;
  // The checker words a refused source best (the place, every fault); it is only asked on failure.
  auto refused = [&]() {
    if (!std::ifstream(path, std::ios::binary)) {
      result.errors.push_back("error: " + path + ": cannot open the source");
      return result;
    }
    for (const check::Finding& f : check::CheckSourceFile(path)) {
      if (f.severity == check::Severity::Error) result.errors.push_back(check::Describe(f));
    }
    if (result.errors.empty()) result.errors.push_back("error: " + path + ": the source cannot be packed");
    return result;
  };
  try {
    nlohmann::json source = pack::ReadSourceFile(path);
    pack::PackedGame game = pack::PackSource(source);
    for (const check::Finding& f : check::CheckPackedSource(source, game, path)) {
      if (f.severity == check::Severity::Note) continue;  // what the author meant, told by zelt-check
      (f.severity == check::Severity::Error ? result.errors : result.warnings).push_back(check::Describe(f));
    }
    pack::FileImages images = pack::LayOutGameFiles(game);
    for (const std::string& w : game.warnings) result.warnings.push_back("warning: " + path + ": " + w);
    result.files = std::make_shared<const std::map<std::string, std::string>>(std::move(images));
  } catch (const nlohmann::json::exception&) {
    return refused();
  } catch (const pack::PackError&) {
    return refused();
  }
  return result;
}

}  // namespace zelt::play
