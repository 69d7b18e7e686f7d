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
// The save file of that name in the first directory that has one.
std::optional<std::string> FindSave(const std::vector<std::string>& dirs, std::string_view file) {
  for (const std::string& dir : dirs) {
    if (std::optional<std::string> path = FindSaveFile(dir, file)) return path;
  }
  return std::nullopt;
}

// autosave: the autosave file when RESTORE looks in the default places and one exists.
bool RestoreFrom(Game& g, const std::vector<std::string>& dirs, const std::optional<std::string>& autosave) {
  if (!ListSavedFiles(g, dirs, autosave.has_value())) {
    g.out.PauseForReturn();
    if (!ListSavedFiles(g, dirs, autosave.has_value())) return true;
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
  // The autosave goes before a save of the player's that happens to bear its name.
  const bool fromAutosave = autosave && name.file.view() == kAutosaveFile;
  std::optional<std::string> path = fromAutosave ? autosave : FindSave(dirs, name.file);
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
    path = FindSave(dirs, name.file);
    if (!path) {
      g.out.WriteLine("File not found, can't restore " + name.file.str());
      return diskChanged;
    }
  }

  std::optional<SaveFileReading> read = ReadSaveFileAt(*path, g.world, g.files.GameId, g.descriptions.RecordCount());
  if (!read) {
    g.out.WriteLine("Can't read " + name.file.str() + " - can't restore");
    return diskChanged;
  }
  SaveFileReading& reading = *read;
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
  if (fromAutosave) MarkAutosaveRestored(g, *path);
  g.screen.ClearTextWindow();
  // No room has this number, so the description step takes the room as newly entered.
  g.world.LastDescribedRoom = 3000;
  DescribeRoom(g);
  return diskChanged;
}

}  // namespace

bool ListSavedFiles(Game& g, const std::string& dir) { return ListSavedFiles(g, std::vector<std::string>{dir}); }

bool ListSavedFiles(Game& g, const std::vector<std::string>& dirs, bool withAutosave) {
  std::vector<std::string> names;
  if (withAutosave) names.emplace_back(kAutosaveFile);
  for (const std::string& dir : dirs) {
    for (const std::string& onDisk : ListDirectory(dir)) {
      // Hidden files are left out, as the search for normal files did.
      if (!HasSaveExtension(onDisk) || onDisk.front() == '.') continue;
      const std::string file = SaveFileNameFromDisk(onDisk);
      // A name found in two places is one save for the player: the first place's is restored.
      bool known = std::any_of(names.begin(), names.end(), [&](const std::string& n) { return EqualIgnoringCase(n, file); });
      if (!known) names.push_back(file);
    }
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
  std::optional<std::string> asked = AskDriveAndDirectory(g);
  std::vector<std::string> dirs = asked ? std::vector<std::string>{*asked} : DefaultRestoreDirectories(g);
  // A directory the player names holds only the player's own saves.
  std::optional<std::string> autosave = asked ? std::nullopt : AutosaveToRestore(g);
  if (RestoreFrom(g, dirs, autosave)) AskToReinsert(g);
}

}  // namespace zelt
