// Drawing a world's rooms and exits in the dot language.
#include "map.h"

#include <array>
#include <string_view>
#include <vector>

#include "platform/cp437.h"

namespace zelt::map {
namespace {

// Exit labels indexed by exit number, in the same order kOpposite relies on: entry 0 is paired
// with kExitSouth, so it is north.
constexpr std::array<std::string_view, kExitCount> kShort = {"n", "s", "e", "w", "ne", "nw", "se", "sw", "u", "d", "in", "out"};
// The exit that leads back: north for south, in for out.
constexpr std::array<int, kExitCount> kOpposite = {kExitSouth,     kExitNorth,     kExitWest,      kExitEast,
                                                    kExitSouthwest, kExitSoutheast, kExitNorthwest, kExitNortheast,
                                                    kExitDown,      kExitUp,        kExitExit,      kExitEnter};

// Game texts as one quoted dot string in UTF-8, a line each.
std::string Quoted(const std::vector<std::string>& cp437Lines) {
  // Lines are joined with dot's two-character \n escape; quotes and backslashes are escaped after
  // the CP437-to-UTF-8 conversion, and no lines give "".
  std::string out = "\"";
  for (std::size_t i = 0; i < cp437Lines.size(); ++i) {
    if (i > 0) out += "\\n";
    for (char c : Cp437ToUtf8(cp437Lines[i])) {
      if (c == '"' || c == '\\') out += '\\';
      out += c;
    }
  }
  return out + "\"";
}

// Trims spaces only, for space-padded fixed-width fields.
std::string Trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  return std::string(s);
}

// An unknown noun number gives "noun N"; an empty adjective or a placeholder one is dropped, so
// ADJ "RED" NAME "KEY" gives "red key".
std::string NounWords(const World& w, int n) {
  const NounRecord* noun = w.Noun(n);
  if (noun == nullptr) return "noun " + std::to_string(n);
  std::string adj = Trimmed(noun->Adjective.view());
  std::string name = Trimmed(noun->Name.view());
  bool none = adj.empty() || adj == "NO_ADJ" || adj == "none" || adj == "NONE";
  std::string words = none ? name : adj + " " + name;
  // Noun words are stored in capitals; a map reads better in the game's running text's case.
  for (char& c : words) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return words;
}

// A need above 1 names one noun; a need of 1 accepts any noun flagged LightSource and lists them
// all, or gives "(the game has none)".
std::string LightNeeded(const World& w, int need) {
  if (need > 1) return "dark: needs the " + NounWords(w, need);
  std::string lights;
  for (int n = kFirstNoun; n <= w.LastNoun(); ++n) {
    if (w.Noun(n)->LightSource) lights += (lights.empty() ? "" : ", ") + NounWords(w, n);
  }
  return "dark: needs a lit light" + (lights.empty() ? std::string(" (the game has none)") : " (" + lights + ")");
}

}  // namespace

std::string MapAsDot(const World& w, const std::optional<Explored>& explored) {
  // With a save, only the rooms it marks as visited are drawn; without one, every room is.
  auto shown = [&](int room) { return w.IsRoom(room) && (!explored || explored->visited.count(room) > 0); };
  std::string dot = "digraph map {\n  graph [rankdir=LR, fontname=\"sans-serif\", overlap=false];\n"
                    "  node [shape=box, style=rounded, fontname=\"sans-serif\"];\n"
                    "  edge [fontname=\"sans-serif\", fontsize=10];\n";
  // The first pass emits only nodes, named "r" plus the room number; the edges come in the second
  // pass and refer to these names.
  for (int r = kFirstRoom; r <= w.LastRoom(); ++r) {
    if (!shown(r)) continue;
    const RoomRecord& room = *w.Room(r);
    std::vector<std::string> notes{Trimmed(room.Name.view())};
    if (r == w.StartRoom) notes.push_back("start");
    if (explored && r == explored->here) notes.push_back("you are here");
    if (room.LightNeeded > 0) notes.push_back(LightNeeded(w, room.LightNeeded));
    if (room.LockedDoor) notes.push_back("locked door");
    if (room.WinsGame) notes.push_back("wins the game");
    if (room.EndsGame) notes.push_back("ends the game");
    if (room.KillsPlayer) notes.push_back("kills the player");
    if (r == w.TreasureRoom) notes.push_back("treasure room");
    std::string style = "rounded";
    std::string extra;
    if (room.LightNeeded > 0) {
      style += ",filled";
      extra += ", fillcolor=gray75";
    }
    if (room.KillsPlayer) extra += ", color=red";
    if (room.WinsGame) extra += ", color=darkgreen, penwidth=2";
    if (r == w.StartRoom || (explored && r == explored->here)) style += ",bold";
    dot += "  r" + std::to_string(r) + " [label=" + Quoted(notes) + ", style=\"" + style + "\"" + extra + "];\n";
  }
  // Each exit into an unseen room gets its own "?" node (u1, u2, ...) so that those exits do not
  // merge into one.
  int unknown = 0;
  for (int r = kFirstRoom; r <= w.LastRoom(); ++r) {
    if (!shown(r)) continue;
    const RoomRecord& room = *w.Room(r);
    const std::string from = "r" + std::to_string(r);
    for (int e = 0; e < kExitCount; ++e) {
      GameInt to = room.Exits[static_cast<std::size_t>(e)];
      std::string dir(kShort[static_cast<std::size_t>(e)]);
      // Values above 1000 stand for a message: 1005 draws "message 5" in a note whose name, room
      // plus "m" plus exit, is unique to each room and exit.
      if (to > 1000) {
        std::string note = from + "m" + std::to_string(e);
        dot += "  " + note + " [shape=note, style=\"\", fontsize=10, label=\"message " + std::to_string(to - 1000) + "\"];\n";
        dot += "  " + from + " -> " + note + " [style=dotted, label=\"" + dir + "\"];\n";
        continue;
      }
      // Any other value that is not a room, such as 0, is drawn as no exit.
      if (!w.IsRoom(to)) continue;
      if (!shown(to)) {
        std::string unseen = "u" + std::to_string(++unknown);
        dot += "  " + unseen + " [shape=plaintext, style=\"\", label=\"?\"];\n";
        dot += "  " + from + " -> " + unseen + " [label=\"" + dir + "\"];\n";
        continue;
      }
      int back = kOpposite[static_cast<std::size_t>(e)];
      // Two-way when the destination's opposite exit leads back here: r3 north to r7 with r7 south
      // to r3.
      bool twoWay = w.Room(to)->Exits[static_cast<std::size_t>(back)] == r;
      if (twoWay) {
        // Drawn once, from the lower room number (or from the lower exit of a room's own loop).
        if (to < r || (to == r && back < e)) continue;
        dot += "  " + from + " -> r" + std::to_string(to) + " [dir=both, taillabel=\"" + dir + "\", headlabel=\"" +
               std::string(kShort[static_cast<std::size_t>(back)]) + "\"];\n";
      } else {
        dot += "  " + from + " -> r" + std::to_string(to) + " [label=\"" + dir + " (one way)\"];\n";
      }
    }
    // Drawn only when the target room is shown; an unseen special target gets no "?" node.
    if (shown(room.SpecialExit)) {
      std::string how = w.IsNoun(room.SpecialKey) ? "push, pull, turn or play the " + NounWords(w, room.SpecialKey)
                                                  : std::string("the magic word");
      dot += "  " + from + " -> r" + std::to_string(room.SpecialExit) + " [style=dashed, color=blue, label=" +
             Quoted({"special: " + how}) + "];\n";
    }
  }
  return dot + "}\n";
}

}  // namespace zelt::map
