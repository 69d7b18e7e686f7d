// The game packer: faults in a source are named by their field, and the files it writes are complete.
#include "packer.h"
#include "token_doc.h"

#include <filesystem>
#include <fstream>
#include <random>

#include <gtest/gtest.h>

#include "check_game.h"
#include "support/fixture.h"
#include "transcript/transcript.h"

namespace zelt {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// A valid base that each case below breaks in one place.
json Base() {
  // Supplies the ids the cases refer to: hall with an exit north to cave, the lamp in hall, the
  // troll in cave and one GET command. Messages below show a room as its index followed by its id
  // in brackets.
  return json::parse(R"({
    "start": "hall",
    "rooms": [{"id": "hall", "name": "Hall", "exits": {"north": "cave"}}, {"id": "cave", "name": "Cave"}],
    "nouns": [{"id": "lamp", "name": "LAMP", "location": "hall"}],
    "creatures": [{"id": "troll", "name": "TROLL", "location": "cave"}],
    "commands": [{"verb": "GET", "tokens": ["NounIs", "lamp", "EndSentence"]}]
  })");
}

// Only pack::PackError is caught, so any other exception fails the test. A source that packs
// returns a fixed text that matches no expected message.
std::string PackError(const json& src) {
  try {
    test::PackFixture(src);
  } catch (const pack::PackError& e) {
    return e.what();
  }
  return "(packed without error)";
}

// Each message leads with the path to the fault, array indices and known ids included, then says
// what was wrong. Numbers are held to -32768..32767, names to 30 characters and lines to 80. The
// lists are held to 100 nouns, 100 creatures, 198 rooms, 400 commands and 25 questions.
TEST(Pack, FaultsAreNamedByTheirField) {
  struct Case {
    const char* pointer;  // where the base is changed
    json value;
    const char* message;
  } cases[] = {
      {"/colour", "RED", "colour: unknown key"},
      {"/rooms/0/exits/north", "kitchn", "rooms[0](hall).exits.north: unknown room \"kitchn\""},
      {"/rooms/0/exits/north", "lamp", "rooms[0](hall).exits.north: \"lamp\" is not a room"},
      {"/rooms/0/exits/northward", "cave", "rooms[0](hall).exits.northward: unknown key"},
      {"/rooms/0/exits/up", json{{"message", 251}}, "rooms[0](hall).exits.up.message: a message number from 1 to 250 was expected"},
      {"/rooms/0/exits/up", json{{"msg", 2}}, "rooms[0](hall).exits.up.msg: unknown key"},
      {"/rooms/0/exits/up", true, "rooms[0](hall).exits.up: a number or an id was expected"},
      {"/rooms/1/name", std::string(31, 'x'), "rooms[1](cave).name: the text is 31 characters long, at most 30 fit"},
      {"/rooms/1/points", 40000, "rooms[1](cave).points: the number is beyond -32768..32767"},
      {"/rooms/1/points", -40000, "rooms[1](cave).points: the number is beyond -32768..32767"},
      {"/rooms/1/points", 1.5, "rooms[1](cave).points: a whole number was expected"},
      {"/rooms/1/visited", 1, "rooms[1](cave).visited: true or false was expected"},
      {"/rooms/1/room_verb", "ABRACADABRA", "rooms[1](cave).room_verb: unknown verb \"ABRACADABRA\""},
      {"/rooms/1/room_verb_words", json{"TWO WORDS"}, "rooms[1](cave).room_verb_words[0]: a single word was expected"},
      {"/rooms/1/description", "One line.", "rooms[1](cave).description: a list [...] was expected"},
      {"/rooms/1/description", json{std::string(81, 'x')},
       "rooms[1](cave).description[0]: the text is 81 characters long, at most 80 fit"},
      {"/rooms/1/help", json{"two\nlines"}, "rooms[1](cave).help[0]: a line break is not allowed here"},
      {"/rooms/1/light_needed", "troll", "rooms[1](cave).light_needed: \"troll\" is not a noun"},
      {"/rooms/1/id", "hall", "rooms[1].id: the id \"hall\" is used twice"},
      {"/rooms/1/id", "player", "rooms[1].id: \"player\" is a reserved word and cannot be an id"},
      {"/rooms/1/id", 7, "rooms[1].id: an id is a non-empty text"},
      {"/nouns/0/location", "attic", "nouns[0](lamp).location: unknown place \"attic\""},
      {"/nouns/0/short", "Caf\xe2\x82\xac", "nouns[0](lamp).short: the character \"\xe2\x82\xac\" is not in the PC character set"},
      {"/nouns/0/synonyms", json{std::string(40, 'A'), std::string(40, 'B')},
       "nouns[0](lamp).synonyms: the words make a text of 83 characters, at most 80 fit"},
      {"/nouns/0/key", "hall", "nouns[0](lamp).key: \"hall\" is not a noun"},
      {"/nouns/0/isopen", true, "nouns[0](lamp).isopen: unknown key (did you mean \"is_open\"?)"},
      {"/creatures/0/location", "lamp", "creatures[0](troll).location: \"lamp\" is not a room"},
      {"/creatures/0/gender", 256, "creatures[0](troll).gender: a gender from 0 to 255 was expected (0 it, 1 she, 2 he)"},
      {"/start", "lamp", "start: \"lamp\" is not a room"},
      {"/messages", json{{"0", json{"x"}}}, "messages.0: a message number from 1 to 250 was expected"},
      {"/messages", json{{"251", json{"x"}}}, "messages.251: a message number from 1 to 250 was expected"},
      {"/messages", json{{"one", json{"x"}}}, "messages.one: a message number from 1 to 250 was expected"},
      {"/verb_synonyms", json{{"GRAB", json{"X"}}}, "verb_synonyms.GRAB: unknown verb \"GRAB\""},
      {"/verb_synonyms", json{{"106", json{"X"}}}, "verb_synonyms.106: unknown verb \"106\""},
      {"/questions", json::array({json{{"question", "Q?"}, {"reply", "A"}}}), "questions[0].reply: unknown key"},
      {"/commands/0/verb", "FETCH", "commands[0].verb: unknown verb \"FETCH\""},
      {"/commands/0/verb", 106, "commands[0].verb: the verb number is beyond 0..105"},
      {"/commands/0/tokens", json{"NounIs"}, "commands[0].tokens[0]: NounIs needs 1 parameter"},
      {"/commands/0/tokens", json{"Swap", 1}, "commands[0].tokens[0]: unknown token \"Swap\""},
      {"/commands/0/tokens", json{"NounIs", "lantern"}, "commands[0].tokens[1]: unknown id \"lantern\""},
      {"/commands/0/tokens", json{json{1}}, "commands[0].tokens[0]: a token name or number was expected"},
      {"/commands/0/tokens", json(std::vector<std::string>(31, "EndCommand")),
       "commands[0].tokens[30]: a token list holds at most 30 words"},
      {"/commands/0/addressed_to", "lamp", "commands[0].addressed_to: \"lamp\" is not a creature"},
      {"/commands/0/redirect_target_for", "GET", "commands[0].redirect_target_for: a redirection target must follow a command"},
      {"/commands/1", json{{"redirect_target_for", "GRAB"}}, "commands[1].redirect_target_for: unknown verb \"GRAB\""},
      {"/commands/1", json{{"redirect_target_for", "GET"}, {"addressed_to", "troll"}},
       "commands[1].addressed_to: a redirection target is not addressed to anybody"},
      {"/rooms", json::array(), "rooms: a game needs at least one room"},
      {"/title", json{"fine", 3}, "title[1]: a text \"...\" was expected"},
      {"/nouns", json(std::vector<json>(101, json::object())), "nouns: too many nouns (101, at most 100)"},
      {"/creatures", json(std::vector<json>(101, json::object())), "creatures: too many creatures (101, at most 100)"},
      {"/rooms", json(std::vector<json>(199, json::object())), "rooms: too many rooms (199, at most 198)"},
      {"/commands", json(std::vector<json>(401, json{{"verb", "ANY"}})), "commands: too many commands (401, at most 400)"},
      {"/questions", json(std::vector<json>(26, json::object())), "questions: too many questions (26, at most 25)"},
  };
  for (const Case& c : cases) {
    // A fresh base for every case keeps each fault alone, so the message belongs to that one
    // change.
    json src = Base();
    // The pointer creates keys that are not there yet, such as "/colour", and "/commands/1" adds a
    // second command after the first.
    src[json::json_pointer(c.pointer)] = c.value;
    EXPECT_EQ(PackError(src), c.message) << c.pointer;
  }
  // A source that is not an object has an empty path, so the message starts with the colon.
  EXPECT_EQ(PackError(json::array()), ": an object {...} was expected");
}

// Each value sits exactly on the limit that the matching case above goes one past. For example,
// two synonyms of 39 and 38 letters plus three spaces give 80, where 40 and 40 gave 83.
TEST(Pack, ValuesAtTheirLimitsAreAccepted) {
  json src = Base();
  src["rooms"][1]["name"] = std::string(30, 'x');
  src["rooms"][1]["points"] = -32768;
  src["nouns"][0]["points"] = 32767;
  src["nouns"][0]["synonyms"] = {std::string(39, 'A'), std::string(38, 'B')};  // 80 with the framing spaces
  src["rooms"][1]["description"] = {std::string(80, 'y')};
  src["commands"][0]["tokens"] = std::vector<std::string>(30, "EndCommand");
  src["creatures"][0]["gender"] = 255;
  src["messages"] = {{"250", {"last"}}};
  EXPECT_EQ(PackError(src), "(packed without error)");
}

TEST(Pack, TitleAndInstructionsAreTextFilesWithCrlf) {
  json src = Base();
  // The three-byte UTF-8 character in the second line is written as the single byte shown, and
  // every line, empty ones too, ends in CR LF.
  src["title"] = {"COLOR WHITE YELLOW BLUE", "## \xe2\x96\x88 ##", "", "END OF FILE"};
  src["instructions"] = {"Type commands.", "END OF FILE"};
  // PackFixture returns the base path, and each file adds its own extension to it.
  std::string game = test::PackFixture(src);
  EXPECT_EQ(test::ReadWholeFile(game + ".TTL"), "COLOR WHITE YELLOW BLUE\r\n## \xdb ##\r\n\r\nEND OF FILE\r\n");
  EXPECT_EQ(test::ReadWholeFile(game + ".INS"), "Type commands.\r\nEND OF FILE\r\n");

  // Packing again without them removes what the first packing wrote, and so for the creature and command files.
  json plain = {{"rooms", {{{"name", "Hall"}}}}};
  // Packing the plain source to the same base must delete the optional files the first packing
  // wrote. Meanwhile .DA1, .DA2, .DA3 and .D$$ are written for this game too.
  pack::PackGame(plain, game);
  for (const char* ext : {".TTL", ".INS", ".DA4", ".DA5"}) EXPECT_FALSE(fs::exists(game + ext)) << ext;
  for (const char* ext : {".DA1", ".DA2", ".DA3", ".D$$"}) EXPECT_TRUE(fs::exists(game + ext)) << ext;
}

TEST(Pack, StartDefaultsToTheFirstRoomAndResurrectionToTheStart) {
  // Neither room has an id, and start is absent.
  json src = {{"rooms", {{{"name", "A"}}, {{"name", "B"}}}}};
  test::TestGame t;
  test::LoadFixture(t, test::PackFixture(src));
  // The first room of the source is numbered 2 in the loaded world, and both start and
  // resurrection fall on it. No treasure room is given, so that stays 0.
  EXPECT_EQ(t.world().StartRoom, 2);
  EXPECT_EQ(t.world().ResurrectionRoom, 2);
  EXPECT_EQ(t.world().TreasureRoom, 0);
  // Every verb, from 0 to kVerbCount - 1, defaults to the synonym text "none".
  for (int v = 0; v < kVerbCount; ++v) EXPECT_EQ(t.world().VerbSynonyms[static_cast<std::size_t>(v)], "none");
}

TEST(Pack, TheProgramReportsFaultsAndExitsWithOne) {
  std::string dir = test::FreshDirectory();
  // Runs the built packer in the fresh directory with empty standard input, so the relative names
  // below resolve there.
  auto run = [&](std::vector<std::string> args) { return test::RunProgram(ZELT_PACK_BINARY, args, "", dir); };

  // With no arguments, the usage line goes to the error stream and the exit status is 1.
  test::RunResult usage = run({});
  EXPECT_EQ(usage.exit, 1);
  EXPECT_NE(usage.errors.find("usage: zelt-pack [--force] SOURCE.json OUTBASE"), std::string::npos);

  // Every fault of the source, each with the nearest known word.
  std::ofstream(dir + "/bad.json") << R"({"rooms": [{"id": "hall", "name": "Hall", "exits": {"north": "kitchn"}},
    {"id": "kitchen", "name": "Kitchen", "exist": {"south": "hall"}}],
    "commands": [{"verb": "GET", "tokens": ["ShowMesage", 1]}]})";
  test::RunResult bad = run({"bad.json", "OUT"});
  EXPECT_EQ(bad.exit, 1);
  // All three faults are reported in source order, each with the nearest known word, followed by a
  // count line saying nothing was written; the next check confirms that.
  EXPECT_EQ(bad.errors,
            "zelt-pack: error: bad.json: rooms[0](hall).exits.north: unknown room \"kitchn\" (did you mean \"kitchen\"?)\n"
            "zelt-pack: error: bad.json: rooms[1](kitchen).exist: unknown key (did you mean \"exits\"?)\n"
            "zelt-pack: error: bad.json: commands[0].tokens[0]: unknown token \"ShowMesage\" (did you mean "
            "\"ShowMessage\"?)\n"
            "zelt-pack: 3 errors in bad.json; nothing was written\n");
  EXPECT_FALSE(fs::exists(dir + "/OUT.DA1"));

  // JSON that is not well formed is named by line and column, in the packer's own words.
  struct Syntax {
    const char* text;
    const char* error;
  } syntax[] = {
      {R"({"rooms": [)", "broken.json:1:12: the text ends before the source is complete (is a closing } or ] missing?)"},
      {"{\"rooms\": [{\"name\": \"Hall\"}]\n \"start\": 2}",
       "broken.json:2:2: a comma or } was expected, found '\"start\"' (is a comma missing before it?)"},
      {R"({"rooms": [{"name": "Hall"},]})", "broken.json:1:29: a value was expected before the ]: remove the comma before it"},
      {R"({"rooms": [{"name": Hall}]})", "broken.json:1:21: 'H' is no value: texts are written in double quotes, and "
                                         "true, false and null in small letters"},
      {"{\"max_score\": 1e400}", "broken.json:1:15: the number '1e400' is too large (game numbers are -32768..32767)"},
      {"", "broken.json:1:1: the source is empty"},
      {"{\"rooms\" [", "broken.json:1:10: a colon : was expected after the key, found '['"},
      {"{\"rooms\": [], \"start\": 2,}", "broken.json:1:26: a comma stands before the }: remove it"},
      {"{\"intro\": [\"two\nlines\"]}", "broken.json:1:16: a text cannot hold a line break or a tab: write a list of lines"},
  };
  // Columns count from 1. The text {"rooms": [ is 11 characters, so its end is column 12, and in
  // {"max_score": 1e400} the number starts after 14 characters, at column 15.
  for (const Syntax& c : syntax) {
    // Opening with trunc drops the previous case's text, so each run sees only its own.
    std::ofstream(dir + "/broken.json", std::ios::trunc) << c.text;
    test::RunResult broken = run({"broken.json", "OUT"});
    EXPECT_EQ(broken.exit, 1);
    // Syntax faults carry no "error:" word and no count line, only the file name with its line and
    // column.
    EXPECT_EQ(broken.errors, "zelt-pack: " + std::string(c.error) + "\n") << c.text;
  }

  test::RunResult missing = run({"missing.json", "OUT"});
  EXPECT_EQ(missing.exit, 1);
  // A missing source is reported with the system's reason for the failed open.
  EXPECT_EQ(missing.errors, "zelt-pack: cannot open missing.json: No such file or directory\n");

  std::ofstream(dir + "/good.json") << R"({"rooms": [{"name": "Hall"}]})";
  test::RunResult good = run({"good.json", "OUT"});
  // Streaming the errors into the failure shows why a good source was refused.
  EXPECT_EQ(good.exit, 0) << good.errors;
  EXPECT_TRUE(fs::exists(dir + "/OUT.DA1"));

  test::RunResult unwritable = run({"good.json", "no/such/dir/OUT"});
  EXPECT_EQ(unwritable.exit, 1);
  // The missing directory is met when the first file, .DA1, is created.
  EXPECT_EQ(unwritable.errors, "zelt-pack: cannot create a file beside no/such/dir/OUT.DA1: No such file or directory\n");
}

}  // namespace
}  // namespace zelt

namespace zelt {
namespace {

TEST(Pack, AnEmptySourceIsRefused) {
  // With every key absent, the fault reported is the missing rooms.
  EXPECT_EQ(PackError(json::object()), "rooms: a game needs at least one room");
}

TEST(Pack, TheProgramHelpsAndTakesOutputNamesAsAnAuthorMeansThem) {
  std::string dir = test::FreshDirectory();
  auto run = [&](std::vector<std::string> args) { return test::RunProgram(ZELT_PACK_BINARY, args, "", dir); };
  // Help goes to standard output with status 0 and nothing on the error stream.
  test::RunResult help = run({"--help"});
  EXPECT_EQ(help.exit, 0);
  EXPECT_NE(help.output.find("usage: zelt-pack [--force] SOURCE.json OUTBASE"), std::string::npos);
  EXPECT_EQ(help.errors, "");
  test::RunResult version = run({"--version"});
  EXPECT_EQ(version.exit, 0);
  // rfind from position 0 tests only whether the output begins with the program's name.
  EXPECT_EQ(version.output.rfind("zelt-pack ", 0), 0u);

  std::ofstream(dir + "/good.json") << R"({"rooms": [{"name": "Hall"}]})";
  fs::create_directory(dir + "/games");
  // A base ending in a slash is refused, so no file named only by an extension appears in games.
  test::RunResult slash = run({"good.json", "games/"});
  EXPECT_EQ(slash.exit, 1);
  EXPECT_EQ(slash.errors, "zelt-pack: games/ names a directory; give the game's name in it, such as games/GAME\n");
  EXPECT_FALSE(fs::exists(dir + "/games/.DA1"));
  // A typed extension in small letters is dropped, and the packer's own upper-case extensions are
  // used.
  test::RunResult extension = run({"good.json", "games/CASTLE.da1"});
  EXPECT_EQ(extension.exit, 0) << extension.errors;
  EXPECT_TRUE(fs::exists(dir + "/games/CASTLE.DA1"));
  EXPECT_TRUE(fs::exists(dir + "/games/CASTLE.D$$"));
  EXPECT_FALSE(fs::exists(dir + "/games/CASTLE.da1.DA1"));

  // What the checker finds is reported while packing; errors keep the game unwritten unless forced.
  std::ofstream(dir + "/slip.json") << R"({"rooms": [{"name": "Hall", "description": ["#VAR40#"]}],
    "commands": [{"verb": "GET", "tokens": ["ShowMessage", 100]}]})";
  // The checker runs on the packed game. Message 100 is never defined and #VAR40# lies past
  // variable 25, so two errors are counted and nothing is written.
  test::RunResult slip = run({"slip.json", "SLIP"});
  EXPECT_EQ(slip.exit, 1);
  EXPECT_NE(slip.errors.find("zelt-pack: error: slip.json: commands[0], command 1 (GET ANY ANY): word 1: "
                             "ShowMessage: message 100 does not exist"),
            std::string::npos)
      << slip.errors;
  EXPECT_NE(slip.errors.find("#VAR40# is beyond the variables (0..25)"), std::string::npos) << slip.errors;
  EXPECT_NE(slip.errors.find("zelt-pack: 2 errors found in slip.json; the game was not written (--force writes it "
                             "anyway)\n"),
            std::string::npos)
      << slip.errors;
  EXPECT_FALSE(fs::exists(dir + "/SLIP.DA1"));
  // --force may follow the names; it writes the game despite the errors, with status 0.
  test::RunResult forced = run({"slip.json", "SLIP", "--force"});
  EXPECT_EQ(forced.exit, 0) << forced.errors;
  EXPECT_TRUE(fs::exists(dir + "/SLIP.DA1"));

  // Warnings alone keep the exit status 0.
  std::ofstream(dir + "/warned.json") << R"({"rooms": [{"name": "Hall"}], "nouns": [{"name": "ROCK", "location": 2}]})";
  // The noun is placed by room number 2, the first room, and it lacks an adjective, which is only
  // a warning.
  test::RunResult warned = run({"warned.json", "WARNED"});
  EXPECT_EQ(warned.exit, 0) << warned.errors;
  // Warnings use the same path form as errors, followed by the object's number and name.
  EXPECT_NE(warned.errors.find("zelt-pack: warning: warned.json: nouns[0], noun 200 \"ROCK\": it has no adjective"),
            std::string::npos)
      << warned.errors;
}

TEST(Pack, TheSourceFormatDocumentCarriesTheProgramsTables) {
  std::string doc = test::ReadWholeFile(std::string(ZELT_SOURCE_DIR) + "/docs/source-format.md");
  // The document must hold the generated Markdown tables word for word, and the failure message
  // names the option that prints each one.
  EXPECT_NE(doc.find(pack::TokenTableMarkdown()), std::string::npos) << "run zelt-pack --tokens";
  EXPECT_NE(doc.find(pack::VerbTableMarkdown()), std::string::npos) << "run zelt-pack --verbs";
}

}  // namespace
}  // namespace zelt

namespace zelt {
namespace {

// Any text an author may save, however mangled, is packed and checked or refused with messages:
// nothing else may escape (an exception of the JSON library, a crash). A failure prints its seed.
TEST(Pack, AnyMangledSourceEndsInMessages) {
  const std::string demo = test::ReadWholeFile(std::string(ZELT_SOURCE_DIR) + "/games/demo.json");
  // Pieces that break JSON: brackets, a lone quote, a number too large, one out of range, a bare
  // line break and an unfinished escape.
  const std::string pieces[] = {"{", "}", "[", "]", ",", ":", "\"", "1e400", "-99999", "\"x\"", "null", "\n", "\\u00"};
  // Fixed seeds 1 to 200 give the same mangled texts on every run, so the seed printed with a
  // failure reproduces it.
  for (unsigned seed = 1; seed <= 200; ++seed) {
    std::mt19937 random(seed);
    // Returns a number from 0 to n-1.
    auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
    std::string text = demo;
    // Each text gets one to four edits, each of which deletes 1 to 20 characters, inserts a piece,
    // or copies 1 to 40 characters from elsewhere in the text.
    for (int edits = 1 + static_cast<int>(below(4)); edits > 0; --edits) {
      const std::size_t at = below(text.size());
      switch (below(3)) {
        case 0: text.erase(at, 1 + below(20)); break;
        case 1: text.insert(at, pieces[below(std::size(pieces))]); break;
        default: text.insert(at, text.substr(below(text.size()), 1 + below(40))); break;
      }
    }
    // The stages run in this order, each taking what the one before produced: parse, pack, lay out
    // the files, check.
    try {
      nlohmann::json source = pack::ParseSourceText(text, "demo.json");
      pack::PackedGame game = pack::PackSource(source);
      pack::LayOutGameFiles(game);
      check::CheckPackedSource(source, game, "demo.json");
    } catch (const pack::PackError& e) {
      // A refusal passes as long as every fault it carries has a message.
      for (const std::string& fault : pack::FaultsOf(e)) EXPECT_FALSE(fault.empty()) << "seed " << seed;
    } catch (const std::exception& e) {
      // Any other exception fails the test and prints the seed and the mangled text.
      ADD_FAILURE() << "seed " << seed << ": " << e.what() << "\n" << text;
    }
  }
}

}  // namespace
}  // namespace zelt
