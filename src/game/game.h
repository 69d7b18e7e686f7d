// Game: owns the whole state of one run. Every subsystem works on a Game or a part of it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "console/output.h"
#include "game/options.h"
#include "game/sentence.h"
#include "game/undo.h"
#include "console/line_editor.h"
#include "platform/keyboard.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "world/descriptions.h"
#include "world/world.h"

namespace zelt {

// Names of the game's files, from the game argument.
struct GameFiles {
  std::string directory;  // as typed; empty for the current directory
  Word GameName;          // upper case base name
  Word GameId;            // GameName + ".DAT"
  // A game packed in memory from its source: extension (".DA1" ...) -> the file's bytes. The
  // directory and name still say where saves go; none for a game read from disk.
  std::shared_ptr<const std::map<std::string, std::string>> packed;
  // Path of the file GameName + extension, whatever its case on disk; the plain name when absent.
  std::string PathOf(std::string_view extension) const;
  // The bytes of a packed game's file; none when the game has no such file or is not packed.
  std::optional<std::string_view> PackedFile(std::string_view extension) const;
};

// The files a game argument names: a path without extension, "\" separating directories as "/"
// does, the name in any case.
GameFiles GameFilesFor(std::string_view game);

// A whole number from a to b, both included, each equally likely (a > b gives a), from the
// engine's 32-bit outputs by one fixed rule rather than a standard library's distribution, whose
// mapping differs between libraries: with n = b - a + 1, outputs x at or above 2^32 - 2^32 mod n
// are passed over (so that every remainder is as likely) and the first other gives a + x mod n.
int DrawInRange(std::mt19937& engine, int a, int b);

struct Game {
  Game(Screen& s, Keyboard& k, Printer& p, Options o = {})
      : options(std::move(o)), out(s, k, p), screen(s), keys(k), printer(p) {
    out.NoMore = options.noMore;
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  Options options;
  GameFiles files;
  World world;
  Sentence sentence;
  LineState line;
  GameOutput out;
  DescriptionFile descriptions;
  Colours colours = kDefaultColours;
  std::mt19937 rng{12345};
  UndoHistory undo;
  CommandHistory history;
  Screen& screen;
  Keyboard& keys;
  Printer& printer;
  bool gameFilesPresent = false;

  // Text substitution of game lines; installed by the game control, none until then.
  void (*substitute)(Game&, Line&) = nullptr;

  // A uniform draw from a to b, both included (a > b gives a); the same numbers in every build.
  int Random(int a, int b) { return DrawInRange(rng, a, b); }
};

}  // namespace zelt
