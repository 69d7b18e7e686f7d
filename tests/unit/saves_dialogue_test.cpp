// The questions of SAVE and RESTORE: names, directories, disk space, failed writes and the save-file list.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <deque>

#include <gtest/gtest.h>

#include "platform/save_files.h"
#include "saves_world.h"

namespace zelt::test {
namespace {
namespace fs = std::filesystem;

// The prompts exactly as the dialogues print them. The echo of each answer follows on the same
// line.
constexpr std::string_view kAskDrive = "Do you want to change either the Drive or the Directory? (Y or N): ";
constexpr std::string_view kAskName = "Name to save under (1-8 characters, CR to abort): ";
constexpr std::string_view kAskRestoreName = "Name saved under (1-8 characters, CR to abort): ";

// std::string_view has no operator+ with std::string, so prompts are converted before being
// joined.
std::string Str(std::string_view s) { return std::string(s); }

// directory_iterator gives no set order. Sorting makes two listings of an unchanged directory
// compare equal.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Rewinds the keyboard so each call reads only its own answers. It then returns the text written,
// which the tests below compare call by call.
std::string Save(TestGame& tg, const std::string& input, const FreeSpaceProbe& probe) {
  tg.keys.input = input;
  tg.keys.pos = 0;
  SaveGame(tg.game, probe);
  return tg.Output();
}

std::string Restore(TestGame& tg, const std::string& input) {
  tg.keys.input = input;
  tg.keys.pos = 0;
  RestoreGame(tg.game);
  return tg.Output();
}

// A billion free bytes, far above any save, so the disk-space question never appears.
FreeSpaceProbe Plenty() {
  return [](const std::string&) { return std::optional<std::uint64_t>(1'000'000'000); };
}

// Answers with the given byte counts in turn, the last one from then on.
FreeSpaceProbe Sequence(std::vector<std::optional<std::uint64_t>> answers) {
  // The queue is held through a shared_ptr, so every copy of the returned function draws from the
  // same queue. Never popping the last element repeats the final answer.
  auto left = std::make_shared<std::deque<std::optional<std::uint64_t>>>(answers.begin(), answers.end());
  return [left](const std::string&) {
    auto v = left->front();
    if (left->size() > 1) left->pop_front();
    return v;
  };
}

TEST(SaveNames, AreCutAtTheDotToEightCharactersWithTheSaveExtension) {
  // Each typed name is trimmed, upper-cased, cut at its first dot, shortened to eight characters
  // and given .$AV. An inner blank is kept, as in MY GAME.
  const std::vector<std::pair<std::string, std::string>> accepted = {
      {"castle.sav", "CASTLE.$AV"}, {"adventurer", "ADVENTUR.$AV"}, {"CASTLE.SAV.OLD", "CASTLE.$AV"},
      {"  game  ", "GAME.$AV"},     {"a", "A.$AV"},                 {"MY GAME", "MY GAME.$AV"},
      {"12345678.9", "12345678.$AV"},
  };
  for (const auto& [typed, file] : accepted) {
    SaveName n = MakeSaveName(typed);
    EXPECT_EQ(n.file.view(), file) << typed;
    EXPECT_TRUE(n.refusal.empty()) << typed;
    EXPECT_FALSE(n.empty) << typed;
  }
  // Empty or all-blank input is an abort: it is flagged empty, not refused.
  EXPECT_TRUE(MakeSaveName("").empty);
  EXPECT_TRUE(MakeSaveName("   ").empty);
  // Refused: slashes and backslashes, a leading dot that leaves no stem, and a control character.
  // The literal is split because a hex escape takes every following hex digit, so "\x01B" would be
  // a single character.
  for (std::string typed : {"SAVES/CASTLE", "..\\CASTLE", "/ETC", ".SAV", "A\x01" "B"}) {
    SaveName n = MakeSaveName(typed);
    EXPECT_FALSE(n.refusal.empty()) << typed;
    EXPECT_TRUE(n.file.empty()) << typed;
  }
}

TEST(SaveGameDialogue, TypedNamesBecomeFilesOfTheGameDirectory) {
  std::string game = PackSmall();
  std::string dir = DirectoryOf(game);
  auto tg = LoadGame(game);
  // Each answer is echoed in capitals, and the two names become CASTLE.$AV and ADVENTUR.$AV beside
  // the game file.
  EXPECT_EQ(Save(*tg, "n\ncastle.sav\n", Plenty()), Str(kAskDrive) + "N\n" + Str(kAskName) + "CASTLE.SAV\n");
  Save(*tg, "N\nadventurer\n", Plenty());
  EXPECT_TRUE(fs::is_regular_file(dir + "/CASTLE.$AV"));
  EXPECT_TRUE(fs::is_regular_file(dir + "/ADVENTUR.$AV"));
  EXPECT_EQ(tg->world().SaveCount, 2);
}

TEST(SaveGameDialogue, AnEmptyNameOrARefusedNameSavesNothing) {
  std::string game = PackSmall();
  std::string dir = DirectoryOf(game);
  auto tg = LoadGame(game);
  std::vector<std::string> before = FilesIn(dir);
  // An empty name echoes a blank line and ends the dialogue.
  EXPECT_EQ(Save(*tg, "N\n\n", Plenty()), Str(kAskDrive) + "N\n" + Str(kAskName) + "\n");
  EXPECT_EQ(Save(*tg, "N\n../castle\n", Plenty()),
            Str(kAskDrive) + "N\n" + Str(kAskName) +
                "../CASTLE\n"
                "Save names can't hold \"/\" or \"\\\" - answer Y to the Drive or Directory question to choose one.\n");
  // The refused ../CASTLE writes nothing in the game's directory or its parent, and it does not
  // count as a save.
  EXPECT_EQ(FilesIn(dir), before);
  EXPECT_FALSE(fs::exists(DirectoryOf(dir) + "/CASTLE.$AV"));
  EXPECT_EQ(tg->world().SaveCount, 0);
}

TEST(SaveGameDialogue, AnExistingFileIsReplacedOnlyWhenThePlayerSaysSo) {
  std::string game = PackSmall();
  std::string dir = DirectoryOf(game);
  auto tg = LoadGame(game);
  // A save of another spelling is the same save here: it is the one asked about and replaced.
  WriteText(dir + "/keep.$av", "old");
  // N, an empty answer and any other letter all keep the old text. Only y overwrites.
  for (std::string answer : {"N", "", "X"}) {
    EXPECT_EQ(Save(*tg, "N\nKEEP\n" + answer + "\n", Plenty()),
              Str(kAskDrive) + "N\n" + Str(kAskName) + "KEEP\nFile exists. Overwrite (y/n)?" + answer + "\n");
    EXPECT_EQ(ReadText(dir + "/keep.$av"), "old");
  }
  EXPECT_EQ(tg->world().SaveCount, 0);
  // The rewritten file keeps its lower-case name, and its first line names the game file.
  Save(*tg, "N\nkeep\ny\n", Plenty());
  EXPECT_EQ(CrLfLines(ReadText(dir + "/keep.$av"))[0], "SMALL.DAT");
  EXPECT_FALSE(fs::exists(dir + "/KEEP.$AV"));
  EXPECT_EQ(tg->world().SaveCount, 1);
}

TEST(SaveGameDialogue, TheDirectoryQuestionFindsDirectoriesWhateverTheirCase) {
  std::string game = PackSmall();
  std::string dir = DirectoryOf(game);
  fs::create_directories(dir + "/Saves/Old");
  auto tg = LoadGame(game);

  const std::string ask = "Enter the Drive and/or the Directory (i.e., A: or B:\\SAVED): ";
  // Typed in lower case, with backslashes and a trailing one, the answer still finds Saves/Old on
  // a case-sensitive disk.
  EXPECT_EQ(Save(*tg, "y\nsaves\\old\\\nONE\n", Plenty()),
            Str(kAskDrive) + "Y\n" + ask + "SAVES\\OLD\\\n" + Str(kAskName) + "ONE\n");
  EXPECT_TRUE(fs::is_regular_file(dir + "/Saves/Old/ONE.$AV"));

  // An absolute directory arrives in capitals too.
  std::string absolute = fs::absolute(dir).string() + "/saves";
  Save(*tg, "Y\n" + absolute + "\nTWO\n", Plenty());
  EXPECT_TRUE(fs::is_regular_file(dir + "/Saves/TWO.$AV"));

  // A drive letter names no directory here: the save stays in the game's directory.
  EXPECT_EQ(Save(*tg, "Y\nb\nTHREE\n", Plenty()),
            Str(kAskDrive) + "Y\n" + ask + "B\nCannot find Drive and/or Directory: B:\n" + Str(kAskName) + "THREE\n");
  // The trailing backslash is dropped from the name shown in the error.
  EXPECT_EQ(Save(*tg, "Y\nnowhere\\\nFOUR\n", Plenty()),
            Str(kAskDrive) + "Y\n" + ask + "NOWHERE\\\nCannot find Drive and/or Directory: NOWHERE\n" +
                Str(kAskName) + "FOUR\n");
  // A NUL would end the name early for the system: "SAVES" must not be taken for it.
  std::string refused = Save(*tg, std::string("Y\nSAVES\0X\nFIVE\n", 15), Plenty());
  EXPECT_NE(refused.find("Cannot find Drive and/or Directory: SAVES"), std::string::npos) << refused;
  EXPECT_TRUE(fs::is_regular_file(dir + "/FIVE.$AV"));
  EXPECT_TRUE(fs::is_regular_file(dir + "/THREE.$AV"));
  EXPECT_TRUE(fs::is_regular_file(dir + "/FOUR.$AV"));

  // The change lasts for one save only; a restore asks again.
  auto other = LoadGame(game);
  std::string shown = Restore(*other, "Y\nSAVES/OLD\nONE\n");
  // The list shows stems from the chosen directory. SaveCount 1 comes from ONE, written when the
  // first game had saved once.
  EXPECT_NE(shown.find("Saved files on this disk: ONE \n"), std::string::npos) << shown;
  EXPECT_EQ(other->world().RestoreCount, 1);
  EXPECT_EQ(other->world().SaveCount, 1);
}

TEST(SaveGameDialogue, TooLittleSpaceAsksForAnotherDiskUntilThereIsEnough) {
  std::string game = PackSmall();
  std::string dir = DirectoryOf(game);
  auto tg = LoadGame(game);
  // The probe answers 10000, 20000, then 1000000 bytes. The first two fall below the 20 K needed,
  // so a fresh disk is asked for twice. The third is enough, so the game disk is asked for back.
  // Each prompt takes one RETURN from the input.
  EXPECT_EQ(Save(*tg, "N\nLOW\n\n\n\n", Sequence({10'000, 20'000, 1'000'000})),
            Str(kAskDrive) + "N\n" + Str(kAskName) +
                "LOW\n"
                "\n"
                "Save files require approximately    20 K bytes of disk space.\n"
                "There are currently    11 K bytes free on your disk.\n"
                "\n"
                "Please insert a fresh disk (already FORMATed).\n"
                "\n"
                "Hit RETURN when ready to proceed \n"
                "\n"
                "Save files require approximately    20 K bytes of disk space.\n"
                "There are currently    21 K bytes free on your disk.\n"
                "\n"
                "Please insert a fresh disk (already FORMATed).\n"
                "\n"
                "Hit RETURN when ready to proceed \n"
                "\n"
                "Please re-insert the Adventure Game Disk now.\n"
                "\n"
                "Hit RETURN when ready to proceed \n"
                "\n");
  EXPECT_TRUE(fs::is_regular_file(dir + "/LOW.$AV"));
  EXPECT_EQ(tg->world().SaveCount, 1);

  // Replacing a save needs almost nothing; space that cannot be measured is not asked for.
  EXPECT_EQ(Save(*tg, "N\nLOW\nY\n", Sequence({0})),
            Str(kAskDrive) + "N\n" + Str(kAskName) + "LOW\nFile exists. Overwrite (y/n)?Y\n");
  EXPECT_EQ(Save(*tg, "N\nUNKNOWN\n", Sequence({std::nullopt})), Str(kAskDrive) + "N\n" + Str(kAskName) + "UNKNOWN\n");
  EXPECT_TRUE(fs::is_regular_file(dir + "/UNKNOWN.$AV"));
  // LOW, its replacement and UNKNOWN make three saves.
  EXPECT_EQ(tg->world().SaveCount, 3);
}

TEST(SaveGameDialogue, AFailedWriteIsReportedAndTheGameGoesOn) {
  std::string game = PackSmall();
  std::string dir = DirectoryOf(game);
  auto tg = LoadGame(game);
  // The save directory would be inside a plain file: nothing can be created there.
  std::string notADirectory = dir + "/PLAIN";
  WriteText(notADirectory, "x");
  // A save directory under a plain file cannot be created, so the system's error text is shown and
  // no save is counted.
  tg->game.options.saveDir = notADirectory + "/saves";
  EXPECT_EQ(Save(*tg, "N\nLOST\n", FreeBytesIn),
            Str(kAskDrive) + "N\n" + Str(kAskName) +
                "LOST\nThe game was not saved: LOST.$AV could not be written (Not a directory).\n");
  EXPECT_EQ(tg->world().SaveCount, 0);
}

TEST(SaveGameDialogue, AFailedWriteLeavesTheOldSaveWhole) {
  std::string game = PackSmall();
  std::string dir = DirectoryOf(game);
  auto tg = LoadGame(game);
  Save(*tg, "N\nOLD\n", Plenty());
  const std::string old = ReadText(dir + "/OLD.$AV");
  const std::vector<std::string> files = FilesIn(dir);
  // A changed turn count makes the new save differ from the old one.
  tg->world().Turns = 99;

  // A file size limit makes the write fail part way, as a full disk does.
  struct rlimit saved {};
  // The current limits are read first so they can be put back right after the save.
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit small = saved;
  small.rlim_cur = 1000;
  // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
  // process.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string shown = Save(*tg, "N\nOLD\nY\n", Plenty());
  // The limit and handler are put back before any check, so a failed expectation cannot leave them
  // in place for later tests.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);

  EXPECT_NE(shown.find("The game was not saved: OLD.$AV could not be written (File too large).\n"), std::string::npos)
      << shown;
  // The old file is unchanged byte for byte, no extra file remains, and the failed write does not
  // count as a save.
  EXPECT_EQ(ReadText(dir + "/OLD.$AV"), old);
  EXPECT_EQ(FilesIn(dir), files);  // no half-written file left behind
  EXPECT_EQ(tg->world().SaveCount, 1);
}

TEST(SaveGameDialogue, ASaveClearsWhatKilledSavesOfItsNameLeftBehind) {
  std::string game = PackSmall();
  std::string dir = DirectoryOf(game);
  auto tg = LoadGame(game);
  // A process that has ended, as one killed in the middle of a save has.
  pid_t dead = fork();
  if (dead == 0) _exit(0);
  ASSERT_EQ(waitpid(dead, nullptr, 0), dead);
  // getppid gives this process's parent, which is still running, so its pid stands for a living
  // writer.
  const std::string d = std::to_string(dead), alive = std::to_string(getppid());
  // Leftovers for KEPT: two from the ended process and one carrying this process's own pid.
  const std::vector<std::string> leftovers = {".KEPT.$AV." + d + ".0.tmp", ".KEPT.$AV." + d + ".7.tmp",
                                              ".KEPT.$AV." + std::to_string(getpid()) + ".0.tmp"};
  // Another name's, a living process's, and files that only look alike stay.
  const std::vector<std::string> others = {".OTHER.$AV." + d + ".0.tmp", ".KEPT.$AV." + alive + ".0.tmp",
                                           ".KEPT.$AV.notes.tmp", ".KEPT.$AV." + d + ".0.txt"};
  for (const std::string& f : leftovers) WriteText(dir + "/" + f, "half a save");
  for (const std::string& f : others) WriteText(dir + "/" + f, "not ours");
  // Saving as KEPT removes exactly those. Another name's file, the living process's, a non-numeric
  // middle part and a wrong extension all stay.
  SaveAs(*tg, "KEPT");
  for (const std::string& f : leftovers) EXPECT_FALSE(fs::exists(dir + "/" + f)) << f;
  for (const std::string& f : others) EXPECT_TRUE(fs::exists(dir + "/" + f)) << f;
  EXPECT_EQ(CrLfLines(ReadText(dir + "/KEPT.$AV"))[0], "SMALL.DAT");
}

TEST(SaveGameDialogue, AReadOnlyDirectoryIsReported) {
  // The superuser can write into a read-only directory, so the check would prove nothing.
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop the superuser";
  std::string game = PackSmall();
  std::string dir = DirectoryOf(game);
  auto tg = LoadGame(game);
  // Mode 0555 still allows reading but forbids creating files.
  ASSERT_EQ(chmod(dir.c_str(), 0555), 0);
  tg->game.options.saveDir = dir;  // chosen, so there is no other place to go to
  std::string shown = Save(*tg, "N\nLOCKED\n", Plenty());
  // Write permission is restored before the checks so the directory can be removed afterwards.
  chmod(dir.c_str(), 0755);
  EXPECT_NE(shown.find("The game was not saved: LOCKED.$AV could not be written (Permission denied).\n"),
            std::string::npos)
      << shown;
  EXPECT_EQ(tg->world().SaveCount, 0);
}

TEST(SaveGameDialogue, AChosenSaveDirectoryTakesTheSavesAndRestoreListsBothPlaces) {
  std::string game = PackSmall();
  std::string dir = DirectoryOf(game);
  auto tg = LoadGame(game);
  SaveAs(*tg, "BESIDE");
  SaveAs(*tg, "BOTH");
  // The directory does not exist yet. The first save into it creates it.
  const std::string chosen = FreshDirectory() + "/my saves";  // made when first needed
  tg->game.options.saveDir = chosen;
  tg->world().Turns = 21;
  // A save into the configured directory reports the full path it went to.
  EXPECT_EQ(SaveAs(*tg, "AWAY"), Str(kAskDrive) + "N\n" + Str(kAskName) + "AWAY\nSaved in " + chosen + "/AWAY.$AV\n");
  tg->world().Turns = 22;
  // Typed in lower case, this saves BOTH into the chosen directory with 22 turns, while the
  // earlier BOTH stays beside the game.
  SaveAs(*tg, "both");
  EXPECT_TRUE(fs::is_regular_file(chosen + "/AWAY.$AV"));
  EXPECT_FALSE(fs::exists(dir + "/AWAY.$AV"));
  // A directory the player names gets the save without a word, as it always did.
  EXPECT_EQ(Save(*tg, "Y\n" + dir + "\nNAMED\n", Plenty()).find("Saved in"), std::string::npos);
  EXPECT_TRUE(fs::is_regular_file(dir + "/NAMED.$AV"));

  auto other = LoadGame(game);
  other->game.options.saveDir = chosen;
  std::string shown = RestoreFrom(*other, "AWAY");
  // The list merges both places in sorted order and shows BOTH once.
  EXPECT_NE(shown.find("Saved files on this disk: AWAY BESIDE BOTH NAMED \n"), std::string::npos) << shown;
  EXPECT_EQ(other->world().Turns, 21);
  // A name in both places is the chosen directory's.
  RestoreFrom(*other, "BOTH");
  EXPECT_EQ(other->world().Turns, 22);
  RestoreFrom(*other, "BESIDE");
  EXPECT_EQ(other->world().Turns, 0);
}

TEST(RestoreDialogue, ListsTheSaveFilesWhateverTheCaseOfTheirExtension) {
  std::string game = PackSmall();
  std::string dir = DirectoryOf(game);
  auto tg = LoadGame(game);
  // Only regular, unhidden files with the extension in any case are listed, and only by stem.
  // notes.txt, .hidden.$AV and the directory D.$AV are left out.
  WriteText(dir + "/b.$av", "");
  WriteText(dir + "/A.$AV", "");
  WriteText(dir + "/notes.txt", "");
  WriteText(dir + "/.hidden.$AV", "");
  fs::create_directory(dir + "/D.$AV");
  // ListSavedFiles returns true when it found saves. The list line ends in a blank and is followed
  // by a blank line.
  EXPECT_TRUE(ListSavedFiles(tg->game, dir));
  EXPECT_EQ(tg->Output(), "Saved files on this disk: A b \n\n");

  for (int i = 0; i < 40; ++i) WriteText(dir + "/S" + std::to_string(100 + i) + ".$AV", "");
  EXPECT_TRUE(ListSavedFiles(tg->game, dir));
  std::string line = tg->Output();
  // There are now 42 saves. Counting spaces: four between the heading's words, one after the colon
  // and one after each name, so 31 names are shown.
  EXPECT_EQ(std::count(line.begin(), line.end(), ' '), 4 + 31 + 1) << line;  // 31 names
}

TEST(RestoreDialogue, NoSaveFileAsksTwiceThenForTheGameDisk) {
  std::string game = PackSmall();
  auto tg = LoadGame(game);
  std::string before = SavedState(tg->game);
  // The input is N, a RETURN after the first message, and a RETURN after the request for the game
  // disk. The second message waits for nothing.
  EXPECT_EQ(Restore(*tg, "N\n\n\n"),
            Str(kAskDrive) +
                "N\n"
                "No saved files on this disk.  Please insert another disk and try again.\n"
                "\n"
                "                    -- Hit <RETURN> to continue --\n"
                "\n"
                "No saved files on this disk.  Please insert another disk and try again.\n"
                "\n"
                "Please re-insert the Adventure Game Disk now.\n"
                "\n"
                "Hit RETURN when ready to proceed \n");
  // An empty difference between the SavedState texts means the failed restore changed nothing.
  EXPECT_EQ(StateDifference(before, SavedState(tg->game)), "");
}

TEST(RestoreDialogue, AMissingFileMayBeLookedForOnAnotherDisk) {
  std::string game = PackSmall();
  auto tg = LoadGame(game);
  SaveAs(*tg, "HERE");
  std::string before = SavedState(tg->game);
  const std::string start = Str(kAskDrive) + "N\nSaved files on this disk: HERE \n\n" + Str(kAskRestoreName) +
                            "GONE\n\nFile not found, can't restore GONE.$AV\nDoes File exists on another disk (y/n)? ";
  // After the not-found message, N or an empty answer ends the restore.
  EXPECT_EQ(Restore(*tg, "N\nGONE\nN\n"), start + "N\n");
  EXPECT_EQ(Restore(*tg, "N\nGONE\n\n"), start + "\n");
  // Y asks for the other disk, looks again, fails again and asks for the game disk back, each
  // prompt taking one RETURN.
  EXPECT_EQ(Restore(*tg, "N\nGONE\nY\n\n\n"),
            start +
                "Y\n"
                "\n"
                "Please insert the disk with the saved game on it now.\n"
                "\n"
                "Hit RETURN when ready to proceed \n"
                "File not found, can't restore GONE.$AV\n"
                "\n"
                "Please re-insert the Adventure Game Disk now.\n"
                "\n"
                "Hit RETURN when ready to proceed \n");
  // An empty name at the restore prompt aborts.
  EXPECT_EQ(Restore(*tg, "N\n\n"), Str(kAskDrive) + "N\nSaved files on this disk: HERE \n\n" + Str(kAskRestoreName) + "\n");
  EXPECT_EQ(StateDifference(before, SavedState(tg->game)), "");
}

TEST(RestoreDialogue, FindsASaveWrittenInLowerCase) {
  std::string game = PackSmall();
  std::string dir = DirectoryOf(game);
  auto tg = LoadGame(game);
  tg->world().Turns = 17;
  SaveAs(*tg, "castle");
  // After the rename to lower case, the typed name with its own extension still matches, and the
  // list shows the stem as it is on disk.
  fs::rename(dir + "/CASTLE.$AV", dir + "/castle.$av");
  auto other = LoadGame(game);
  std::string shown = Restore(*other, "N\ncastle.sav\n");
  EXPECT_NE(shown.find("Saved files on this disk: castle \n"), std::string::npos) << shown;
  EXPECT_EQ(other->world().Turns, 17);
}

// été in the PC character set, as the keyboard delivers it, and the same name in UTF-8 on disk.
constexpr std::string_view kEte = "\x82T\x82";
constexpr std::string_view kEteOnDisk = "\xC3\xA9T\xC3\xA9.$AV";

TEST(SaveNames, OutsideAsciiAreWrittenInUtf8AndFoundEitherWay) {
  std::string game = PackSmall();
  std::string dir = DirectoryOf(game);
  auto tg = LoadGame(game);
  tg->world().Turns = 5;
  SaveAs(*tg, std::string(kEte));
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    // The extension test here is exact, so only the file written by this save is collected.
    if (entry.path().extension() == ".$AV") files.push_back(entry.path().filename().string());
  }
  EXPECT_EQ(files, std::vector<std::string>{std::string(kEteOnDisk)});

  // An older version wrote the PC bytes themselves; that save still lists and restores.
  auto old = LoadGame(game);
  old->world().Turns = 9;
  // An older save named with the keyboard bytes themselves, holding 9 turns. Its name differs from
  // kEte.
  WriteText(dir + "/" + std::string("\x82") + "T.$AV", SavedState(old->game));
  auto other = LoadGame(game);
  std::string shown = Restore(*other, "N\n" + std::string(kEte) + "\n");
  // Both names are listed, the old one as its raw bytes. kEte picks the UTF-8 file with 5 turns,
  // and the old name picks the raw one with 9.
  EXPECT_NE(shown.find("Saved files on this disk: \x82T " + std::string(kEte) + " \n"), std::string::npos) << shown;
  EXPECT_EQ(other->world().Turns, 5);
  Restore(*other, "N\n\x82T\n");
  EXPECT_EQ(other->world().Turns, 9);

  // Saving over the old spelling leaves the one spelling only.
  other->world().Turns = 11;
  // Saving under the old name, confirmed with Y, replaces the raw-byte file with one named in
  // UTF-8.
  other->keys.input = "N\n\x82T\nY\n";
  other->keys.pos = 0;
  SaveGame(other->game, [](const std::string&) { return std::optional<std::uint64_t>(1'000'000'000); });
  EXPECT_FALSE(fs::exists(dir + "/\x82T.$AV"));
  EXPECT_EQ(ReadText(dir + "/\xC3\xA9T.$AV"), SavedState(other->game));
}

}  // namespace
}  // namespace zelt::test
