// zelt --watch: a save of the source replays what was typed into the new game; a broken save does not stop play.
#include <filesystem>
#include <fstream>
#include <functional>

#include <gtest/gtest.h>

#include "control/program.h"
#include "support/fixture.h"
#include "support/test_game.h"
#include "watch.h"

namespace zelt::play {
namespace {

namespace fs = std::filesystem;

// A person's screen: the watcher speaks to it.
struct PersonScreen : test::RecordingScreen {
  bool IsInteractive() const override { return true; }
};

// Types the lines in turn; before the Enter of a line it runs what the test asked for at that line.
class TypingKeyboard : public Keyboard {
 public:
  TypingKeyboard(std::vector<std::string> lines, std::map<std::size_t, std::function<void()>> before)
      : lines_(std::move(lines)), before_(std::move(before)) {}
  int ReadKey() override {
    if (line_ >= lines_.size()) throw EndOfInput();
    if (pos_ < lines_[line_].size()) return static_cast<unsigned char>(lines_[line_][pos_++]);
    if (auto it = before_.find(line_); it != before_.end()) it->second();
    ++line_;
    pos_ = 0;
    return kKeyEnter;
  }
  std::string ReadPlainLine() override {
    std::string line;
    for (int k = ReadKey(); k != kKeyEnter; k = ReadKey()) line += static_cast<char>(k);
    return line;
  }
  bool IsInteractive() const override { return false; }
  void Wait(int) override {}

 private:
  std::vector<std::string> lines_;
  std::map<std::size_t, std::function<void()>> before_;
  std::size_t line_ = 0, pos_ = 0;
};

// Rewrites the source, one text replaced, and makes sure the change is seen whatever the clock's grain.
void Edit(const std::string& path, const std::string& from, const std::string& to) {
  std::string text = test::ReadWholeFile(path);
  std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, from.size(), to);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
}

struct Watched {
  Watched() : dir(test::FreshDirectory()) {
    source = dir + "/demo.json";
    fs::copy_file(std::string(ZELT_SOURCE_DIR) + "/games/demo.json", source);
    options.plain = true;
    options.noMore = true;
    options.seed = 5;
    options.game = source;
  }
  int Play(std::vector<std::string> lines, std::map<std::size_t, std::function<void()>> before) {
    TypingKeyboard keys(std::move(lines), std::move(before));
    Printer printer(dir + "/transcript.txt");
    return PlayWatched(source, options, screen, keys, printer, &note);
  }
  std::string dir, source, note;
  Options options;
  PersonScreen screen;
};

constexpr const char* kOld = "At low water call HALLOO";
constexpr const char* kNew = "At LOW TIDE call HALLOO";

TEST(Watch, ASavedSourceIsReplayedAndTheFirstChangedReplyNamed) {
  Watched w;
  int code = w.Play({"n", "script", "east", "read words", "read words", "look"},
                    {{4, [&] { Edit(w.source, kOld, kNew); }}});
  EXPECT_EQ(code, kExitPlayed);
  const std::string& text = w.screen.text;
  std::size_t message = text.find("demo.json changed: repacked, checked and replayed (5 lines).");
  ASSERT_NE(message, std::string::npos) << text;
  EXPECT_NE(text.find("The first reply that changed: to \"read words\" (line 4).", message), std::string::npos);
  // Before the save the old words, after it the new ones, and the replay itself unseen.
  EXPECT_LT(text.find(kOld), message);
  EXPECT_GT(text.find(kNew), message);
  EXPECT_EQ(text.find(kNew), text.rfind(kNew));
  EXPECT_EQ(text.find("A steep beach"), text.rfind("A steep beach", message)) << "the replay was shown";
  EXPECT_NE(text.find("A steep beach", message), std::string::npos) << "LOOK after the replay";
  // The transcript has each reply once and none of the watcher's words.
  std::string transcript = test::ReadWholeFile(w.dir + "/transcript.txt");
  EXPECT_NE(transcript.find(kOld), std::string::npos);
  EXPECT_EQ(transcript.find(kNew), transcript.rfind(kNew));
  EXPECT_NE(transcript.find(kNew), std::string::npos);
  EXPECT_EQ(transcript.find("repacked"), std::string::npos);
  EXPECT_EQ(transcript.find("A steep beach"), transcript.rfind("A steep beach", transcript.find(kNew)));
}

TEST(Watch, ASourceThatNoLongerPacksLeavesTheGameAsItWas) {
  Watched w;
  int code = w.Play({"n", "east", "read words", "read words"},
                    {{2, [&] { Edit(w.source, "\"rooms\"", "\"roomz\""); }}});
  EXPECT_EQ(code, kExitPlayed);
  const std::string& text = w.screen.text;
  std::size_t message = text.find("demo.json changed, but does not pack; play goes on in the game as it was:");
  ASSERT_NE(message, std::string::npos) << text;
  EXPECT_NE(text.find("roomz", message), std::string::npos);
  EXPECT_NE(text.find(kOld, message), std::string::npos) << "the old game answered after the message";
}

TEST(Watch, UnchangedRepliesAreSaidToBeSo) {
  Watched w;
  w.Play({"n", "east", "look"}, {{2, [&] { Edit(w.source, "A scarlet toadstool", "A scarlet toadstool"); }}});
  EXPECT_NE(w.screen.text.find("Every replayed reply is as it was."), std::string::npos) << w.screen.text;
}

}  // namespace
}  // namespace zelt::play
