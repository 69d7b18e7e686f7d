// The line editor's key rules, echo and key help chart.
#include <gtest/gtest.h>

#include "console/line_editor.h"
#include "support/test_game.h"

namespace zelt {
namespace {

// keys is the raw byte stream that the scripted keyboard hands to ReadLine. functionKeys is
// ReadLine's third argument. When it is true, ESC followed by one byte is read as an extended key
// with that byte as its scan code.
struct EditCase {
  const char* name;
  std::string keys;
  bool functionKeys;
  std::string line;   // what ReadLine returns
  std::string shown;  // what the screen shows
};

// A failure names the case rather than dumping its bytes.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

class LineEditor : public ::testing::TestWithParam<EditCase> {};

// The last check needs ReadLine to read every byte and stop exactly at the line's end. The cases
// for "-" and "go n+" have no newline, because those keys end the line themselves.
TEST_P(LineEditor, ReturnsAndEchoes) {
  const EditCase& c = GetParam();
  test::TestGame tg;
  tg.keys.input = c.keys;
  Line line = ReadLine(tg.game.out, true, c.functionKeys);
  EXPECT_EQ(line.view(), c.line);
  EXPECT_EQ(tg.Output(), c.shown);
  EXPECT_EQ(tg.keys.pos, c.keys.size()) << "every key is read, and none after the line ends";
}

// The cases type a function key as kEsc followed by its scan code byte. For example, kEsc + "\x42"
// is read as F8 in F8ReturnsLookAtOnce.
const std::string kEsc = "\x1b";

// The echo and the returned line can differ. "+" throws away "GO N" but leaves it on screen. An
// unknown scan code empties the line while "ABC" stays echoed. F1 gives "GET " with a trailing
// blank, so the typed "lamp" joins it. Of 85 typed letters all are shown, but only 80 are kept.
INSTANTIATE_TEST_SUITE_P(
    Keys, LineEditor,
    ::testing::Values(
        EditCase{"TypedTextIsUpperCased", "take lamp\n", false, "TAKE LAMP", "TAKE LAMP\n"},
        EditCase{"HyphenInsideAWord", "x-ray\n", false, "X-RAY", "X-RAY\n"},
        EditCase{"MinusOnEmptyLineIsUp", "-", false, "UP", "UP\n"},
        EditCase{"PlusAnywhereIsDown", "go n+", false, "DOWN", "GO NDOWN\n"},
        EditCase{"BackspaceRemovesLastCharacter", "gett\blamp\n", false, "GETLAMP", "GETT\bLAMP\n"},
        EditCase{"BackspaceOnEmptyLineDoesNothing", "\b\bn\n", false, "N", "N\n"},
        EditCase{"EmptyLine", "\n", false, "", "\n"},
        EditCase{"F8ReturnsLookAtOnce", "get" + kEsc + "\x42", true, "LOOK", "GETLOOK\n"},
        EditCase{"F1LeavesGetWaiting", kEsc + "\x3b" "lamp\n", true, "GET LAMP", "GET LAMP\n"},
        EditCase{"F3DropsWhatWasTyped", "get" + kEsc + "\x3d" "box\n", true, "EXAMINE BOX", "GETEXAMINE BOX\n"},
        EditCase{"EscThenHIsNorth", kEsc + "H", true, "NORTH", "NORTH\n"},
        EditCase{"F5IsOpenWithFunctionKeys", kEsc + "?door\n", true, "OPEN DOOR", "OPEN DOOR\n"},
        EditCase{"DelIsExit", kEsc + "\x53", true, "EXIT", "EXIT\n"},
        EditCase{"UnknownScanCodeEmptiesTheLine", "abc" + kEsc + "\x10" "d\n", true, "D", "ABCD\n"},
        // Without function keys the escape and the scan code are typed text, echoed as glyphs.
        EditCase{"EscIsTextWithoutFunctionKeys", kEsc + "H\n", false, "\x1bH", "\x1bH\n"},
        EditCase{"EightyFirstCharacterShownButLost", std::string(85, 'a') + "\n", false, std::string(80, 'A'),
                 std::string(85, 'A') + "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// With the second argument false, the echo keeps the case as typed. The returned line is still
// upper-cased, so the parser's input does not depend on the echo mode.
TEST(LineEditorEcho, LowerCaseEchoShowsWhatWasTypedAndStoresUpperCase) {
  test::TestGame tg;
  tg.keys.input = "Get Lamp\n";
  EXPECT_EQ(ReadLine(tg.game.out, false, true).view(), "GET LAMP");
  EXPECT_EQ(tg.Output(), "Get Lamp\n");
}

// Once ReadLine returns, the screen must be back in the normal colour set with the cursor hidden.
// The next test checks that the echo itself was written in the other state.
TEST(LineEditorEcho, TypingIsHighlightedAndTheCursorHiddenAfterwards) {
  test::TestGame tg;
  tg.keys.input = "n\n";
  ReadLine(tg.game.out, true, false);
  EXPECT_EQ(tg.screen.set, ColourSet::Normal);
  EXPECT_EQ(tg.screen.cursor, CursorShape::Hidden);
}

// A screen that keeps the state each echo was written in.
class StateScreen : public test::RecordingScreen {
 public:
  // Adds one letter per Write call. It is H when the highlight colour set and the input cursor are
  // both active, and n otherwise. The string therefore records both how many writes there were and
  // the state of each.
  void Write(std::string_view cp437) override {
    RecordingScreen::Write(cp437);
    states += (set == ColourSet::Highlight && cursor == CursorShape::Input) ? 'H' : 'n';
  }
  std::string states;
};

// GameOutput is wired to StateScreen by hand so that the editor's writes reach the recording
// override. "HH" for "ab\n" means exactly two writes happened, both highlighted.
TEST(LineEditorEcho, EchoIsInHighlightColoursWithTheInputCursor) {
  StateScreen screen;
  test::ScriptedKeyboard keys(screen);
  Printer printer("");
  GameOutput out(screen, keys, printer);
  keys.input = "ab\n";
  ReadLine(out, true, false);
  EXPECT_EQ(screen.states, "HH");
}

// With PrinterEcho set, the printer file gets the typed letters upper-cased. A backspace is
// written as "\b \b", which backs up, blanks and backs up again. The end of the line is written as
// a blank and then a newline. The returned line is "AC" because the B was erased. The file is read
// only after printer.Close().
TEST(LineEditorEcho, PrinterGetsTheTypingAndTheBlankLineEnd) {
  test::TestGame tg;
  std::string path = ::testing::TempDir() + "line_editor_printer.txt";
  std::remove(path.c_str());
  Printer printer(path);
  GameOutput out(tg.screen, tg.keys, printer);
  out.PrinterEcho = true;
  tg.keys.input = "ab\bc\n";
  EXPECT_EQ(ReadLine(out, true, false).view(), "AC");
  printer.Close();
  std::FILE* f = std::fopen(path.c_str(), "rb");
  ASSERT_NE(f, nullptr);
  // The 64-byte buffer is more than the nine expected bytes, so a longer output would show up as a
  // mismatch rather than be missed.
  char buf[64] = {};
  std::size_t n = std::fread(buf, 1, sizeof buf, f);
  std::fclose(f);
  std::remove(path.c_str());
  EXPECT_EQ(std::string(buf, n), "AB\b \bC \n");
}

// The help: "?" at any prompt, and F5 when function keys are off (its scan code is "?").
TEST(KeyHelp, QuestionMarkShowsHelpPausesAndReturnsLook) {
  // There are three ways in: "?" typed mid-line with function keys on, the same with them off, and
  // ESC then "?" with function keys off. In each case the final "\n" is taken by the help's pause,
  // not as a line end. That is why ReadLine returns "LOOK" and pos still reaches the end.
  struct Case {
    std::string keys;
    bool functionKeys;
  } cases[] = {{"get?\n", true}, {"get?\n", false}, {kEsc + "?\n", false}};
  for (const Case& c : cases) {
    test::TestGame tg;
    tg.keys.input = c.keys;
    bool helpShown = false;
    EXPECT_EQ(ReadLine(tg.game.out, true, c.functionKeys, helpShown).view(), "LOOK") << c.keys;
    EXPECT_TRUE(helpShown);
    std::string shown = tg.Output();
    EXPECT_NE(shown.find("EXPLAIN KEYS\n"), std::string::npos);
    EXPECT_NE(shown.find("-- Hit <RETURN> to continue --"), std::string::npos);
    EXPECT_EQ(tg.keys.pos, c.keys.size()) << "the pause read the Enter";
    EXPECT_EQ(tg.screen.cursor, CursorShape::Hidden);
  }
}

// The output is split at each '\n', so any text after the last newline is ignored.
TEST(KeyHelp, Chart) {
  test::TestGame tg;
  tg.keys.input = "\n";
  ShowKeyHelp(tg.game.out);
  std::string shown = tg.Output();
  std::vector<std::string> lines;
  for (std::size_t start = 0, end; (end = shown.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(shown.substr(start, end - start));
  // The chart needs at least 24 lines: six heading lines, 17 framed chart rows from 6 to 22, and
  // the command line at 23.
  ASSERT_GE(lines.size(), 6u + 17u + 1u);
  EXPECT_EQ(lines[0], "EXPLAIN KEYS");
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], "You may use a single key to enter many of the most common commands:");
  EXPECT_EQ(lines[4], "");
  EXPECT_EQ(lines[5], "        FUNCTION KEYS                        CURSOR KEYS");
  // 17 chart rows, framed top and bottom, indented by four.
  EXPECT_EQ(lines[6].substr(0, 5), "    \xDA");
  EXPECT_EQ(lines[6].back(), '\xBF');
  EXPECT_EQ(lines[22].substr(30, 1), "\xC0");
  // Below the chart, where the original left a blank line, the player's own commands.
  EXPECT_EQ(lines[23], "    Or type: /undo /redo /restart /history /status /settings /scrollback /help");
  for (int i = 6; i < 23; ++i) EXPECT_EQ(lines[i].substr(0, 4), "    ") << i;
  // Every key of the table appears with its command, in nine-character cells.
  const char* words[] = {"F1", "GET",  "F2",  "DROP",      "F3",    "EXAMINE",   "F4",    "READ",   "F5",
                         "OPEN", "F6", "CLOSE", "F7",       "INVENTORY", "F8", "LOOK", "F9",    "SCORE",
                         "F10",  "HELP", "Home", "NORTHWEST", "Pg Up", "NORTHEAST", "<--",   "WEST",   "-->",
                         "EAST", "End",  "SOUTHWEST", "Pg Dn", "SOUTHEAST", "Ins",  "ENTER", "Del", "EXIT",
                         "NORTH", "SOUTH", "UP", "DOWN"};
  // The search is over the whole output, so this only shows that each word appears somewhere.
  // Which cell holds it is checked by the column tests below.
  for (const char* w : words) EXPECT_NE(shown.find(w), std::string::npos) << w;
  // The left grid: a cell border every ten columns.
  EXPECT_EQ(lines[7].substr(4, 21), "\xB3   F1    \xB3   F2    \xB3");
  EXPECT_EQ(lines[8].substr(4, 21), "\xB3   GET   \xB3  DROP   \xB3");
  EXPECT_EQ(lines[9].substr(4, 21), "\xC3\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC5\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xB4");
  EXPECT_NE(lines[17].find("INVENTORY"), std::string::npos);
  // The keypad starts five columns right of the grid.
  EXPECT_EQ(lines[6].substr(25, 6), "     \xDA");
  EXPECT_EQ(lines[7].substr(30, 11), "\xB3  Home   \xB3");
  EXPECT_EQ(lines[9].substr(30, 11), "\xB3NORTHWEST\xB3");
}

// KeyCommand maps a scan code to the text of its command. F1 (59) gives "GET " with a trailing
// blank, which is why F1 leaves the line open for a noun. Codes with no key, such as 76 and 0,
// give an empty string.
TEST(KeyCommands, TableOfScanCodes) {
  EXPECT_EQ(KeyCommand(59), "GET ");
  EXPECT_EQ(KeyCommand(68), "HELP");
  EXPECT_EQ(KeyCommand(72), "NORTH");
  EXPECT_EQ(KeyCommand(83), "EXIT");
  EXPECT_EQ(KeyCommand(76), "");
  EXPECT_EQ(KeyCommand(0), "");
}

}  // namespace
}  // namespace zelt
