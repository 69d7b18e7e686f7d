// Test doubles: a screen that records text, a keyboard fed from a string, and a game built on them.
#pragma once

#include <memory>
#include <string>

#include "game/game.h"

namespace zelt::test {

// Records what a plain stream would show; clearing and status lines leave marks when asked to.
class RecordingScreen : public Screen {
 public:
  void Write(std::string_view cp437) override { text += cp437; }
  void NewLine() override { text += '\n'; }
  // A backspace echo shows as "\b" in the recorded text.
  void EraseLastChar() override { text += '\b'; }
  void DrawStatusLine(std::string_view room, int score, int turns) override {
    status = std::string(room) + "|" + std::to_string(score) + "|" + std::to_string(turns);
  }
  void ClearTextWindow() override { ++clears; }
  void ClearScreen() override { ++clears; }
  void SetColours(const Colours& c) override { colours = c; }
  void UseColours(ColourSet s) override { set = s; }
  void SetCursor(CursorShape s) override { cursor = s; }
  bool IsMonochrome() const override { return monochrome; }
  bool IsInteractive() const override { return interactive; }
  void Beep() override { ++beeps; }
  int MissingRows() const override { return missingRows; }

  std::string text;
  int missingRows = 0;
  std::string status;
  int clears = 0;
  int beeps = 0;
  Colours colours;
  ColourSet set = ColourSet::Normal;
  CursorShape cursor = CursorShape::Normal;
  bool monochrome = false;
  bool interactive = false;  // a person looks at it (with an interactive keyboard: a person's session)
};

// Delivers the bytes of a string as keys ("\n" is Enter); throws EndOfInput when they run out.
class ScriptedKeyboard : public Keyboard {
 public:
  ScriptedKeyboard(RecordingScreen& echo) : echo_(echo) {}
  int ReadKey() override {
    if (pos >= input.size()) throw EndOfInput();
    auto c = static_cast<unsigned char>(input[pos++]);
    return c == '\n' ? kKeyEnter : c;
  }
  std::string ReadPlainLine() override {
    std::string line;
    for (int k = ReadKey(); k != kKeyEnter; k = ReadKey()) line += static_cast<char>(k);
    echo_.Write(line);
    echo_.NewLine();
    return line;
  }
  bool IsInteractive() const override { return interactive; }
  // Records the timed waits asked for instead of taking them.
  void Wait(int milliseconds) override { waitedMs += milliseconds; }
  long long waitedMs = 0;

  std::string input;
  std::size_t pos = 0;
  bool interactive = false;

 private:
  RecordingScreen& echo_;
};

// A game on test doubles; the world starts empty (no rooms, nouns or creatures).
struct TestGame {
  TestGame() : keys(screen), printer(""), game(screen, keys, printer) {}
  RecordingScreen screen;
  ScriptedKeyboard keys;
  Printer printer;
  Game game;

  World& world() { return game.world; }
  // A person at a terminal rather than a script.
  void PersonPlays() { screen.interactive = keys.interactive = true; }
  // Takes and clears what was shown so far.
  std::string Output() {
    std::string out = std::move(screen.text);
    screen.text.clear();
    return out;
  }
};

// Adds a room with the given name at the next number (2, 3, ...); returns its number.
inline int AddRoom(World& w, std::string_view name) {
  w.RoomCount = static_cast<GameInt>(w.RoomCount < 2 ? 2 : w.RoomCount + 1);
  RoomRecord& r = *w.Room(w.RoomCount);
  r.Name = name;
  return w.RoomCount;
}
// Adds a noun at the next number (200, 201, ...), placed without touching counters.
inline int AddNoun(World& w, std::string_view name, int location) {
  w.NounCount = static_cast<GameInt>(w.NounCount < 200 ? 200 : w.NounCount + 1);
  NounRecord& n = *w.Noun(w.NounCount);
  n.Name = name;
  n.Adjective = "NO_ADJ";
  n.Position = "none";
  n.ShortDescription = "A " + std::string(name) + ".";
  n.Location = static_cast<GameInt>(location);
  return w.NounCount;
}
inline int AddCreature(World& w, std::string_view name, int location) {
  w.CreatureCount = static_cast<GameInt>(w.CreatureCount < 300 ? 300 : w.CreatureCount + 1);
  CreatureRecord& c = *w.Creature(w.CreatureCount);
  c.Name = name;
  c.Adjective = "NO_ADJ";
  c.ShortDescription = "A " + std::string(name) + ".";
  c.Location = static_cast<GameInt>(location);
  return w.CreatureCount;
}
// Sets every place counter from the locations, as a loaded game has them.
void RecountPlaces(World& w);

}  // namespace zelt::test
