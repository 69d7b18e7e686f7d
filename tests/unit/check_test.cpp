// The checker: one broken source per rule, each with the finding it must give; clean games stay clean.
#include "check_game.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "support/fixture.h"
#include "transcript/transcript.h"

namespace zelt {
namespace {

using nlohmann::json;

// A small clean game that each case breaks in one place.
json Base() {
  // Every case below starts from a fresh copy of this game. The first test requires it to give no
  // finding at all, so any finding a case looks for comes from that case's changes.
  return json::parse(R"({
    "start": "hall",
    "questions": [{"question": "Who? ", "answer": "ME"}],
    "messages": {"1": ["Hello."]},
    "rooms": [
      {"id": "hall", "name": "Hall", "description": ["A hall with #VAR3# chairs."], "exits": {"north": "cave"}},
      {"id": "cave", "name": "Cave", "exits": {"south": "hall"}}
    ],
    "nouns": [
      {"id": "box", "name": "BOX", "short": "A box.", "adjective": "WOODEN", "location": "hall", "size": 10,
       "closable": true},
      {"id": "coin", "name": "COIN", "short": "A coin.", "adjective": "GOLD", "location": "box", "size": 1}
    ],
    "creatures": [{"id": "troll", "name": "TROLL", "short": "A troll.", "location": "cave"}],
    "commands": [
      {"verb": "GET", "tokens": ["NounIs", "coin", "ShowMessage", 1, "AskQuestion", 1, "EndSentence"]},
      {"verb": "DROP", "tokens": ["Redirect"]},
      {"redirect_target_for": "GET"}
    ]
  })");
}

// Writing the source to a file gives each finding a place that carries this new directory; Plain
// strips that directory off.
std::vector<check::Finding> Check(const json& src) {
  std::string dir = test::FreshDirectory();
  std::ofstream(dir + "/game.json") << src.dump();
  return check::CheckSourceFile(dir + "/game.json");
}

// Gives one line per finding, in the checker's order, each ended by a newline. No findings gives
// "".
std::string Lines(const std::vector<check::Finding>& findings) {
  std::string s;
  for (const auto& f : findings) s += check::Describe(f) + "\n";
  return s;
}

// Places carry the file's directory; the cases name the file alone.
std::string Plain(const std::string& report) {
  // The input must end in a newline, as Lines' output always does: the loop steps from one '\n' to
  // the next. A line containing "/game.json" keeps everything up to and including its first ": ",
  // then resumes at "game.json". So "error: /tmp/d/game.json: rooms[0]" becomes "error: game.json:
  // rooms[0]". Other lines pass through unchanged.
  std::string plain;
  for (std::size_t start = 0; start < report.size();) {
    std::size_t end = report.find('\n', start);
    std::string line = report.substr(start, end - start);
    std::size_t at = line.find("/game.json");
    if (at != std::string::npos) {
      std::size_t colon = line.find(": ");
      line = line.substr(0, colon + 2) + line.substr(at + 1);
    }
    plain += line + "\n";
    start = end + 1;
  }
  return plain;
}

// Errors and warnings only: notes say what a colour line does.
std::string Faults(const std::vector<check::Finding>& findings) {
  // Dropping Note findings lets the demo's colour lines stay in the game without failing the
  // check.
  std::vector<check::Finding> faults;
  for (const auto& f : findings) {
    if (f.severity != check::Severity::Note) faults.push_back(f);
  }
  return Lines(faults);
}

TEST(Check, TheBaseAndTheDemoAreClean) {
  // Base must give nothing, not even notes. The demo is only held to having no errors or warnings.
  EXPECT_EQ(Lines(Check(Base())), "");
  EXPECT_EQ(Faults(check::CheckSourceFile(std::string(ZELT_SOURCE_DIR) + "/games/demo.json")), "");
}

TEST(Check, EachRuleNamesItsPlace) {
  struct Case {
    const char* pointer;
    json value;
    const char* finding;  // a line of the report, without the directory of game.json
  } cases[] = {
      {"/rooms/0/exits/east", 250,
       "error: game.json: rooms[0] (hall), room 2 \"Hall\": exit east leads to 250, which is no room"},
      {"/rooms/0/exits/west", json{{"message", 9}},
       "error: game.json: rooms[0] (hall), room 2 \"Hall\": exit west: message 9 does not exist"},
      {"/rooms/1/special_exit", 7, "error: game.json: rooms[1] (cave), room 3 \"Cave\": the special exit leads to 7, which is no room"},
      {"/nouns/1/location", 450, "error: game.json: nouns[1] (coin), noun 201 \"COIN\": its location 450 is no place"},
      {"/creatures/0/location", 200,
       "error: game.json: creatures[0] (troll), creature 300 \"TROLL\": it is in noun 200 \"BOX\", which is no room"},
      {"/nouns/1/size", 10,
       "warning: game.json: nouns[1] (coin), noun 201 \"COIN\": it is inside noun 200 \"BOX\", which it does not fit (size 10, the container's 10)"},
      {"/nouns/0/closable", false,
       "warning: game.json: nouns[1] (coin), noun 201 \"COIN\": it is inside noun 200 \"BOX\", which is closed and can never be opened"},
      {"/nouns/0/location", "coin",
       "error: game.json: nouns[0] (box), noun 200 \"BOX\": containers hold each other in a circle: noun 200 \"BOX\" in noun 201 \"COIN\" in noun 200 \"BOX\""},
      {"/rooms/0/exits", json::object(), "warning: game.json: rooms[1] (cave), room 3 \"Cave\": it cannot be reached"},
      {"/nouns/0/location", "nowhere",
       "warning: game.json: nouns[0] (box), noun 200 \"BOX\": it can never be reached: it is nowhere and no command brings it into play"},
      {"/commands/0/tokens", json{"ShowMessage", 100},
       "error: game.json: commands[0], command 1 (GET ANY ANY): word 1: ShowMessage: message 100 does not exist"},
      {"/commands/0/tokens", json{200}, "error: game.json: commands[0], command 1 (GET ANY ANY): word 1: 200 is no token"},
      {"/commands/0/tokens", json{"GoToRoom", "box"},
       "error: game.json: commands[0], command 1 (GET ANY ANY): word 1: GoToRoom: noun 200 \"BOX\" is no room"},
      {"/commands/0/tokens", json{"SetFlag", 300}, "word 1: SetFlag: flag 300 is beyond the flags (0..255)"},
      {"/commands/0/tokens", json{"NOT", "NOT", "IsLight"}, "word 2: NOT twice in a row"},
      {"/commands/0/tokens", json{"AskQuestion", 2}, "word 1: AskQuestion: question 2 has no question text"},
      {"/commands/2/redirect_target_for", "LOOK", "word 1: Redirect leads to verb LOOK, which has no commands"},
      {"/commands/0/tokens", json{"EndSentence", "Redirect"}, "word 2: Redirect has no redirection target after it"},
      {"/commands", json::parse(R"([{"verb": "GET", "tokens": ["Redirect"]}, {"redirect_target_for": "DROP"},
                                    {"verb": "DROP", "tokens": ["Redirect"]}, {"redirect_target_for": "GET"}])"),
       "warning: game.json: index: redirections run in a circle: verb GET -> verb DROP -> verb GET"},
      {"/questions/0/answer", "NONE", "warning: game.json: question 1: question 1 has no answer"},
      {"/rooms/0/description", json{"#VAR30# chairs."},
       "error: game.json: rooms[0] (hall), room 2 \"Hall\": description line 1: #VAR30# is beyond the variables (0..25); it shows 0"},
      {"/rooms/1/help", json{{"at", 40}, {"lines", json::array()}}, "help is an empty text (record 40, no lines)"},
      {"/rooms/1/help", json{{"ref", {40, 2}}},
       "error: game.json: rooms[1] (cave), room 3 \"Cave\": help reaches beyond the description file"},
  };
  // The non-const json_pointer subscript creates a missing member, such as /rooms/0/exits/east, or
  // replaces an existing one. Setting /commands swaps out the whole command list, so the
  // circular-redirection case brings its own four commands.
  for (const Case& c : cases) {
    json src = Base();
    src[json::json_pointer(c.pointer)] = c.value;
    std::string plain = Plain(Lines(Check(src)));
    // This is a substring test. Other findings in the report are allowed, and a fragment such as
    // "word 1: SetFlag: ..." matches whatever place comes before it. On failure the pointer and
    // the whole report are printed.
    EXPECT_NE(plain.find(c.finding), std::string::npos) << c.pointer << "\n" << plain;
  }
}

// What the player will meet that the author may not expect: each case changes the clean base in
// one or two places and gives a line of the report.
TEST(Check, SurprisesArePointedOut) {
  struct Case {
    const char* pointer;
    json value;
    const char* pointer2;  // a second change, or none
    json value2;
    const char* finding;
  } cases[] = {
      {"/nouns/1/adjective", "NO_ADJ", "/nouns/1/movable", true,
       "warning: game.json: nouns[1] (coin), noun 201 \"COIN\": it has no adjective, and replies print that as "
       "\"no_adj\": the player will see \"You are now carrying the no_adj coin.\"; give it an adjective"},
      {"/creatures/0/short", "none", nullptr, {},
       "warning: game.json: creatures[0] (troll), creature 300 \"TROLL\": it has no short description: where it is, "
       "the room lists it as the line \"none\""},
      {"/title", json{"Welcome", "to the game"}, nullptr, {},
       "warning: game.json: title line 2: \"to the game\" is never shown: the title stops at its last line without "
       "showing it; add a line END OF FILE after it"},
      {"/title", json{"Welcome", "END OF FILE", "Credits", "More"}, nullptr, {},
       "warning: game.json: title line 3: lines 3..4 come after END OF FILE and are never shown"},
      {"/title", json{"COLOR WHITE YELLOW BLUE", "Hi", "END OF FILE"}, nullptr, {},
       "note: game.json: title line 1: sets the colours: text WHITE, highlight (the player's typing and the title) "
       "YELLOW, background BLUE; the others stay; the line shows as an empty line"},
      {"/title", json{"COLOR WHITE PURPLE", "END OF FILE"}, nullptr, {},
       "warning: game.json: title line 1: \"PURPLE\" is no colour: it and the words after it are ignored"},
      {"/title", json{"Multicolored dreams", "END OF FILE"}, nullptr, {},
       "warning: game.json: title line 1: \"Multicolored dreams\" contains COLOR, so it is read as a colour command "
       "and shows as an empty line"},
      {"/title", json{"COLOR WHITE YELLOW LIGHTBLUE", "END OF FILE"}, nullptr, {},
       "title line 1: LIGHTBLUE as the background shows as its dark colour (backgrounds have eight)"},
      {"/instructions", json{"Play well.", "END OF FILE", "secret"}, nullptr, {},
       "warning: game.json: instructions line 3: lines 3..3 come after the line with END OF FILE and are never shown"},
      {"/max_score", 5, "/rooms/1/points", 10,
       "warning: game.json: max_score: max_score is 5, but the game can award 10 (rooms 10, nouns 0, creatures 0, "
       "AddToScore 0): the player may read \"Your score is 10 out of a possible 5 points.\""},
      {"/commands/0/tokens", json{"AddToScore", 5}, "/nouns/1/points", 2,
       "warning: game.json: max_score: max_score is not set, so the possible score adds up the points of rooms, nouns "
       "and creatures (2) without the 5 of AddToScore: the player may read \"Your score is 7 out of a possible 2 "
       "points.\"; set max_score"},
      {"/rooms/0/points", 3, "/nouns/0/points", 4,
       "warning: game.json: score: the player has 7 points before the first move (room \"Hall\" 3, noun \"BOX\" 4): "
       "the status line shows them at once"},
      {"/verb_synonyms", json{{"LIST", {"L"}}}, nullptr, {},
       "warning: game.json: verb_synonyms LIST: \"L\" is read as LOOK before the game's words are looked at: typing "
       "L gives LOOK, never LIST"},
      {"/verb_synonyms", json{{"EXAMINE", {"X"}}, {"DUMMY_VERB1", {"X"}}}, nullptr, {},
       "warning: game.json: verb_synonyms EXAMINE: \"X\" is also listed for DUMMY_VERB1, which takes it (the higher "
       "verb number wins): typing X never gives EXAMINE"},
      {"/verb_synonyms", json{{"DUMMY_VERB1", {"rub"}}}, nullptr, {},
       "warning: game.json: verb_synonyms DUMMY_VERB1: typed words are upper case, so \"rub\" is never matched"},
      {"/nouns/0/synonyms", json{"CHEST"}, nullptr, {},
       "warning: game.json: nouns[0] (box), noun 200 \"BOX\": its name \"BOX\" is not among its synonyms: the player "
       "cannot call it \"BOX\", though replies name it so"},
      {"/nouns/0/synonyms", "BOX CRATE", nullptr, {},
       "synonyms \"BOX CRATE\" is not framed by blanks: its first or last word is never matched"},
      {"/nouns/0/synonyms", json{"BOX", "CRATE"}, "/commands/0/noun", "CRATE",
       "warning: game.json: commands[0], command 1 (GET CRATE ANY): the noun word \"CRATE\" is a synonym: the parser "
       "puts the name \"BOX\" in its place, so the command never runs; write BOX"},
      {"/commands/0/object", "LAMP", nullptr, {},
       "warning: game.json: commands[0], command 1 (GET ANY LAMP): the object word \"LAMP\" names no noun or "
       "creature: the parser refuses it (\"I don't understand LAMP as a noun.\"), so the command never runs"},
      {"/questions/0/answer", "me", nullptr, {},
       "warning: game.json: question 1: the answer \"me\" has small letters, but typed replies are upper case: it is "
       "never right"},
      {"/rooms/0/help", json{"Type X BOX to look closer."}, nullptr, {},
       "warning: game.json: rooms[0] (hall), room 2 \"Hall\": the text tells the player to type X, which is no verb "
       "here: the player sees \"I don't understand X as a verb.\"; list it in verb_synonyms (X for EXAMINE)"},
  };
  for (const Case& c : cases) {
    json src = Base();
    src[json::json_pointer(c.pointer)] = c.value;
    // The second change is applied after the first. For example, the coin first gets the adjective
    // NO_ADJ and then gains a movable member.
    if (c.pointer2 != nullptr) src[json::json_pointer(c.pointer2)] = c.value2;
    std::string plain = Plain(Lines(Check(src)));
    EXPECT_NE(plain.find(c.finding), std::string::npos) << c.pointer << "\n" << plain;
  }
  // An abbreviation the game defines is no surprise, and neither is GO IN.
  json defined = Base();
  // With X defined as EXAMINE's synonym, the hall help "Type X BOX, or GO IN." and the cave text
  // "X marks the spot. Go north." must give no finding at all.
  defined["verb_synonyms"] = {{"EXAMINE", {"X"}}};
  defined["rooms"][0]["help"] = {"Type X BOX, or GO IN."};
  defined["rooms"][1]["description"] = {"X marks the spot. Go north."};
  EXPECT_EQ(Lines(Check(defined)), "");
  // Without verb_synonyms the report has exactly one line, for the hall help's "Type X". The cave
  // description's X still gives nothing.
  defined.erase("verb_synonyms");
  EXPECT_EQ(Plain(Lines(Check(defined))),
            "warning: game.json: rooms[0] (hall), room 2 \"Hall\": the text tells the player to type X, which is no "
            "verb here: the player sees \"I don't understand X as a verb.\"; list it in verb_synonyms (X for "
            "EXAMINE)\n");
}

TEST(Check, ExitStatusTellsErrorsFromWarnings) {
  std::string dir = test::FreshDirectory();
  // Each call overwrites g.json and runs the check binary inside dir on the bare file name. The
  // cases below show status 0 for clean or notes-only sources, 1 for warnings and 2 for errors.
  auto run = [&](json src) {
    std::ofstream(dir + "/g.json") << src.dump();
    return test::RunProgram(ZELT_CHECK_BINARY, {"g.json"}, "", dir).exit;
  };
  EXPECT_EQ(run(Base()), 0);
  json warned = Base();
  warned["questions"][0]["answer"] = "NONE";
  EXPECT_EQ(run(warned), 1);
  json broken = Base();
  broken["rooms"][0]["exits"]["east"] = 250;
  EXPECT_EQ(run(broken), 2);
  json refused = Base();
  refused["rooms"][0]["exits"]["east"] = "kitchn";
  // An exit naming a room id that the source does not have also ends with status 2.
  EXPECT_EQ(run(refused), 2);
  json noted = Base();
  noted["title"] = {"COLOR WHITE YELLOW BLUE", "Hello", "END OF FILE"};
  EXPECT_EQ(run(noted), 0);

  // A source that cannot be read ends with a message and status 2, never an abort.
  for (const char* text : {"[-1e400]", "{\"x\": 1e400}", "{\"rooms\": [", "\xff\xfe"}) {
    // Each text is written over the previous one. Every one must end with status 2 and output
    // starting "error: g.json:1:"; rfind from position 0 is a starts-with test.
    std::ofstream(dir + "/g.json", std::ios::trunc) << text;
    test::RunResult r = test::RunProgram(ZELT_CHECK_BINARY, {"g.json"}, "", dir);
    EXPECT_EQ(r.exit, 2) << text;
    EXPECT_EQ(r.output.rfind("error: g.json:1:", 0), 0u) << text << "\n" << r.output << r.errors;
  }
  std::filesystem::create_directory(dir + "/folder.json");
  // A directory whose name looks like a source is reported with the system's reason, followed by
  // the summary line.
  test::RunResult folder = test::RunProgram(ZELT_CHECK_BINARY, {"folder.json"}, "", dir);
  EXPECT_EQ(folder.exit, 2);
  EXPECT_EQ(folder.output, "error: folder.json: cannot read folder.json: Is a directory\n1 error, 0 warnings\n");
  std::ofstream(dir + "/big.json", std::ios::trunc) << "[-1e400]";
  EXPECT_EQ(test::RunProgram(ZELT_CHECK_BINARY, {"big.json"}, "", dir).output,
            "error: big.json:1:2: the number '-1e400' is too large (game numbers are -32768..32767)\n"
            "1 error, 0 warnings\n");
}

// A compiled game is checked as the unpacker reads it, and places name the game's files.
TEST(Check, ACompiledGameWithADanglingTextIsNamedByItsFile) {
  // The path returned is then used by Corrupt and passed to the checker as the game.
  std::string game = test::PackFixture(Base(), "BROKEN");
  test::Corrupt(game, {{"line", ".DA1", 13 + 50 + 1 + 800 + 106 + 500 + 1, "9999"}});
  std::string report = Lines(check::CheckCompiledGame(game));
  EXPECT_NE(report.find("error: BROKEN.DA2: room 2 \"Hall\": description reaches beyond the description file: lines "
                        "9999..9999"),
            std::string::npos)
      << report;
  // The binary runs from an unrelated fresh directory and gets the game's full path. One error
  // gives status 2 and a summary counting "1 error".
  test::RunResult run = test::RunProgram(ZELT_CHECK_BINARY, {game}, "", test::FreshDirectory());
  EXPECT_EQ(run.exit, 2);
  EXPECT_NE(run.output.find("1 error"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace zelt
