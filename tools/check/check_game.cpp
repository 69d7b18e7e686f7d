// The checker's two ways in: a source through the packer, a compiled game through the unpacker's reading.
#include "check_game.h"

#include <filesystem>

#include "packer.h"
#include "unpacker.h"

namespace zelt::check {
namespace {

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// A missing command falls back to its number alone. Otherwise the number is followed by its three
// match words in parentheses.
std::string Command(const World& w, int i) {
  const CommandRecord* c = w.Command(i);
  if (c == nullptr) return "command " + std::to_string(i);
  return "command " + std::to_string(i) + " (" + c->MatchVerb.str() + " " + c->MatchNoun.str() + " " +
         c->MatchObject.str() + ")";
}

// Any kind other than room, noun or creature is named as a command.
std::string Entity(const World& w, const std::string& kind, int n) {
  if (kind == "room") return "room " + std::to_string(n) + " " + Quoted(w.Room(n)->Name);
  if (kind == "noun") return "noun " + std::to_string(n) + " " + Quoted(w.Noun(n)->Name);
  if (kind == "creature") return "creature " + std::to_string(n) + " " + Quoted(w.Creature(n)->Name);
  return Command(w, n);
}

}  // namespace

// A read or pack failure becomes error findings, and no checks run. A fault starting with "path:"
// is split at its first ": ", so "g.json:3:5: unexpected" gives the place "g.json:3:5" and the
// message "unexpected". Other faults take the path as their place. Exceptions other than PackError
// propagate.
std::vector<Finding> CheckSourceFile(const std::string& path) {
  nlohmann::json source;
  pack::PackedGame game;
  try {
    source = pack::ReadSourceFile(path);
    game = pack::PackSource(source);
  } catch (const pack::PackError& e) {
    std::vector<Finding> faults;
    for (const std::string& f : pack::FaultsOf(e)) {
      // A syntax error names its own line and column; a fault of the fields names its path.
      if (f.rfind(path + ":", 0) == 0) {
        faults.push_back({Severity::Error, f.substr(0, f.find(": ")), f.substr(f.find(": ") + 2)});
      } else {
        faults.push_back({Severity::Error, path, f});
      }
    }
    return faults;
  }
  return CheckPackedSource(source, game, path);
}

std::vector<Finding> CheckPackedSource(const nlohmann::json& source, const pack::PackedGame& game,
                                       const std::string& path) {
  const World& w = *game.world;
  Naming naming;
  // Maps an entity number back to its source array index: rooms, nouns and creatures by
  // subtracting their first number, and commands through commandSource at n - 1. The index is
  // looked up again in the source, and a string "id" is added when the entry is an object that has
  // one.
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
  naming.textLine = [&](const std::string& file, int line) {
    return path + ": " + file + " line " + std::to_string(line);
  };
  // Exact text wins. Otherwise the lines are joined with each one ending in CRLF, the last
  // included. Neither gives an empty optional.
  auto text = [](const std::optional<std::vector<std::string>>& lines, const std::optional<std::string>& exact) {
    if (exact) return exact;
    if (!lines) return std::optional<std::string>();
    std::string all;
    for (const std::string& line : *lines) all += line + "\r\n";
    return std::optional<std::string>(all);
  };
  return CheckGame(w, game.descriptions, naming, TextFiles{text(game.title, game.titleText),
                                                           text(game.instructions, game.instructionsText)});
}

std::vector<Finding> CheckCompiledGame(const std::string& gameName) {
  unpack::GameImage image = unpack::ReadGame(gameName);
  const World& w = *image.world;
  const std::string base = image.files.GameName.str();
  Naming naming;
  // Each kind is named by its data file: rooms .DA2, nouns .DA3, creatures .DA4, and anything else
  // .DA5.
  naming.place = [&](const std::string& kind, int n) {
    const char* ext = kind == "room" ? ".DA2" : kind == "noun" ? ".DA3" : kind == "creature" ? ".DA4" : ".DA5";
    return base + ext + ": " + Entity(w, kind, n);
  };
  naming.game = [&](const std::string& what) { return base + ".DA1: " + what; };
  naming.textLine = [&](const std::string& file, int line) {
    // "title" lines go to .TTL, and every other text file is reported as .INS.
    return base + (file == "title" ? ".TTL" : ".INS") + ": line " + std::to_string(line);
  };
  TextFiles files;
  // Title and instructions are checked only when the image holds those original files.
  if (auto t = image.original.find(".TTL"); t != image.original.end()) files.title = t->second;
  if (auto i = image.original.find(".INS"); i != image.original.end()) files.instructions = i->second;
  return CheckGame(w, image.lines, naming, files);
}

// Notes never raise the status. Any error gives 2, otherwise any other severity gives 1. No
// findings at all give 0.
int ExitStatus(const std::vector<Finding>& findings) {
  int status = 0;
  for (const Finding& f : findings) {
    if (f.severity != Severity::Note) status = std::max(status, f.severity == Severity::Error ? 2 : 1);
  }
  return status;
}

}  // namespace zelt::check
