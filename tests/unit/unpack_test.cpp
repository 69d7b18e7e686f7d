// Unpacking: every game the tests build comes back as a source that packs into the same bytes.
#include "unpacker.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "largest_game.h"
#include "packer.h"
#include "support/fixture.h"
#include "transcript/transcript.h"
#include "world/descriptions.h"

namespace zelt {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

constexpr const char* kExtensions[] = {".DA1", ".DA2", ".DA3", ".DA4", ".DA5", ".D$$", ".TTL", ".INS"};

// Unpacks the game, writes the source to a file, packs that file with the program into a new
// directory and compares every file byte for byte; returns the source.
json RoundTrip(const std::string& game) {
  nlohmann::ordered_json ordered = unpack::Unpack(unpack::ReadGame(game));
  json source = json::parse(ordered.dump());
  std::string dir = test::FreshDirectory();
  std::ofstream(dir + "/source.json") << unpack::SourceJson(ordered);
  test::RunResult packed = test::RunProgram(ZELT_PACK_BINARY, {"--force", "source.json", "COPY"}, "", dir);
  EXPECT_EQ(packed.exit, 0) << packed.errors;
  for (const char* ext : kExtensions) {
    const bool there = fs::exists(game + ext);
    EXPECT_EQ(fs::exists(dir + "/COPY" + ext), there) << game << ext;
    if (there) {
      EXPECT_TRUE(ReadBytes(game + ext) == ReadBytes(dir + "/COPY" + ext)) << game << ext;
    }
  }
  return source;
}

// What the unpacker writes only for games that need it.
void ExpectPlainSource(const json& source, const std::string& what) {
  for (const char* key : {"raw", "unused_lines", "verb_index", "scripted", "carried_count", "worn_count",
                          "noun_count", "creature_count", "command_count"}) {
    EXPECT_FALSE(source.contains(key)) << what << ": " << key;
  }
  const std::string text = source.dump();
  for (const char* form : {"\"at\":", "\"ref\":", "\"thing_count\":", "\"has_synonyms\":", "\"raw\":"}) {
    EXPECT_EQ(text.find(form), std::string::npos) << what << ": " << form;
  }
}

TEST(Unpack, EveryGameOfTheTestsComesBackByteForByte) {
  std::vector<std::string> sources = {"games/demo.json", "tests/e2e/console_game.json"};
  for (const auto& entry : fs::directory_iterator(fs::path(ZELT_SOURCE_DIR) / "tests/fixtures")) {
    if (entry.path().extension() == ".json") sources.push_back(entry.path().string());
  }
  for (const std::string& src : sources) {
    std::string game = test::PackFixtureFile(src);
    json source = RoundTrip(game);
    ExpectPlainSource(source, src);
  }
  std::string largest = test::PackFixture(bench::LargestGame(), "LARGEST");
  ExpectPlainSource(RoundTrip(largest), "largest");
}

TEST(Unpack, NamesStandForNumbersAndTextsForReferences) {
  json source = json::parse(unpack::Unpack(unpack::ReadGame(test::PackFixtureFile("tests/fixtures/small.json"))).dump());
  EXPECT_EQ(source["start"], "entrance_hall");
  EXPECT_EQ(source["rooms"][0]["exits"]["north"], "kitchen");
  EXPECT_EQ(source["rooms"][0]["exits"]["west"], json({{"message", 1}}));
  EXPECT_EQ(source["rooms"][0]["description"][0], "You are in a draughty entrance hall.");
  EXPECT_EQ(source["nouns"][2]["location"], "box");
  EXPECT_EQ(source["nouns"][0]["synonyms"], json({"LAMP", "LANTERN"}));
  EXPECT_EQ(source["creatures"][0]["weapon"], "sword");
  EXPECT_EQ(source["commands"][1]["tokens"],
            json({"InRoom", "stone_bridge", "NounIsCarried", "DestroyNoun", "ShowMessage", 3, "EndSentence"}));
  EXPECT_EQ(source["verb_synonyms"]["DUMMY_VERB2"], json({"PAY"}));
  EXPECT_EQ(source["questions"][0]["answer"], "A TOLL");
}

// A game packed by hand-work: odd padding, numbers spelt otherwise, records nothing refers to,
// shared lines, an index of its own and files the game does not read.
TEST(Unpack, AnOddGameComesBackByteForByte) {
  std::string game = test::PackFixtureFile("tests/fixtures/small.json", "ODD");
  // Record files: garbage after the first room's name, true stored as 5, a surplus noun record.
  std::string rooms = ReadBytes(game + ".DA2");
  rooms[20] = 'Q';
  rooms[30] = '\x7f';
  rooms[kRoomRecordSize + 164] = 5;  // the kitchen's locked door
  WriteBytes(game + ".DA2", rooms);
  std::string nouns = ReadBytes(game + ".DA3");
  WriteBytes(game + ".DA3", nouns + std::string(kNounRecordSize, '\xee') + "tail");
  // The description file: a line in record 0, a record nobody reads, padding after a line's end.
  std::string d = ReadBytes(game + ".D$$");
  std::array<unsigned char, kDescriptionRecordSize> rec{};
  Scramble(Line("Record zero is never a text."), rec.data());
  d.replace(0, kDescriptionRecordSize, reinterpret_cast<const char*>(rec.data()), rec.size());
  Scramble(Line("An old line that nothing refers to."), rec.data());
  d.append(reinterpret_cast<const char*>(rec.data()), rec.size());
  d[kDescriptionRecordSize + 79] = 'z';
  WriteBytes(game + ".D$$", d);
  // The index file: LF line ends, a number with a comment, a text longer than 80 characters,
  // two messages on the same lines, a text with no lines, an index entry of its own, a trailer.
  std::string index = ReadBytes(game + ".DA1");
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < index.size();) {
    std::size_t end = index.find("\r\n", start);
    lines.push_back(index.substr(start, end - start));
    start = end + 2;
  }
  lines[3] = "  1 life only";                // max lives
  lines[13] = "What does the troll want? " + std::string(70, '.');
  const std::size_t verbIndex = 13 + 50 + 1;  // after the header, the questions and the TRUE line
  lines[verbIndex + 2 * 50] = "0";            // HELP: (0, 0), which still tries command 1
  lines[verbIndex + 2 * 50 + 1] = "0";
  const std::size_t messages = verbIndex + 800 + 106;
  lines[messages + 2] = lines[messages];  // message 2 shows message 1's line
  lines[messages + 3] = lines[messages + 1];
  const std::size_t roomTexts = messages + 500;
  lines[roomTexts + 4] = "5";  // the hall's special text: record 5, no lines
  lines[roomTexts + 5] = "0";
  std::string odd;
  for (const std::string& l : lines) odd += l + "\n";
  WriteBytes(game + ".DA1", odd + "; compiled by hand\n");
  WriteBytes(game + ".TTL", "TITLE LINE WITHOUT CRLF");

  json source = RoundTrip(game);
  EXPECT_EQ(source["raw"]["index_line_end"], "LF");
  EXPECT_TRUE(source.contains("verb_index"));
  EXPECT_TRUE(source.contains("unused_lines"));
  EXPECT_EQ(source["unused_lines"]["0"], "Record zero is never a text.");
  EXPECT_EQ(source["title"], json({{"text", "TITLE LINE WITHOUT CRLF"}}));
  EXPECT_EQ(source["messages"]["2"]["lines"], source["messages"]["1"]["lines"]);
  EXPECT_EQ(source["rooms"][1]["locked_door"], true);
  EXPECT_EQ(source["max_lives"], 1);
}

// Records with numbers the packer never writes: a token word with a high byte, a list whose last
// token's parameter is cut off, a first word in an ordinary command, a room verb outside the verb
// table, synonyms switched off, place counters that disagree with the locations.
TEST(Unpack, UnusualNumbersInRecordsComeBackByteForByte) {
  std::string game = test::PackFixtureFile("tests/fixtures/small.json", "NUMBERS");
  auto put16 = [](std::string& b, std::size_t at, int v) {
    b[at] = static_cast<char>(v & 0xFF);
    b[at + 1] = static_cast<char>((v >> 8) & 0xFF);
  };
  std::string commands = ReadBytes(game + ".DA5");
  put16(commands, 0, 7);                    // command 1's first word
  put16(commands, 71, 148 | 0x300);         // ShowMessage with a high byte
  put16(commands, 71 + 2 * 29, 80);         // NounIs as word 30: its parameter is cut off
  WriteBytes(game + ".DA5", commands);
  std::string rooms = ReadBytes(game + ".DA2");
  rooms[31] = 5;
  rooms.replace(32, 5, "XYZZY");            // the hall's room verb
  put16(rooms, 165, 9);                     // the hall's thing count
  WriteBytes(game + ".DA2", rooms);
  std::string nouns = ReadBytes(game + ".DA3");
  nouns[154] = 0;                           // the lamp's synonyms are not used
  WriteBytes(game + ".DA3", nouns);

  json source = RoundTrip(game);
  const json& first = source["commands"][0];
  EXPECT_EQ(first["redirect_verb"], 7);
  EXPECT_EQ(first["tokens"][0], 148 | 0x300);
  EXPECT_EQ(first["tokens"].back(), json({{"raw", 80}}));
  EXPECT_EQ(source["rooms"][0]["room_verb"], json({{"word", "XYZZY"}}));
  EXPECT_EQ(source["rooms"][0]["thing_count"], 9);
  EXPECT_EQ(source["nouns"][0]["has_synonyms"], false);
  EXPECT_FALSE(source.contains("raw"));
}

TEST(Unpack, AFixedTypoPlaysFixed) {
  std::string game = test::PackFixtureFile("tests/fixtures/small.json");
  json source = json::parse(unpack::Unpack(unpack::ReadGame(game)).dump());
  source["rooms"][0]["description"][0] = "You are in a draughty entrance hall, newly swept.";
  std::string fixed = test::PackFixture(source, "FIXED");
  test::RunResult run = test::RunProgram(ZELT_BINARY, {"--plain", fixed}, "\n\nquit\ny\n", test::FreshDirectory());
  EXPECT_NE(run.output.find("You are in a draughty entrance hall, newly swept."), std::string::npos) << run.output;
}

TEST(Unpack, TheProgramRefusesBrokenGamesAsThePlayerDoes) {
  std::string dir = test::FreshDirectory();
  auto run = [&](std::vector<std::string> args) { return test::RunProgram(ZELT_UNPACK_BINARY, args, "", dir); };
  test::RunResult help = run({"--help"});
  EXPECT_EQ(help.exit, 0);
  EXPECT_NE(help.output.find("usage: zelt-unpack GAME OUT.json"), std::string::npos);
  EXPECT_EQ(run({}).exit, 1);

  test::RunResult missing = run({"NOGAME", "out.json"});
  EXPECT_EQ(missing.exit, 2);
  EXPECT_NE(missing.errors.find("zelt-unpack: broken game file "), std::string::npos);
  EXPECT_NE(missing.errors.find("cannot open the index file"), std::string::npos) << missing.errors;
  EXPECT_EQ(run({"no/such/dir/GAME", "out.json"}).errors, "zelt-unpack: Cannot find directory: no/such/dir\n");

  std::string game = test::PackFixtureFile("tests/fixtures/small.json");
  std::string rooms = ReadBytes(game + ".DA2");
  WriteBytes(game + ".DA2", rooms.substr(0, rooms.size() - 1));
  test::RunResult shortFile = run({game, "out.json"});
  EXPECT_EQ(shortFile.exit, 2);
  EXPECT_NE(shortFile.errors.find("the room file is too short"), std::string::npos) << shortFile.errors;

  // Any case of the name finds the game.
  std::string good = test::PackFixtureFile("tests/fixtures/things.json");
  std::string lower = fs::path(good).parent_path().string() + "/things";
  test::RunResult ok = run({lower, "out.json"});
  EXPECT_EQ(ok.exit, 0) << ok.errors;
  EXPECT_TRUE(json::parse(ReadBytes(dir + "/out.json")).contains("rooms"));
}

}  // namespace
}  // namespace zelt
