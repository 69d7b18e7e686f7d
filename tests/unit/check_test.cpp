// The checker: one broken source per rule, each with the finding it must give; clean games stay clean.
#include "check_game.h"

#include <fstream>

#include <gtest/gtest.h>

#include "support/fixture.h"
#include "transcript/transcript.h"

namespace zelt {
namespace {

using nlohmann::json;

// A small clean game that each case breaks in one place.
json Base() {
  return json::parse(R"({
    "start": "hall",
    "questions": [{"question": "Who? ", "answer": "ME"}],
    "messages": {"1": ["Hello."]},
    "rooms": [
      {"id": "hall", "name": "Hall", "description": ["A hall with #VAR3# chairs."], "exits": {"north": "cave"}},
      {"id": "cave", "name": "Cave", "exits": {"south": "hall"}}
    ],
    "nouns": [
      {"id": "box", "name": "BOX", "location": "hall", "size": 10, "closable": true},
      {"id": "coin", "name": "COIN", "location": "box", "size": 1}
    ],
    "creatures": [{"id": "troll", "name": "TROLL", "location": "cave"}],
    "commands": [
      {"verb": "GET", "tokens": ["NounIs", "coin", "ShowMessage", 1, "AskQuestion", 1, "EndSentence"]},
      {"verb": "DROP", "tokens": ["Redirect"]},
      {"redirect_target_for": "GET"}
    ]
  })");
}

std::vector<check::Finding> Check(const json& src) {
  std::string dir = test::FreshDirectory();
  std::ofstream(dir + "/game.json") << src.dump();
  return check::CheckSourceFile(dir + "/game.json");
}

std::string Lines(const std::vector<check::Finding>& findings) {
  std::string s;
  for (const auto& f : findings) s += check::Describe(f) + "\n";
  return s;
}

TEST(Check, TheBaseAndTheDemoAreClean) {
  EXPECT_EQ(Lines(Check(Base())), "");
  EXPECT_EQ(Lines(check::CheckSourceFile(std::string(ZELT_SOURCE_DIR) + "/games/demo.json")), "");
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
  for (const Case& c : cases) {
    json src = Base();
    src[json::json_pointer(c.pointer)] = c.value;
    std::string report = Lines(Check(src));
    // Places carry the file's directory; the cases name the file alone.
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
    EXPECT_NE(plain.find(c.finding), std::string::npos) << c.pointer << "\n" << plain;
  }
}

TEST(Check, ExitStatusTellsErrorsFromWarnings) {
  std::string dir = test::FreshDirectory();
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
  EXPECT_EQ(run(refused), 2);
}

// A compiled game is checked as the unpacker reads it, and places name the game's files.
TEST(Check, ACompiledGameWithADanglingTextIsNamedByItsFile) {
  std::string game = test::PackFixture(Base(), "BROKEN");
  test::Corrupt(game, {{"line", ".DA1", 13 + 50 + 1 + 800 + 106 + 500 + 1, "9999"}});
  std::string report = Lines(check::CheckCompiledGame(game));
  EXPECT_NE(report.find("error: BROKEN.DA2: room 2 \"Hall\": description reaches beyond the description file: lines "
                        "9999..9999"),
            std::string::npos)
      << report;
  test::RunResult run = test::RunProgram(ZELT_CHECK_BINARY, {game}, "", test::FreshDirectory());
  EXPECT_EQ(run.exit, 2);
  EXPECT_NE(run.output.find("1 error"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace zelt
