// The game author's test commands and the order form.
#include <filesystem>

#include <gtest/gtest.h>

#include "control/debug.h"
#include "saves_world.h"
#include "world/loader.h"

namespace zelt::test {
namespace {
namespace fs = std::filesystem;

// What the common ending shows in the hall of the small game while the lamp lies there.
constexpr std::string_view kHall =
    "You are in a draughty entrance hall.\n"
    "Passages lead north and east; stairs go down.\n"
    "  A brass lamp. \n";

// Turns a string_view into a std::string so it can be joined with "+".
std::string Str(std::string_view s) { return std::string(s); }

// Each test packs and loads the small game anew. The members are initialized in declaration order,
// so w binds to the world of the already-loaded tg.
struct DebugCommands : ::testing::Test {
  std::string game = PackSmall();
  std::unique_ptr<TestGame> tg = LoadGame(game);
  World& w = tg->world();

  // The verb word is set to a word no command uses, so the check that it ends as "LOOK" proves the
  // command set it. Comparing the key position with the input size makes each case supply exactly
  // the lines the command reads.
  std::string Run(std::string_view command, const std::string& input = "") {
    tg->keys.input = input;
    tg->keys.pos = 0;
    tg->game.sentence.VerbWord = "QWERTY";
    tg->game.out.LinesSincePause = 0;  // as every turn starts
    RunDebugCommand(tg->game, command);
    EXPECT_EQ(tg->keys.pos, input.size()) << "every typed line is read, and no more";
    EXPECT_EQ(tg->game.sentence.VerbWord.view(), "LOOK");
    return tg->Output();
  }
};

// A match is the whole line in capitals: no folding of case, no trimming and no change to the
// spacing between words.
TEST(DebugCommandWords, AreTheWholeLineExactly) {
  for (std::string_view line : {"DEBUGCOMMANDS", "GETNOUN", "MOVENOUN", "MOVECREATURE", "MOVEPLAYER", "LISTROOMS",
                                "LISTNOUNS", "LISTCREATURES", "PRINT ORDER FORM"}) {
    EXPECT_TRUE(IsDebugCommand(line)) << line;
  }
  for (std::string_view line : {"DEBUG COMMANDS", "debugcommands", "GETNOUN ", " LISTROOMS", "PRINT ORDER", "LIST",
                                "PRINT  ORDER FORM", ""}) {
    EXPECT_FALSE(IsDebugCommand(line)) << line;
  }
}

// The first DEBUGCOMMANDS sets flag 0 and shows the hall after two blank lines; the second clears
// it again, and neither uses a turn.
TEST_F(DebugCommands, DebugCommandsTwiceLeavesTheTraceAsItWas) {
  EXPECT_EQ(Run("DEBUGCOMMANDS"), "\n\n" + Str(kHall));
  EXPECT_TRUE(w.Flag(0));
  Run("DEBUGCOMMANDS");
  EXPECT_FALSE(w.Flag(0));
  EXPECT_EQ(w.Turns, 0);
}

TEST_F(DebugCommands, ListRooms) {
  EXPECT_EQ(Run("LISTROOMS"),
            "\n"
            " 2   Entrance Hall\n"
            " 3   Kitchen\n"
            " 4   Cellar\n"
            " 5   Stone Bridge\n"
            "\n" +
                Str(kHall));
}

// Each noun is shown with its location number and the name of that place: 1 is the player carrying
// it, rooms show their titles, and nouns and creatures show adjective and name. Because the lamp
// is carried, the hall's description has no lamp line.
TEST_F(DebugCommands, ListNounsNamesEveryPlace) {
  w.Noun(200)->Location = 1;
  w.Noun(203)->Location = 300;
  w.Noun(201)->Adjective = "NO_ADJ";
  EXPECT_EQ(Run("LISTNOUNS"),
            "\n"
            " 200   BRASS LAMP  -- Located at 1  Player carrying it\n"
            " 201   NO_ADJ BOX  -- Located at 3  Kitchen\n"
            " 202   GOLD COIN  -- Located at 201  NO_ADJ BOX\n"
            " 203   RUSTY SWORD  -- Located at 300  UGLY TROLL\n"
            "\n"
            "You are in a draughty entrance hall.\n"
            "Passages lead north and east; stairs go down.\n");

  // Between and just beyond the known ranges (rooms 2 to 5, nouns 200 to 203, creature 300, player
  // 1, worn 1000) every number is "Undefined!", and 0 is "NoWhere".
  const std::vector<std::pair<int, std::string>> places = {
      {1000, "Player wearing it"}, {0, "NoWhere"},       {5, "Stone Bridge"},   {150, "Undefined!"},
      {6, "Undefined!"},           {204, "Undefined!"}, {301, "Undefined!"},   {-1, "Undefined!"},
      {1001, "Undefined!"},        {202, "GOLD COIN"},
  };
  for (const auto& [place, text] : places) {
    w.Noun(200)->Location = static_cast<GameInt>(place);
    std::string shown = Run("LISTNOUNS");
    EXPECT_NE(shown.find("\n 200   BRASS LAMP  -- Located at " + std::to_string(place) + "  " + text + "\n"),
              std::string::npos)
        << shown;
  }
}

TEST_F(DebugCommands, ListCreatures) {
  EXPECT_EQ(Run("LISTCREATURES"), "\n 300   UGLY TROLL  -- Located at 5  Stone Bridge\n\n" + Str(kHall));
}

TEST_F(DebugCommands, ListsOfAGameWithoutNounsOrCreaturesAreEmpty) {
  // A noun count of 199 puts the last noun below the first (200), so the noun list is empty and
  // the lamp also drops out of the hall's description.
  w.NounCount = 199;
  w.CreatureCount = 0;
  const std::string hall =
      "You are in a draughty entrance hall.\n"
      "Passages lead north and east; stairs go down.\n";
  EXPECT_EQ(Run("LISTNOUNS"), "\n\n" + hall);
  EXPECT_EQ(Run("LISTCREATURES"), "\n\n" + hall);
}

// The prompt shows the noun range and echoes the typed line. The move keeps the counters in step:
// the carried count goes to 1 and the hall's count to 0.
TEST_F(DebugCommands, GetNounMovesTheNounToThePlayerKeepingTheCounts) {
  EXPECT_EQ(Run("GETNOUN", "200\n"),
            "\n"
            "What NOUN would you like to get?\n"
            "Enter the NOUN number (200 to 203): 200\n"
            "\n"
            "\n"
            "You are in a draughty entrance hall.\n"
            "Passages lead north and east; stairs go down.\n");
  EXPECT_EQ(w.Noun(200)->Location, 1);
  EXPECT_EQ(w.CarriedCount, 1);
  EXPECT_EQ(w.Room(2)->ThingCount, 0);
}

TEST_F(DebugCommands, MoveNounAndMoveCreatureAskForTheThingAndTheRoom) {
  // Moving the coin from the box to room 5 lowers the box's counter and raises the room's.
  EXPECT_EQ(Run("MOVENOUN", "202\n5\n"),
            "\n"
            "What NOUN would you like to move?\n"
            "Enter the NOUN number (200 to 203): 202\n"
            "\n"
            "What ROOM would you like to move the NOUN to?\n"
            "Enter the ROOM number (2 to 5): 5\n"
            "\n"
            "\n" +
                Str(kHall));
  EXPECT_EQ(w.Noun(202)->Location, 5);
  EXPECT_EQ(w.Noun(201)->ThingCount, 0);
  EXPECT_EQ(w.Room(5)->ThingCount, 1);

  // Spaces around the number are accepted, and once the troll is in the hall the description
  // includes its line.
  EXPECT_EQ(Run("MOVECREATURE", " 300 \n2\n"),
            "\n"
            "What CREATURE would you like to move?\n"
            "Enter the CREATURE number (300 to 300):  300 \n"
            "\n"
            "What ROOM would you like to move the CREATURE to?\n"
            "Enter the ROOM number (2 to 5): 2\n"
            "\n"
            "\n"
            "You are in a draughty entrance hall.\n"
            "Passages lead north and east; stairs go down.\n"
            "  A brass lamp. \n"
            "  A troll glares at you.\n");
  EXPECT_EQ(w.Creature(300)->Location, 2);
}

TEST_F(DebugCommands, MovePlayer) {
  // Only the current room changes, and the kitchen is then described.
  EXPECT_EQ(Run("MOVEPLAYER", "3\n"),
            "\n"
            "What ROOM would you like to move the PLAYER to?\n"
            "Enter the ROOM number (2 to 5): 3\n"
            "\n"
            "\n"
            "A cold kitchen with an empty hearth.\n"
            "  A wooden box. \n");
  EXPECT_EQ(w.CurrentRoom, 3);
}

// Bad entries include words, blank lines, the numbers just outside each range, negatives, huge
// values, a number of the wrong kind and a trailing letter. A bad noun number is refused before
// the room is asked for, so those cases supply only one line.
TEST_F(DebugCommands, AnEntryOutsideTheRangeChangesNothing) {
  struct Case {
    std::string command, input, refusal;
  };
  const std::vector<Case> cases = {
      {"GETNOUN", "abc\n", "NOUN"},         {"GETNOUN", "\n", "NOUN"},
      {"GETNOUN", "199\n", "NOUN"},         {"GETNOUN", "204\n", "NOUN"},
      {"GETNOUN", "-200\n", "NOUN"},        {"GETNOUN", "70000\n", "NOUN"},
      {"GETNOUN", "300\n", "NOUN"},         {"MOVENOUN", "5\n", "NOUN"},
      {"MOVENOUN", "300\n", "NOUN"},        {"MOVENOUN", "200\n1\n", "ROOM"},
      {"MOVENOUN", "200\n0\n", "ROOM"},     {"MOVENOUN", "200\n6\n", "ROOM"},
      {"MOVENOUN", "200\n201\n", "ROOM"},   {"MOVECREATURE", "299\n", "CREATURE"},
      {"MOVECREATURE", "301\n", "CREATURE"}, {"MOVECREATURE", "300\n1000\n", "ROOM"},
      {"MOVEPLAYER", "1\n", "ROOM"},        {"MOVEPLAYER", "6\n", "ROOM"},
      {"MOVEPLAYER", "0\n", "ROOM"},        {"MOVEPLAYER", "1000\n", "ROOM"},
      {"MOVEPLAYER", "2x\n", "ROOM"},
  };
  w.Room(2)->Visited = true;  // as the description after each command leaves it
  // The whole saved state is taken once, and after every refused command it must show no
  // difference.
  const std::string before = SavedState(tg->game);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command + " " + c.input);
    std::string shown = Run(c.command, c.input);
    EXPECT_NE(shown.find("\n\nThat is no " + c.refusal + " number - nothing was changed.\n\n"), std::string::npos)
        << shown;
    EXPECT_EQ(StateDifference(before, SavedState(tg->game)), "");
  }
}

// With no creatures the offered range reads "300 to 0", so even 300 is refused.
TEST_F(DebugCommands, AGameWithoutCreaturesOffersNoCreature) {
  w.CreatureCount = 0;
  std::string shown = Run("MOVECREATURE", "300\n");
  EXPECT_NE(shown.find("Enter the CREATURE number (300 to 0): 300\n\nThat is no CREATURE number"), std::string::npos)
      << shown;
}

// Without the form file the fallback text appears on a cleared screen each time and every run adds
// 10 points (30 after three), while the turn count stays 0.
TEST_F(DebugCommands, PrintOrderFormWithoutTheFileGivesTenPointsEachTime) {
  const std::string fallback =
      "THE ORDER FORM FILE (ORDERFRM.VNK) IS NOT ON THE DISK.\n"
      "Write or call Quillmoor, (555) 014-2290, for information on ordering\n"
      "Vornask (VNK) and its associated Adventure games.\n"
      "\n"
      "You just received 10 extra points for printing the order form.\n"
      "\n" +
      Str(kHall);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Run("PRINT ORDER FORM"), fallback);
  EXPECT_EQ(w.BonusScore, 30);
  EXPECT_EQ(tg->screen.clears, 3);
  EXPECT_EQ(w.Turns, 0);
}

// A small game whose printer is a file in the game's directory.
struct PrinterGame {
  // The printer writes to printer.txt beside the game. The initializer list follows the member
  // order below, so the printer gets its path before the game takes references to the screen,
  // keyboard and printer; the game id is the game's file name plus ".DAT".
  explicit PrinterGame(const std::string& gamePath)
      : printerPath(DirectoryOf(gamePath) + "/printer.txt"), keys(screen), printer(printerPath), game(screen, keys, printer) {
    fs::path p(gamePath);
    game.files.directory = p.parent_path().string();
    game.files.GameName = p.filename().string();
    game.files.GameId = game.files.GameName;
    game.files.GameId += ".DAT";
    LoadWorld(game.world, game.files);
    game.descriptions.Open(game.files.PathOf(".D$$"));
  }
  // Declared first because the printer's constructor needs this path.
  std::string printerPath;
  RecordingScreen screen;
  ScriptedKeyboard keys;
  Printer printer;
  Game game;
};

// The form file has CRLF lines: the line of 79 dashes plus "+cut" is cut after 80 characters,
// output stops after the line holding the end mark, and the next line is never shown. "OK."
// messages surround the form on screen, but only the first reaches the printer file, and the echo
// is off again afterwards.
TEST(OrderForm, IsPrintedUpToItsEndMarkOnThePrinterToo) {
  std::string game = PackSmall();
  std::string dir = DirectoryOf(game);
  WriteText(dir + "/OrderFrm.vnk", "ORDER FORM\r\n" + std::string(79, '-') + "+cut\r\n" +
                                       "Total: ____   END OF FILE\r\nnot shown\r\n");
  const std::string form = "ORDER FORM\n" + std::string(79, '-') + "+\nTotal: ____   END OF FILE\n";
  const std::string points = "\nYou just received 10 extra points for printing the order form.\n\n" + Str(kHall);

  PrinterGame pg(game);
  RunDebugCommand(pg.game, "PRINT ORDER FORM");
  EXPECT_EQ(pg.screen.text, "OK.\n" + form + "OK.\n" + points);
  EXPECT_FALSE(pg.game.out.PrinterEcho);
  EXPECT_EQ(ReadText(pg.printerPath), "OK.\n" + form);
  EXPECT_EQ(pg.game.world.BonusScore, 10);

  // A transcript already running stays on, without its messages.
  pg.screen.text.clear();
  // With a transcript already on, the form is printed with no "OK." messages, the echo stays on,
  // and the room's title is shown with its description.
  pg.game.out.PrinterEcho = true;
  RunDebugCommand(pg.game, "PRINT ORDER FORM");
  // The room's title is part of its description while the printer echoes.
  EXPECT_EQ(pg.screen.text, form + "\nYou just received 10 extra points for printing the order form.\n\n<< Entrance Hall >>\n" +
                                Str(kHall));
  EXPECT_TRUE(pg.game.out.PrinterEcho);

  // No printer: the form is still shown, and the transcript is switched off as UNSCRIPT does.
  auto tg = LoadGame(game);
  RunDebugCommand(tg->game, "PRINT ORDER FORM");
  EXPECT_EQ(tg->Output(), " *** Printer is not ready to Print ***\n" + form + "OK.\n" + points);
  EXPECT_EQ(tg->world().BonusScore, 10);
}

// With no end mark the form runs to the end of the file, and a last line without a newline still
// ends with one.
TEST(OrderForm, WithoutAnEndMarkIsPrintedToTheEndOfTheFile) {
  std::string game = PackSmall();
  WriteText(DirectoryOf(game) + "/ORDERFRM.VNK", "line one\nline two");
  auto tg = LoadGame(game);
  tg->game.out.PrinterEcho = true;
  RunDebugCommand(tg->game, "PRINT ORDER FORM");
  // The test game has no printer: the echo stops after the first line and says so.
  EXPECT_EQ(tg->Output().substr(0, 57), "line one\n *** Printer is not ready to Print ***\nline two\n");
}

}  // namespace
}  // namespace zelt::test
