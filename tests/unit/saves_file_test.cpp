// The save file: its lines, a save and restore giving back every saved field, and the refusals.
#include <gtest/gtest.h>

#include "saves_world.h"

namespace zelt::test {
namespace {

// Gives every saved field a value that a fresh load of the small game does not have.
void ChangeEverySavedField(World& w) {
  // Every value differs from a fresh load, including the 16-bit bounds -32768 and 32767 and flags
  // 0, 17 and 255, so any field left unsaved or misread shows up as a mismatch.
  w.Turns = 123;
  w.SaveCount = 6;
  w.RestoreCount = 2;
  w.BonusScore = -5;
  w.TreasureRoom = 3;
  w.MaxScore = 77;
  w.LivesUsed = 2;
  w.CarriedCount = 4;
  w.WornCount = 1;
  w.VerboseMode = false;
  w.CurrentRoom = 5;
  w.GameFlags[0] = w.GameFlags[17] = w.GameFlags[255] = true;
  w.Counters[0] = 1;
  w.Counters[25] = -3;
  w.Variables[0] = -7;
  w.Variables[3] = -32768;
  w.Variables[25] = 32767;
  RoomRecord& kitchen = *w.Room(3);
  kitchen.Visited = true;
  kitchen.ThingCount = 9;
  // Twelve exits, with values above 999 and a -1 among them.
  kitchen.Exits = {0, 2, 1003, -1, 5, 0, 0, 0, 4, 0, 999, 3};
  NounRecord& box = *w.Noun(201);
  box.IsOpen = box.IsOn = box.Locked = box.CanShoot = true;
  box.Shots = 12;
  box.Location = 1000;
  box.ThingCount = 3;
  box.Position = "under the LAMP";
  w.Noun(203)->Position = "";
  CreatureRecord& troll = *w.Creature(300);
  troll.Location = 0;
  troll.ThingCount = 2;
  troll.TimesAttacked = 4;
  troll.AngerTurns = 7;
  troll.Follows = true;
}

TEST(SaveFile, SaveThenRestoreInANewGameGivesBackEverySavedField) {
  std::string game = PackSmall();
  auto a = LoadGame(game);
  ChangeEverySavedField(a->world());
  // The name is echoed in capitals and written as GAME1.$AV.
  EXPECT_EQ(SaveAs(*a, "game1"),
            "Do you want to change either the Drive or the Directory? (Y or N): N\n"
            "Name to save under (1-8 characters, CR to abort): GAME1\n");
  const World& saved = a->world();
  // SaveCount is raised before the file is written, so the file holds 7.
  EXPECT_EQ(saved.SaveCount, 7);

  auto b = LoadGame(game);
  World& w = b->world();
  // Fields that are not saved keep what the running game has.
  w.Room(2)->WinsGame = true;
  w.Noun(200)->PositionedAt = 201;
  w.PlayerDead = true;
  RestoreFrom(*b, "GAME1");

  EXPECT_EQ(w.Turns, 123);
  EXPECT_EQ(w.SaveCount, 7);
  // The file's 2, plus one for this restore.
  EXPECT_EQ(w.RestoreCount, 3);
  EXPECT_EQ(w.BonusScore, -5);
  EXPECT_EQ(w.TreasureRoom, 3);
  EXPECT_EQ(w.MaxScore, 77);
  EXPECT_EQ(w.LivesUsed, 2);
  EXPECT_EQ(w.CarriedCount, 4);
  EXPECT_EQ(w.WornCount, 1);
  EXPECT_FALSE(w.VerboseMode);
  EXPECT_EQ(w.CurrentRoom, 5);
  EXPECT_EQ(w.GameFlags, saved.GameFlags);
  EXPECT_EQ(w.Counters, saved.Counters);
  EXPECT_EQ(w.Variables, saved.Variables);
  for (int r = kFirstRoom; r <= w.LastRoom(); ++r) {
    SCOPED_TRACE("room " + std::to_string(r));
    // The description after the restore marks the player's room as seen.
    EXPECT_EQ(w.Room(r)->Visited, r == 5 || saved.Room(r)->Visited);
    EXPECT_EQ(w.Room(r)->ThingCount, saved.Room(r)->ThingCount);
    EXPECT_EQ(w.Room(r)->Exits, saved.Room(r)->Exits);
  }
  for (int n = kFirstNoun; n <= w.LastNoun(); ++n) {
    SCOPED_TRACE("noun " + std::to_string(n));
    const NounRecord& got = *w.Noun(n);
    const NounRecord& want = *saved.Noun(n);
    EXPECT_EQ(got.IsOpen, want.IsOpen);
    EXPECT_EQ(got.IsOn, want.IsOn);
    EXPECT_EQ(got.Locked, want.Locked);
    EXPECT_EQ(got.CanShoot, want.CanShoot);
    EXPECT_EQ(got.Shots, want.Shots);
    EXPECT_EQ(got.Location, want.Location);
    EXPECT_EQ(got.ThingCount, want.ThingCount);
    EXPECT_EQ(got.Position.view(), want.Position.view());
  }
  const CreatureRecord& troll = *w.Creature(300);
  EXPECT_EQ(troll.Location, 0);
  EXPECT_EQ(troll.ThingCount, 2);
  EXPECT_EQ(troll.TimesAttacked, 4);
  EXPECT_EQ(troll.AngerTurns, 7);
  EXPECT_TRUE(troll.Follows);

  EXPECT_TRUE(w.Room(2)->WinsGame);
  EXPECT_EQ(w.Noun(200)->PositionedAt, 201);
  EXPECT_TRUE(w.PlayerDead);
  EXPECT_EQ(w.LastDescribedRoom, 5);  // the description step ran after the restore
}

TEST(SaveFile, HasTheLinesOfItsLayoutInOrder) {
  std::string game = PackSmall();
  auto tg = LoadGame(game);
  World& w = tg->world();
  w.Turns = 3;
  w.GameFlags[1] = true;
  w.Variables[25] = -7;
  w.Room(3)->Exits[kExitExit] = 1003;
  w.Noun(201)->IsOpen = true;
  w.Noun(203)->Position = "behind the BOX";
  w.Creature(300)->Follows = true;
  SaveAs(*tg, "layout");
  std::vector<std::string> lines = CrLfLines(ReadText(DirectoryOf(game) + "/LAYOUT.$AV"));

  // 4 rooms (2..5), 4 nouns (200..203), 1 creature (300).
  ASSERT_EQ(lines.size(), 321u + 14 * 4 + 8 * 4 + 5 * 1);
  EXPECT_EQ(lines[0], "SMALL.DAT");
  EXPECT_EQ(lines[1], std::to_string(tg->game.descriptions.RecordCount()));
  EXPECT_EQ(lines[2], "3");
  // SaveCount is already 1 in the first save.
  EXPECT_EQ(lines[3], "1");
  EXPECT_EQ(lines[8], "1");  // LivesUsed
  // The mode is written as a word, and the next line is the current room.
  EXPECT_EQ(lines[11], "verbose");
  EXPECT_EQ(lines[12], "2");
  EXPECT_EQ(lines[13], "FALSE");  // flag 0
  EXPECT_EQ(lines[14], "TRUE");   // flag 1
  EXPECT_EQ(lines[320], "-7");    // variable 25
  // Room 3 is the second room: visited, thing count, exits NORTH .. EXIT.
  std::size_t room3 = 321 + 14;
  EXPECT_EQ(lines[room3], "has not");
  EXPECT_EQ(lines[room3 + 1], "1");
  EXPECT_EQ(lines[room3 + 2], "0");  // north
  EXPECT_EQ(lines[room3 + 3], "2");  // south, to the hall
  EXPECT_EQ(lines[room3 + 13], "1003");
  // Noun 201 is the second noun. Its eight lines start with four state words and end with its
  // position.
  std::size_t box = 321 + 14 * 4 + 8;
  EXPECT_EQ(std::vector<std::string>(lines.begin() + static_cast<long>(box), lines.begin() + static_cast<long>(box) + 8),
            (std::vector<std::string>{"open", "off", "unlocked", "cant_shoot", "0", "3", "1", "none"}));
  EXPECT_EQ(lines[321 + 14 * 4 + 8 * 3 + 7], "behind the BOX");
  // The creature block closes the file, with Follows as its fifth line, written TRUE.
  EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()),
            (std::vector<std::string>{"5", "0", "0", "0", "TRUE"}));
}

TEST(SaveFile, AGameWithoutCreaturesEndsWithTheLastNounsPosition) {
  nlohmann::json source = ReadFixtureSource("tests/fixtures/small.json");
  source["creatures"] = nlohmann::json::array();
  source["nouns"][3]["location"] = "hall";
  std::string game = PackFixture(source, "NOBEAST");
  auto tg = LoadGame(game);
  // LastCreature one below kFirstCreature means the game has no creatures, so no creature block is
  // written.
  ASSERT_EQ(tg->world().LastCreature(), kFirstCreature - 1);
  tg->world().Noun(203)->Position = "next to the LAMP";
  SaveAs(*tg, "nobeast");
  std::vector<std::string> lines = CrLfLines(ReadText(DirectoryOf(game) + "/NOBEAST.$AV"));
  // 321 + 56 + 32 = 409 lines, the last being noun 203's position.
  ASSERT_EQ(lines.size(), 321u + 14 * 4 + 8 * 4);
  EXPECT_EQ(lines.back(), "next to the LAMP");

  auto other = LoadGame(game);
  RestoreFrom(*other, "NOBEAST");
  EXPECT_EQ(other->world().RestoreCount, 1);
  EXPECT_EQ(other->world().Noun(203)->Position.view(), "next to the LAMP");
}

TEST(SaveFile, TwoSavesInARowCountOneAndTwo) {
  std::string game = PackSmall();
  auto tg = LoadGame(game);
  SaveAs(*tg, "first");
  SaveAs(*tg, "second");
  EXPECT_EQ(CrLfLines(ReadText(DirectoryOf(game) + "/FIRST.$AV"))[3], "1");
  EXPECT_EQ(CrLfLines(ReadText(DirectoryOf(game) + "/SECOND.$AV"))[3], "2");
  EXPECT_EQ(tg->world().SaveCount, 2);
}

TEST(SaveFile, RestoreCountIsOneAboveTheFilesAndDescribesTheRoomAgain) {
  std::string game = PackSmall();
  auto tg = LoadGame(game);
  // The file records 4. The restore adds one to the file's value, not to the running 0.
  tg->world().RestoreCount = 4;
  SaveAs(*tg, "again");
  tg->world().RestoreCount = 0;
  tg->game.sentence.VerbWord = "RESTORE";
  // LastDescribedRoom already equals the current room, yet the restore clears the screen once and
  // describes the room again.
  tg->world().LastDescribedRoom = tg->world().CurrentRoom;
  EXPECT_EQ(RestoreFrom(*tg, "again"),
            "Do you want to change either the Drive or the Directory? (Y or N): N\n"
            "Saved files on this disk: AGAIN \n"
            "\n"
            "Name saved under (1-8 characters, CR to abort): AGAIN\n"
            "\n"
            "You are in a draughty entrance hall.\n"
            "Passages lead north and east; stairs go down.\n"
            "  A brass lamp. \n");
  EXPECT_EQ(tg->world().RestoreCount, 5);
  EXPECT_EQ(tg->screen.clears, 1);
}

TEST(SaveFile, RestoreInBriefModeGivesAVisitedRoomTheShortForm) {
  std::string game = PackSmall();
  auto tg = LoadGame(game);
  World& w = tg->world();
  w.VerboseMode = false;
  w.Room(2)->Visited = true;
  SaveAs(*tg, "brief");
  tg->game.sentence.VerbWord = "RESTORE";
  std::string shown = RestoreFrom(*tg, "brief");
  // In brief mode a visited room is shown by its bracketed title, without the long text.
  EXPECT_NE(shown.find("\n<< Entrance Hall >>\n  A brass lamp. \n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("draughty"), std::string::npos) << shown;

  // An unvisited room is new to the player, so it gets the full description even in brief mode.
  w.Room(2)->Visited = false;
  SaveAs(*tg, "brief2");
  shown = RestoreFrom(*tg, "BRIEF2");
  EXPECT_NE(shown.find("You are in a draughty entrance hall."), std::string::npos) << shown;
}

TEST(SaveFile, FromAnotherGameOrChangedDescriptionsIsRefusedAndChangesNothing) {
  std::string game = PackSmall();
  std::string dir = DirectoryOf(game);
  auto tg = LoadGame(game);
  SaveAs(*tg, "good");
  std::vector<std::string> lines = CrLfLines(ReadText(dir + "/GOOD.$AV"));

  struct Case {
    std::string name;
    std::size_t line;
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"OTHER", 0, "CASTLE.DAT", "Saved from game \"CASTLE.DAT\" - can't restore"},
      {"LOWER", 0, "small.dat", "Saved from game \"small.dat\" - can't restore"},
      {"CHANGED", 1, std::to_string(tg->game.descriptions.RecordCount() + 1),
       "File changed since this game was saved - can't restore"},
  };
  // Turns and a variable change after the save, so any partial restore would show in SavedState.
  tg->world().Turns = 55;
  tg->world().Variables[2] = 9;
  std::string before = SavedState(tg->game);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> changed = lines;
    changed[c.line] = c.text;
    WriteText(dir + "/" + c.name + ".$AV", JoinCrLf(changed));
    std::string shown = RestoreFrom(*tg, c.name);
    // The refusal follows a blank line and leaves RestoreCount at 0.
    EXPECT_NE(shown.find("\n\n" + c.message + "\n"), std::string::npos) << shown;
    EXPECT_EQ(StateDifference(before, SavedState(tg->game)), "");
    EXPECT_EQ(tg->world().RestoreCount, 0);
  }
}

TEST(SaveFile, ADamagedFileIsRefusedAndChangesNothing) {
  std::string game = PackSmall();
  std::string dir = DirectoryOf(game);
  auto tg = LoadGame(game);
  SaveAs(*tg, "good");
  const std::string good = ReadText(dir + "/GOOD.$AV");
  const std::vector<std::string> lines = CrLfLines(good);

  auto replaced = [&](std::size_t at, const std::string& text) {
    std::vector<std::string> l = lines;
    l[at] = text;
    return JoinCrLf(l);
  };
  auto firstLines = [&](std::size_t n) { return JoinCrLf(std::vector<std::string>(lines.begin(), lines.begin() + static_cast<long>(n))); };
  // The first noun line, after the header and the four room blocks.
  const std::size_t nouns = 321 + 14 * 4;
  // Refusals cover a wrong line count, a misspelt word, bad number syntax, numbers outside 16 bits
  // and a player room that is no room. Words are case-sensitive, so VERBOSE is refused.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"empty file", ""},
      {"identity only", firstLines(1)},
      {"ends in the flags", firstLines(100)},
      {"last line missing", firstLines(lines.size() - 1)},
      {"cut inside a line", good.substr(0, good.size() - 3)},
      {"a line too many", good + "0\r\n"},
      {"word for the turns", replaced(2, "many")},
      {"number after junk", replaced(2, "12x")},
      {"number beyond 16 bits", replaced(5, "40000")},
      {"description count not a number", replaced(1, "fourteen")},
      {"flag word", replaced(20, "YES")},
      {"verbose word in capitals", replaced(11, "VERBOSE")},
      {"room word", replaced(321, "had")},
      {"noun word", replaced(nouns, "ajar")},
      {"number where a noun word belongs", replaced(nouns + 3, "0")},
      {"player in no room", replaced(12, "150")},
      {"player in a noun", replaced(12, "200")},
      {"creature follow word", replaced(lines.size() - 1, "yes")},
  };
  // The state differs from the good file, so any partial restore would show.
  tg->world().Turns = 55;
  tg->world().Noun(200)->Location = 1;
  std::string before = SavedState(tg->game);
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    WriteText(dir + "/BAD.$AV", text);
    std::string shown = RestoreFrom(*tg, "BAD");
    EXPECT_NE(shown.find("\n\nBAD.$AV is damaged or incomplete - can't restore\n"), std::string::npos) << shown;
    EXPECT_EQ(StateDifference(before, SavedState(tg->game)), "");
    EXPECT_EQ(tg->world().RestoreCount, 0);
    // No screen clear shows the refusal comes before any description.
    EXPECT_EQ(tg->screen.clears, 0);
  }
}

TEST(SaveFile, HandEditedFilesThatKeepTheLayoutAreRead) {
  std::string game = PackSmall();
  std::string dir = DirectoryOf(game);
  auto tg = LoadGame(game);
  tg->world().Variables[0] = -7;
  SaveAs(*tg, "good");
  std::vector<std::string> lines = CrLfLines(ReadText(dir + "/GOOD.$AV"));
  // Blanks around a number and a leading + are accepted.
  lines[2] = "   42  ";                                       // blanks around a number
  lines[3] = "+3";                                            // a sign
  // Lines are cut to 22 characters before use, so this reads as 22 zeros, which is 0. The position
  // below is cut the same way, to "on top of the very old".
  lines[5] = "0000000000000000000000000000000000000000019";  // cut to 22 characters: 0
  const std::size_t lastPosition = 321 + 14 * 4 + 8 * 4 - 1;
  lines[lastPosition] = "on top of the very old wooden box";
  std::string text;
  // LF line ends and a last line without an end are read as well.
  for (const std::string& l : lines) text += l + "\n";  // LF line ends
  text.pop_back();                                       // and none after the last line
  WriteText(dir + "/EDITED.$AV", text);

  tg->world().Variables[0] = 0;
  RestoreFrom(*tg, "EDITED");
  const World& w = tg->world();
  EXPECT_EQ(w.Turns, 42);
  EXPECT_EQ(w.SaveCount, 3);
  EXPECT_EQ(w.BonusScore, 0);
  EXPECT_EQ(w.Variables[0], -7);
  EXPECT_EQ(w.Noun(203)->Position.view(), "on top of the very old");
  EXPECT_EQ(w.RestoreCount, 1);
}

TEST(SaveFile, ALineEndInsideAPositionDoesNotShiftTheLinesAfterIt) {
  std::string game = PackSmall();
  auto tg = LoadGame(game);
  // A line end inside a position is saved as blanks, two here, so the lines after it keep their
  // places.
  tg->world().Noun(200)->Position = "under\r\nthe BOX";
  SaveAs(*tg, "breaks");
  auto other = LoadGame(game);
  RestoreFrom(*other, "BREAKS");
  EXPECT_EQ(other->world().RestoreCount, 1);
  EXPECT_EQ(other->world().Noun(200)->Position.view(), "under  the BOX");
}

TEST(SaveFile, DecimalNumbers) {
  // ParseDecimal accepts outer blanks and one sign within -32768..32767. Empty text, a lone sign,
  // an inner blank, other characters and overflow give nullopt.
  const std::vector<std::pair<std::string, std::optional<GameInt>>> cases = {
      {"0", 0},       {"-7", -7},          {"  12", 12},        {"12  ", 12},      {"+5", 5},
      {"32767", 32767}, {"-32768", -32768}, {"32768", std::nullopt}, {"-32769", std::nullopt},
      {"", std::nullopt}, {"-", std::nullopt}, {"1 2", std::nullopt}, {"$10", std::nullopt},
      {"99999999999999999999", std::nullopt}, {"7a", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(ParseDecimal(text), want) << "\"" << text << "\"";
}

}  // namespace
}  // namespace zelt::test
