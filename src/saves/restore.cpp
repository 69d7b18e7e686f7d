// RESTORE: the list of save files, the checks of a save file and the return to the saved game.
#include "saves/save.h"

#include <algorithm>

#include "actions/look.h"
#include "console/line_editor.h"
#include "platform/files.h"
#include "platform/save_files.h"
#include "saves/save_file.h"

namespace zelt {
namespace {

constexpr std::size_t kMaxListed = 31;
// Far beyond the largest game's save file; anything bigger is not one.
constexpr std::size_t kMaxSaveFileBytes = 1 << 20;

bool HasSaveExtension(std::string_view name) {
  constexpr std::string_view kExtension = ".$AV";
  if (name.size() < kExtension.size()) return false;
  std::string_view tail = name.substr(name.size() - kExtension.size());
  for (std::size_t i = 0; i < tail.size(); ++i) {
    char c = tail[i];
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != kExtension[i]) return false;
  }
  return true;
}

void WaitForReturn(Game& g) {
  g.out.Write("Hit RETURN when ready to proceed ");
  g.screen.Flush();
  g.keys.ReadPlainLine();
}

void AskToReinsert(Game& g) {
  g.out.BlankLine();
  g.out.WriteLine("Please re-insert the Adventure Game Disk now.");
  g.out.BlankLine();
  WaitForReturn(g);
}

// The whole restore but for the re-insert request; says whether the disk was changed.
bool RestoreFrom(Game& g, const std::string& dir) {
  if (!ListSavedFiles(g, dir)) {
    g.out.PauseForReturn();
    if (!ListSavedFiles(g, dir)) return true;
  }
  g.out.Write("Name saved under (1-8 characters, CR to abort): ");
  SaveName name = MakeSaveName(ReadLine(g.out, g.options.echoUpperCase, false));
  if (name.empty) return false;
  g.out.BlankLine();
  if (!name.refusal.empty()) {
    g.out.WriteLine(name.refusal);
    return false;
  }

  bool diskChanged = false;
  std::optional<std::string> path = FindFileAnyCase(dir, name.file);
  if (!path) {
    g.out.WriteLine("File not found, can't restore " + name.file.str());
    g.out.Write("Does File exists on another disk (y/n)? ");
    Line another = ReadLine(g.out, g.options.echoUpperCase, false);
    if (another.empty() || (another[0] != 'Y' && another[0] != 'y')) return false;
    g.out.BlankLine();
    g.out.WriteLine("Please insert the disk with the saved game on it now.");
    g.out.BlankLine();
    WaitForReturn(g);
    diskChanged = true;
    path = FindFileAnyCase(dir, name.file);
    if (!path) {
      g.out.WriteLine("File not found, can't restore " + name.file.str());
      return diskChanged;
    }
  }

  bool tooLarge = false;
  std::optional<std::string> text = ReadFileStart(*path, kMaxSaveFileBytes, tooLarge);
  if (!text) {
    g.out.WriteLine("Can't read " + name.file.str() + " - can't restore");
    return diskChanged;
  }
  SaveFileReading reading;
  if (!tooLarge) reading = ReadSaveFile(*text, g.world, g.files.GameId, g.descriptions.RecordCount());
  switch (reading.status) {
    case SaveFileStatus::OtherGame:
      g.out.WriteLine("Saved from game \"" + reading.FirstLine.str() + "\" - can't restore");
      return diskChanged;
    case SaveFileStatus::DescriptionsChanged:
      g.out.WriteLine("File changed since this game was saved - can't restore");
      return diskChanged;
    case SaveFileStatus::Damaged:
      g.out.WriteLine(name.file.str() + " is damaged or incomplete - can't restore");
      return diskChanged;
    case SaveFileStatus::Ok:
      break;
  }
  reading.game.RestoreCount = Wrap16(reading.game.RestoreCount + 1);
  ApplySavedGame(reading.game, g.world);
  g.screen.ClearTextWindow();
  // No room has this number, so the description step takes the room as newly entered.
  g.world.LastDescribedRoom = 3000;
  DescribeRoom(g);
  return diskChanged;
}

}  // namespace

bool ListSavedFiles(Game& g, const std::string& dir) {
  std::vector<std::string> names;
  for (const std::string& file : ListDirectory(dir)) {
    // Hidden files are left out, as the search for normal files did.
    if (HasSaveExtension(file) && file.front() != '.') names.push_back(file);
  }
  if (names.empty()) {
    g.out.WriteLine("No saved files on this disk.  Please insert another disk and try again.");
    return false;
  }
  // The directory's own order changes from one file system to the next; the list should not.
  std::sort(names.begin(), names.end());
  if (names.size() > kMaxListed) names.resize(kMaxListed);
  std::string line = "Saved files on this disk:";
  for (const std::string& file : names) {
    line += ' ';
    line += file.substr(0, file.find('.'));
  }
  line += ' ';
  g.out.WriteLine(line);
  g.out.BlankLine();
  return true;
}

void RestoreGame(Game& g) {
  std::string dir = AskDriveAndDirectory(g);
  if (RestoreFrom(g, dir)) AskToReinsert(g);
}

}  // namespace zelt
