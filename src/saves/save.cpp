// SAVE: the directory and name questions, the disk-space dialogue and the writing of the file.
#include "saves/save.h"

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "console/line_editor.h"
#include "console/strings.h"
#include "platform/files.h"
#include "platform/plain.h"
#include "platform/save_files.h"
#include "saves/save_file.h"

namespace zelt {
namespace {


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

AutosavePlace AutosavePlaceOf(const Game& g) {
  // The game's identity is where its files are: two games of one name in two directories are two
  // games. The directory is taken as the system resolves it, however it was typed.
  std::error_code error;
  const std::filesystem::path dir(g.files.directory.empty() ? std::string(".") : g.files.directory);
  std::filesystem::path resolved = std::filesystem::weakly_canonical(std::filesystem::absolute(dir, error), error);
  if (error) resolved = dir;
  const std::string identity = resolved.string() + "/" + g.files.GameName.str();
  // FNV-1a: short, stable across builds and runs.
  std::uint64_t hash = 14695981039346656037ULL;
  for (unsigned char c : identity) hash = (hash ^ c) * 1099511628211ULL;
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));

  AutosavePlace place;
  const std::string data = UserDataDirectory();
  place.dir = data.empty() ? g.files.directory : JoinPath(data, "zelt/saves/" + g.files.GameName.str());
  // A typed save name cannot begin with ".", so no save of the player's can ever be this file,
  // and the list of saves leaves it out.
  const std::string base = "." + g.files.GameName.str() + "-autosave-" + hex;
  place.fresh = JoinPath(place.dir, base + ".$AV");
  place.restored = JoinPath(place.dir, base + ".restored.$AV");
  return place;
}

std::string AutosaveOnStop(Game& g) {
  const World& w = g.world;
  if (!StopRequested() || w.PlayerDead || w.GameWon || w.GameEnded) return {};
  // A game stopped before its first move has nothing to keep, and must not replace an autosave
  // still waiting from an earlier run.
  if (w.Turns == 0 && w.RestoreCount == 0) return {};
  const AutosavePlace place = AutosavePlaceOf(g);
  // Not a save the player made: the count of saves stays as it is.
  std::string failure = IsDirectory(place.dir) ? std::string() : MakeDirectories(place.dir);
  if (failure.empty()) failure = ReplaceFileWith(place.fresh, FormatSaveFile(CaptureGame(g)));
  if (!failure.empty()) return "The game could not be kept as an autosave (" + failure + ").";
  // The older autosave, already restored once, has had its day.
  std::remove(place.restored.c_str());
  return std::string(kAutosaveKept);
}

void AutosaveAtEndOfInput(Game& g) {
  // Saved first: after a hang-up the screen may be gone.
  std::string autosaved = AutosaveOnStop(g);
  // The input is gone: end as a confirmed QUIT does, on a line of its own.
  g.out.WriteLine();
  if (!autosaved.empty()) g.out.WriteLine(autosaved);
}

bool AutosaveExists(const Game& g) {
  const AutosavePlace place = AutosavePlaceOf(g);
  bool cut = false;
  std::optional<std::string> start = ReadFileStart(place.fresh, 64, cut);
  return start && start->substr(0, start->find_first_of("\r\n")) == g.files.GameId.view();
}

std::optional<std::string> AutosaveToRestore(const Game& g) {
  const AutosavePlace place = AutosavePlaceOf(g);
  for (const std::string& path : {place.fresh, place.restored})
    if (CanOpenForReading(path)) return path;
  return std::nullopt;
}

void MarkAutosaveRestored(const Game& g, const std::string& path) {
  const AutosavePlace place = AutosavePlaceOf(g);
  // Kept for RESTORE, but no longer offered at start-up.
  if (path == place.fresh) std::rename(place.fresh.c_str(), place.restored.c_str());
}

}  // namespace zelt
