// The tools' files are written whole or not at all: a failed write leaves what was there as it was.
#include "safe_files.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "largest_game.h"
#include "support/fixture.h"
#include "transcript/transcript.h"

namespace zelt {
namespace {

namespace fs = std::filesystem;

// The names in a directory, to see that no temporary is left behind.
std::vector<std::string> Listing(const std::string& dir) {
  std::vector<std::string> names;
  // Sorted so that two listings of the same directory compare equal, whatever order the directory
  // gives.
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs a tool under a file-size limit of a few kilobytes, as `ulimit -f 8` does.
test::RunResult UnderSizeLimit(const std::string& tool, const std::string& args, const std::string& dir) {
  // exec replaces the shell with the tool, so the limit applies to the tool's writes and the exit
  // status and error output are the tool's own.
  return test::RunProgram("/bin/sh", {"-c", "ulimit -f 8; exec " + tool + " " + args}, "", dir);
}

TEST(ToolWrites, UnpackingOverASourceBeyondTheSizeLimitLeavesItWhole) {
  std::string dir = test::FreshDirectory();
  const std::string game = test::PackFixture(bench::LargestGame(), "LARGEST");
  const std::string old = "{\"rooms\": [{\"name\": \"An author's own work\"}]}\n";
  std::ofstream(dir + "/source.json") << old;
  const std::vector<std::string> before = Listing(dir);

  // The unpacked largest game is beyond the limit, so writing source.json fails with exit 1 and
  // the system's "File too large" message.
  test::RunResult run = UnderSizeLimit(ZELT_UNPACK_BINARY, game + " source.json", dir);
  EXPECT_EQ(run.exit, 1);
  EXPECT_EQ(run.errors, "zelt-unpack: cannot write source.json: File too large\n");
  // The old source is untouched and no new name appears in the directory, so nothing partly
  // written is left.
  EXPECT_EQ(test::ReadWholeFile(dir + "/source.json"), old);
  EXPECT_EQ(Listing(dir), before);

  // Without the limit the new source takes its place.
  test::RunResult free = test::RunProgram(ZELT_UNPACK_BINARY, {game, "source.json"}, "", dir);
  EXPECT_EQ(free.exit, 0) << free.errors;
  EXPECT_NE(test::ReadWholeFile(dir + "/source.json"), old);
  EXPECT_EQ(Listing(dir), before);
}

TEST(ToolWrites, PackingBeyondTheSizeLimitLeavesTheOldGameWhole) {
  std::string dir = test::FreshDirectory();
  std::ofstream(dir + "/small.json") << R"({"rooms": [{"name": "Hall"}], "commands": [{"verb": "GET"}]})";
  // A first pack that succeeds leaves a game, and every file's contents are recorded before the
  // failing pack.
  ASSERT_EQ(test::RunProgram(ZELT_PACK_BINARY, {"small.json", "GAME"}, "", dir).exit, 0);
  std::map<std::string, std::string> before;
  for (const std::string& name : Listing(dir)) before[name] = test::ReadWholeFile(dir + "/" + name);

  std::ofstream(dir + "/large.json") << bench::LargestGame().dump();
  before["large.json"] = test::ReadWholeFile(dir + "/large.json");
  // The large source is beyond the limit, so the pack must fail while leaving every recorded file
  // exactly as it was.
  test::RunResult run = UnderSizeLimit(ZELT_PACK_BINARY, "--force large.json GAME", dir);
  EXPECT_EQ(run.exit, 1);
  EXPECT_NE(run.errors.find(": File too large\n"), std::string::npos) << run.errors;
  std::map<std::string, std::string> after;
  for (const std::string& name : Listing(dir)) after[name] = test::ReadWholeFile(dir + "/" + name);
  EXPECT_TRUE(after == before) << "the old game changed or a temporary was left";
}

TEST(ToolWrites, ADirectoryInTheWayChangesNothingAndAReplacedFileKeepsItsMode) {
  std::string dir = test::FreshDirectory();
  std::ofstream(dir + "/A.DA1") << "old";
  ::chmod((dir + "/A.DA1").c_str(), 0640);
  fs::create_directory(dir + "/A.DA2");
  try {
    // A directory in the way of the second file makes the whole write fail with a WriteError
    // naming it. The first file, which could have been written, keeps its old contents.
    tools::WriteFilesWhole({{dir + "/A.DA1", "new"}, {dir + "/A.DA2", "new"}});
    ADD_FAILURE() << "no error for a directory in the way";
  } catch (const tools::WriteError& e) {
    EXPECT_EQ(std::string(e.what()), "cannot write " + dir + "/A.DA2: Is a directory");
  }
  EXPECT_EQ(test::ReadWholeFile(dir + "/A.DA1"), "old");

  fs::remove(dir + "/A.DA2");
  std::ofstream(dir + "/A.DA5") << "stale";
  // The second argument names files to remove. After the call A.DA5 is gone, both files hold their
  // new contents, and A.DA1 keeps the 0640 mode it had before it was replaced.
  tools::WriteFilesWhole({{dir + "/A.DA1", "new"}, {dir + "/A.DA2", "two"}}, {dir + "/A.DA5"});
  EXPECT_EQ(test::ReadWholeFile(dir + "/A.DA1"), "new");
  EXPECT_EQ(test::ReadWholeFile(dir + "/A.DA2"), "two");
  EXPECT_FALSE(fs::exists(dir + "/A.DA5"));
  struct stat st {};
  ASSERT_EQ(::stat((dir + "/A.DA1").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  // Only the two written files remain, so no temporary is left.
  EXPECT_EQ(Listing(dir), (std::vector<std::string>{"A.DA1", "A.DA2"}));
}

}  // namespace
}  // namespace zelt
