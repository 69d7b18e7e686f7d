// The game author's test commands (moving things and the player, world lists, the trace switch)
// and the order form.
#include "control/debug.h"

#include <array>
#include <optional>
#include <string>

#include "actions/look.h"
#include "actions/simple.h"
#include "console/strings.h"
#include "platform/files.h"
#include "platform/save_files.h"
#include "saves/save_file.h"
#include "world/queries.h"

namespace zelt {
namespace {

// IsDebugCommand matches a line against these exactly, case included. RunDebugCommand needs a
// branch for each entry, or the line does nothing.
constexpr std::array<std::string_view, 9> kCommands = {
    "DEBUGCOMMANDS", "GETNOUN",       "MOVENOUN",      "MOVECREATURE",     "MOVEPLAYER",
    "LISTROOMS",     "LISTNOUNS",     "LISTCREATURES", "PRINT ORDER FORM",
};

// The form is looked up with FindFileAnyCase in the game's files directory.
constexpr std::string_view kOrderForm = "ORDERFRM.VNK";
// Every form line is cut to this many characters before it is shown.
constexpr std::size_t kOrderFormLineWidth = 80;
// Plenty for any order form; the rest of a bigger file is not read.
constexpr std::size_t kMaxOrderFormBytes = 1 << 20;

// For example, Range(1, 40) gives "(1 to 40): ".
std::string Range(int first, int last) { return "(" + std::to_string(first) + " to " + std::to_string(last) + "): "; }

// One request: the question and the range; the typed number when it lies in the range offered.
std::optional<int> AskNumber(Game& g, bool blankFirst, std::string_view question, std::string_view what, int first,
                             int last) {
  if (blankFirst) g.out.BlankLine();
  g.out.WriteLine(question);
  g.out.Write("Enter the " + std::string(what) + " number " + Range(first, last));
  // The prompt is flushed so that it is on screen before the read blocks.
  g.screen.Flush();
  std::optional<GameInt> n = ParseDecimal(g.keys.ReadPlainLine());
  // An unparsable answer or one outside first..last gives nothing. Callers still check that the
  // number names a real thing of the kind asked for.
  if (!n || *n < first || *n > last) return std::nullopt;
  return *n;
}

// Said instead of the move when a number names nothing of the kind asked for.
void RefuseNumber(Game& g, std::string_view what) {
  g.out.WriteLine("That is no " + std::string(what) + " number - nothing was changed.");
}

void GetNoun(Game& g) {
  World& w = g.world;
  std::optional<int> noun =
      AskNumber(g, true, "What NOUN would you like to get?", "NOUN", kFirstNoun, w.NounCount);
  g.out.BlankLine();
  // The noun goes to kPlayer, which PlaceText reports as carried.
  if (noun && w.IsNoun(*noun)) MoveThing(w, *noun, kPlayer);
  else RefuseNumber(g, "NOUN");
}

// MOVENOUN and MOVECREATURE: a thing of one kind and the room it goes to.
void MoveToRoom(Game& g, std::string_view what, int first, int last) {
  World& w = g.world;
  std::string kind(what);
  std::optional<int> thing =
      AskNumber(g, true, "What " + kind + " would you like to move?", what, first, last);
  // A refused thing ends the command before the room is asked for.
  if (!thing || !w.IsThing(*thing)) {
    g.out.BlankLine();
    RefuseNumber(g, what);
    return;
  }
  g.out.BlankLine();
  // No blank line is written first here, because one was just written above.
  std::optional<int> room = AskNumber(g, false, "What ROOM would you like to move the " + kind + " to?", "ROOM",
                                      kFirstRoom, w.RoomCount);
  g.out.BlankLine();
  if (room && w.IsRoom(*room)) MoveThing(w, *thing, *room);
  else RefuseNumber(g, "ROOM");
}

void MovePlayer(Game& g) {
  World& w = g.world;
  std::optional<int> room = AskNumber(g, true, "What ROOM would you like to move the PLAYER to?", "ROOM", kFirstRoom,
                                      w.RoomCount);
  g.out.BlankLine();
  // Only the room number changes; the LOOK that RunDebugCommand runs afterwards describes the new
  // room.
  if (room && w.IsRoom(*room)) w.CurrentRoom = static_cast<GameInt>(*room);
  else RefuseNumber(g, "ROOM");
}

std::string AdjectiveAndName(std::string_view adjective, std::string_view name) {
  return std::string(adjective) + " " + std::string(name);
}

// The special places are checked first, then rooms, then things, so a thing held inside another
// thing is shown by that thing's adjective and name.
std::string PlaceText(const World& w, int place) {
  if (place == kPlayer) return "Player carrying it";
  if (place == kWorn) return "Player wearing it";
  if (place == 0) return "NoWhere";
  if (const RoomRecord* room = w.Room(place)) return room->Name.str();
  if (w.IsThing(place)) return AdjectiveAndName(w.ThingAdjective(place), w.ThingName(place));
  return "Undefined!";
}

void ListRooms(Game& g) {
  const World& w = g.world;
  g.out.BlankLine();
  // Every number from kFirstRoom to LastRoom() is taken to have a room record, and its name is
  // printed unchecked.
  for (int r = kFirstRoom; r <= w.LastRoom(); ++r) {
    g.out.WriteLine(" " + std::to_string(r) + "   " + w.Room(r)->Name.str());
  }
}

void ListThing(Game& g, int n, int location) {
  const World& w = g.world;
  // For noun 12 in room 5 named Hall, this prints " 12   rusty key  -- Located at 5  Hall".
  g.out.WriteLine(" " + std::to_string(n) + "   " + AdjectiveAndName(w.ThingAdjective(n), w.ThingName(n)) +
                  "  -- Located at " + std::to_string(location) + "  " + PlaceText(w, location));
}

void ListNouns(Game& g) {
  g.out.BlankLine();
  for (int n = kFirstNoun; n <= g.world.LastNoun(); ++n) ListThing(g, n, g.world.Noun(n)->Location);
}

void ListCreatures(Game& g) {
  g.out.BlankLine();
  for (int c = kFirstCreature; c <= g.world.LastCreature(); ++c) ListThing(g, c, g.world.Creature(c)->Location);
}

// The form's lines up to and including the first that holds "END OF FILE".
void ShowOrderFormLines(Game& g, std::string_view text) {
  // Lines split on LF, and a CR before it is dropped for CRLF files. The END OF FILE marker is
  // looked for only after the cut to 80 columns, so a marker further right is not seen.
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = line.substr(0, kOrderFormLineWidth);
    g.out.WriteLine(line);
    if (line.find("END OF FILE") != std::string_view::npos) break;
  }
}

// When the echo is off, a transcript is started just for the form and then stopped, so the form
// reaches the printer either way. A missing or unreadable file gives the not-on-disk message, and
// a file over 1 MiB shows only its start.
void PrintOrderForm(Game& g) {
  std::optional<std::string> path = FindFileAnyCase(g.files.directory, kOrderForm);
  bool cut = false;
  std::optional<std::string> text = path ? ReadFileStart(*path, kMaxOrderFormBytes, cut) : std::nullopt;
  if (text) {
    bool echoWasOn = g.out.PrinterEcho;
    if (!echoWasOn) StartTranscript(g);
    ShowOrderFormLines(g, *text);
    if (!echoWasOn) StopTranscript(g);
  } else {
    g.out.WriteLine("THE ORDER FORM FILE (ORDERFRM.VNK) IS NOT ON THE DISK.");
    g.out.WriteLine("Write or call Quillmoor, (555) 014-2290, for information on ordering");
    g.out.WriteLine("Vornask (VNK) and its associated Adventure games.");
  }
  // The bonus below is granted whether or not the form was found, each time the command runs.
  g.screen.ClearTextWindow();
  g.out.BlankLine();
  g.out.WriteLine("You just received 10 extra points for printing the order form.");
  g.world.BonusScore = Wrap16(g.world.BonusScore + 10);
}

}  // namespace

bool IsDebugCommand(std::string_view line) {
  for (std::string_view c : kCommands) {
    if (line == c) return true;
  }
  return false;
}

void RunDebugCommand(Game& g, std::string_view line) {
  World& w = g.world;
  if (line == "DEBUGCOMMANDS") {
    g.out.BlankLine();
    // DEBUGCOMMANDS toggles flag 0 on each use.
    w.SetFlag(0, !w.Flag(0));
  } else if (line == "GETNOUN") {
    GetNoun(g);
  } else if (line == "MOVENOUN") {
    MoveToRoom(g, "NOUN", kFirstNoun, w.NounCount);
  } else if (line == "MOVECREATURE") {
    MoveToRoom(g, "CREATURE", kFirstCreature, w.CreatureCount);
  } else if (line == "MOVEPLAYER") {
    MovePlayer(g);
  } else if (line == "LISTROOMS") {
    ListRooms(g);
  } else if (line == "LISTNOUNS") {
    ListNouns(g);
  } else if (line == "LISTCREATURES") {
    ListCreatures(g);
  } else if (line == "PRINT ORDER FORM") {
    PrintOrderForm(g);
  } else {
    // An unknown line returns without output and without the closing room description.
    return;
  }
  g.out.BlankLine();
  // After every test command the room is described as for a LOOK, and the verb word stays LOOK.
  g.sentence.VerbWord = "LOOK";
  DescribeRoom(g);
}

}  // namespace zelt
