// The checker's two ways in: a source through the packer, a compiled game through the unpacker's reading.
#include "check_game.h"

#include <filesystem>
#include <fstream>

#include "packer.h"
#include "unpacker.h"

namespace zelt::check {
namespace {

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

std::string Command(const World& w, int i) {
  const CommandRecord* c = w.Command(i);
  if (c == nullptr) return "command " + std::to_string(i);
  return "command " + std::to_string(i) + " (" + c->MatchVerb.str() + " " + c->MatchNoun.str() + " " +
         c->MatchObject.str() + ")";
}

std::string Entity(const World& w, const std::string& kind, int n) {
  if (kind == "room") return "room " + std::to_string(n) + " " + Quoted(w.Room(n)->Name);
  if (kind == "noun") return "noun " + std::to_string(n) + " " + Quoted(w.Noun(n)->Name);
  if (kind == "creature") return "creature " + std::to_string(n) + " " + Quoted(w.Creature(n)->Name);
  return Command(w, n);
}

// "line L, column C" of a byte offset in a text.
std::string LineAndColumn(const std::string& text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::vector<Finding> CheckSourceFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {{Severity::Error, path, "cannot open the source"}};
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  nlohmann::json source;
  try {
    source = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    return {{Severity::Error, path + ": " + LineAndColumn(text, e.byte == 0 ? 0 : e.byte - 1), e.what()}};
  }
  pack::PackedGame game;
  try {
    game = pack::PackSource(source);
  } catch (const pack::PackError& e) {
    return {{Severity::Error, path, e.what()}};
  }
  return CheckPackedSource(source, game, path);
}

std::vector<Finding> CheckPackedSource(const nlohmann::json& source, const pack::PackedGame& game,
                                       const std::string& path) {
  const World& w = *game.world;
  Naming naming;
  naming.place = [&](const std::string& kind, int n) {
    std::string list;
    std::size_t i = 0;
    if (kind == "room") list = "rooms", i = static_cast<std::size_t>(n - kFirstRoom);
    if (kind == "noun") list = "nouns", i = static_cast<std::size_t>(n - kFirstNoun);
    if (kind == "creature") list = "creatures", i = static_cast<std::size_t>(n - kFirstCreature);
    if (kind == "command") list = "commands", i = game.commandSource.at(static_cast<std::size_t>(n - 1));
    std::string where = list + "[" + std::to_string(i) + "]";
    auto entries = source.find(list);
    if (entries != source.end() && entries->is_array() && i < entries->size()) {
      const nlohmann::json& item = (*entries)[i];
      auto id = item.is_object() ? item.find("id") : item.end();
      if (item.is_object() && id != item.end() && id->is_string()) where += " (" + id->get<std::string>() + ")";
    }
    return path + ": " + where + ", " + Entity(w, kind, n);
  };
  naming.game = [&](const std::string& what) { return path + ": " + what; };
  return CheckGame(w, game.descriptions, naming);
}

std::vector<Finding> CheckCompiledGame(const std::string& gameName) {
  unpack::GameImage image = unpack::ReadGame(gameName);
  const World& w = *image.world;
  const std::string base = image.files.GameName.str();
  Naming naming;
  naming.place = [&](const std::string& kind, int n) {
    const char* ext = kind == "room" ? ".DA2" : kind == "noun" ? ".DA3" : kind == "creature" ? ".DA4" : ".DA5";
    return base + ext + ": " + Entity(w, kind, n);
  };
  naming.game = [&](const std::string& what) { return base + ".DA1: " + what; };
  return CheckGame(w, image.lines, naming);
}

int ExitStatus(const std::vector<Finding>& findings) {
  int status = 0;
  for (const Finding& f : findings) status = std::max(status, f.severity == Severity::Error ? 2 : 1);
  return status;
}

}  // namespace zelt::check
