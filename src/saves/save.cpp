// SAVE: the directory and name questions, the disk-space dialogue and the writing of the file.
#include "saves/save.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>

#include "console/line_editor.h"
#include "console/strings.h"
#include "platform/files.h"
#include "platform/plain.h"
#include "platform/save_files.h"
#include "saves/save_file.h"

namespace zelt {
namespace {

constexpr std::string_view kAutosaveFile = "AUTOSAVE.$AV";

std::string_view FileNameOf(std::string_view path) { return path.substr(path.rfind('/') + 1); }

Line Ask(Game& g, std::string_view question) {
  g.out.Write(question);
  return ReadLine(g.out, g.options.echoUpperCase, false);
}

// Thousands of bytes, as the disk-space dialogue counts them.
std::optional<double> FreeKiloBytes(const FreeSpaceProbe& probe, const std::string& dir) {
  std::optional<std::uint64_t> bytes = probe(dir);
  if (!bytes) return std::nullopt;
  return (static_cast<double>(*bytes) + 500.0) / 1000.0;
}

// Rounded to whole units, right-aligned in 5 characters.
std::string Width5(double v) {
  std::string digits = std::to_string(std::llround(v));
  return digits.size() < 5 ? std::string(5 - digits.size(), ' ') + digits : digits;
}

void WaitForReturn(Game& g) {
  g.out.Write("Hit RETURN when ready to proceed ");
  g.screen.Flush();
  g.keys.ReadPlainLine();
}

}  // namespace

SaveName MakeSaveName(std::string_view typed) {
  SaveName result;
  std::string_view name = TrimSpaces(typed);
  if (name.empty()) {
    result.empty = true;
    return result;
  }
  if (name.find_first_of("/\\") != std::string_view::npos) {
    result.refusal = "Save names can't hold \"/\" or \"\\\" - answer Y to the Drive or Directory question to choose one.";
    return result;
  }
  for (char c : name) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) {
      result.refusal = "Save names can't hold control characters.";
      return result;
    }
  }
  name = name.substr(0, name.find('.'));
  if (name.empty()) {
    result.refusal = "A save name needs 1 to 8 characters before any \".\".";
    return result;
  }
  Word file(name.substr(0, 8));
  UpperCase(file);
  file += ".$AV";
  result.file = file;
  return result;
}

std::optional<std::string> AskDriveAndDirectory(Game& g) {
  Line change = Ask(g, "Do you want to change either the Drive or the Directory? (Y or N): ");
  std::string_view yes = TrimSpaces(change);
  if (yes.empty() || yes.front() != 'Y') return std::nullopt;

  // The whole typed line: directories here are seldom as short as a DOS path.
  std::string answer(TrimSpaces(Ask(g, "Enter the Drive and/or the Directory (i.e., A: or B:\\SAVED): ")));
  // A letter alone names a drive, as it did; no directory has that name here, so it is not found.
  if (answer.find(':') == std::string::npos && answer.size() == 1) answer += ':';
  if (answer.empty()) return std::nullopt;
  if (answer.size() > 1 && (answer.back() == '\\' || answer.back() == '/')) answer.pop_back();

  std::string path = answer;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  // Answers arrive in capitals, so the directory is found whatever the case of its name. A control
  // character (a NUL above all) would make the system see another name than the one checked.
  bool plain = std::none_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 32; });
  std::optional<std::string> found = plain ? FindDirectoryAnyCase(g.files.directory, path) : std::nullopt;
  if (!found) {
    g.out.WriteLine("Cannot find Drive and/or Directory: " + answer);
    return std::nullopt;
  }
  return *found;
}

std::string DefaultSaveDirectory(const Game& g) {
  if (!g.options.saveDir.empty()) return g.options.saveDir;
  // An installed game's directory belongs to someone else: its saves go where the player can write.
  if (IsWritableDirectory(g.files.directory)) return g.files.directory;
  std::string data = UserDataDirectory();
  if (data.empty()) return g.files.directory;
  return JoinPath(data, "zelt/saves/" + g.files.GameName.str());
}

std::vector<std::string> DefaultRestoreDirectories(const Game& g) {
  std::vector<std::string> dirs{DefaultSaveDirectory(g)};
  if (dirs.front() != g.files.directory) dirs.push_back(g.files.directory);
  return dirs;
}

void SaveGame(Game& g) { SaveGame(g, FreeBytesIn); }

void SaveGame(Game& g, const FreeSpaceProbe& freeBytes) {
  std::optional<std::string> asked = AskDriveAndDirectory(g);
  std::string dir = asked ? *asked : DefaultSaveDirectory(g);
  // A save that does not land beside the game says where it went.
  bool tellWhere = !asked && dir != g.files.directory;
  SaveName name = MakeSaveName(Ask(g, "Name to save under (1-8 characters, CR to abort): "));
  if (name.empty) return;
  if (!name.refusal.empty()) {
    g.out.WriteLine(name.refusal);
    return;
  }

  double need = 20.0;
  std::optional<double> free = FreeKiloBytes(freeBytes, dir);
  // An old save under the same name in another case is the one replaced, not kept beside the new.
  std::optional<std::string> existing = FindSaveFile(dir, name.file.view());
  if (existing) {
    Line overwrite = Ask(g, "File exists. Overwrite (y/n)?");
    if (overwrite.empty() || (overwrite[0] != 'Y' && overwrite[0] != 'y')) return;
    need = 0.1;
  }

  // Space that cannot be measured is not asked for: the write itself reports a full disk.
  bool diskChanged = false;
  while (free && 1.05 * need > *free) {
    g.out.BlankLine();
    g.out.WriteLine("Save files require approximately " + Width5(need) + " K bytes of disk space.");
    g.out.WriteLine("There are currently " + Width5(*free) + " K bytes free on your disk.");
    g.out.BlankLine();
    g.out.WriteLine("Please insert a fresh disk (already FORMATed).");
    g.out.BlankLine();
    diskChanged = true;
    WaitForReturn(g);
    free = FreeKiloBytes(freeBytes, dir);
  }

  SavedGame state = CaptureGame(g);
  state.SaveCount = Wrap16(state.SaveCount + 1);
  // A save an older version named in raw PC bytes is replaced by one under the UTF-8 name.
  const std::string onDisk = SaveFileNameOnDisk(name.file.view());
  std::string path = existing && EqualIgnoringCase(FileNameOf(*existing), onDisk) ? *existing : JoinPath(dir, onDisk);
  std::string failure = IsDirectory(dir) ? std::string() : MakeDirectories(dir);
  if (failure.empty()) failure = ReplaceFileWith(path, FormatSaveFile(state));
  if (failure.empty()) {
    if (existing && *existing != path) std::remove(existing->c_str());
    g.world.SaveCount = state.SaveCount;
    if (tellWhere) g.out.WriteLine("Saved in " + path);
  } else {
    g.out.WriteLine("The game was not saved: " + name.file.str() + " could not be written (" + failure + ").");
  }

  if (diskChanged) {
    g.out.BlankLine();
    g.out.WriteLine("Please re-insert the Adventure Game Disk now.");
    g.out.BlankLine();
    WaitForReturn(g);
    g.out.BlankLine();
  }
}

std::string AutosaveOnStop(Game& g) {
  int sig = StopSignal();
  const World& w = g.world;
  if ((sig != SIGHUP && sig != SIGTERM) || w.PlayerDead || w.GameWon || w.GameEnded) return {};
  std::string dir = DefaultSaveDirectory(g);
  std::optional<std::string> existing = FindFileAnyCase(dir, kAutosaveFile);
  std::string path = existing ? *existing : JoinPath(dir, kAutosaveFile);
  // Not a save the player made: the count of saves stays as it is.
  std::string failure = IsDirectory(dir) ? std::string() : MakeDirectories(dir);
  if (failure.empty()) failure = ReplaceFileWith(path, FormatSaveFile(CaptureGame(g)));
  if (!failure.empty()) return "The game could not be saved as AUTOSAVE (" + failure + ").";
  return "The game was saved as " + path + "; RESTORE it to go on.";
}

bool AutosaveExists(const Game& g) {
  for (const std::string& dir : DefaultRestoreDirectories(g)) {
    std::optional<std::string> path = FindFileAnyCase(dir, kAutosaveFile);
    if (!path) continue;
    bool cut = false;
    std::optional<std::string> start = ReadFileStart(*path, 64, cut);
    if (start && start->substr(0, start->find_first_of("\r\n")) == g.files.GameId.view()) return true;
  }
  return false;
}

}  // namespace zelt
