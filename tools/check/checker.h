// The game checker: what will go wrong in play, with the place where it lies.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "world/world.h"

namespace zelt::check {

// Errors break play, warnings are likely slips, notes say what a line does (a colour command).
enum class Severity { Note, Warning, Error };

struct Finding {
  Severity severity;
  std::string place;    // "GAME.DA2: room 5 \"Cellar\"" or "game.json: rooms[3] (cellar), room 5 \"Cellar\""
  std::string message;  // what is wrong
};

// How places are named: by the game's files, or by the source's paths.
struct Naming {
  // Place of an entity (room, noun or creature number) or, with kind "command", of a command.
  std::function<std::string(const std::string& kind, int number)> place;
  // Place of a text reference of the index file, or of the game as a whole.
  std::function<std::string(const std::string& what)> game;
  // Place of a line (from 1) of the title ("title") or the instructions ("instructions") file.
  std::function<std::string(const std::string& file, int line)> textLine;
};

// The exact text of the game's title and instructions files, when it has them.
struct TextFiles {
  std::optional<std::string> title, instructions;
};

// The game's rules a player would run into: errors break play, warnings are likely slips.
std::vector<Finding> CheckGame(const World& w, const std::vector<Line>& lines, const Naming& naming);
// The same, with what the title and instructions files will show.
std::vector<Finding> CheckGame(const World& w, const std::vector<Line>& lines, const Naming& naming,
                               const TextFiles& files);

// One finding per line: "error: PLACE: MESSAGE", "warning: PLACE: MESSAGE" or "note: PLACE: MESSAGE".
std::string Describe(const Finding& f);

}  // namespace zelt::check
