// Plain-mode keys from real file descriptors: line reads from a pipe, keys from a terminal.
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "platform/plain.h"
#include "support/test_game.h"

namespace zelt {
namespace {

// A pipe whose writer sends the given bytes from a thread, as a slow program or a person would.
class FedPipe {
 public:
  explicit FedPipe(std::string bytes) {
    if (pipe(fds_) != 0) throw std::runtime_error("pipe");
    writer_ = std::thread([this, bytes = std::move(bytes)] {
      std::size_t done = 0;
      while (done < bytes.size()) {
        ssize_t n = write(fds_[1], bytes.data() + done, std::min<std::size_t>(bytes.size() - done, 65536));
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
      }
      close(fds_[1]);
    });
  }
  ~FedPipe() {
    close(fds_[0]);
    writer_.join();
  }
  int fd() const { return fds_[0]; }

 private:
  int fds_[2];
  std::thread writer_;
};

TEST(PlainLineRead, AnEndlessLineKeepsOnlyItsStartAndTheNextLineIsIntact) {
  // 16 MB in one line, arriving while it is read: kept whole, the read would hold all of it.
  FedPipe input(std::string(16u << 20, 'a') + "\nnext\n");
  test::RecordingScreen screen;
  PlainKeyboard keys(input.fd(), screen);
  std::string first = keys.ReadPlainLine();
  ASSERT_EQ(first.size(), kPlainLineLongest);
  EXPECT_EQ(first.find_first_not_of('a'), std::string::npos);
  EXPECT_EQ(screen.text.size(), kPlainLineLongest + 1) << "the echo shows what was kept, and a line end";
  EXPECT_EQ(keys.ReadPlainLine(), "next");
  EXPECT_THROW(keys.ReadPlainLine(), EndOfInput);
}

TEST(PlainLineRead, LineEndsAndBackspace) {
  FedPipe input("ab\x7f" "c\r\nd\re\n\n");
  test::RecordingScreen screen;
  PlainKeyboard keys(input.fd(), screen);
  EXPECT_EQ(keys.ReadPlainLine(), "ac");
  EXPECT_EQ(keys.ReadPlainLine(), "d") << "CR alone ends a line";
  EXPECT_EQ(keys.ReadPlainLine(), "e");
  EXPECT_EQ(keys.ReadPlainLine(), "");
}

// The keyboard on a real terminal: a pseudo-terminal whose other side types.
class PlainTerminalKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    if (openpty(&typist_, &terminal_, nullptr, nullptr, nullptr) != 0) GTEST_SKIP() << "no pseudo-terminal";
    keys_ = std::make_unique<PlainKeyboard>(terminal_, screen_);
  }
  void TearDown() override {
    keys_.reset();
    if (typist_ >= 0) close(typist_);
    if (terminal_ >= 0) close(terminal_);
  }
  void Type(std::string_view bytes) { ASSERT_EQ(write(typist_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }

  int typist_ = -1;
  int terminal_ = -1;
  test::RecordingScreen screen_;
  std::unique_ptr<PlainKeyboard> keys_;
};

TEST_F(PlainTerminalKeys, KeySequencesBecomeExtendedKeys) {
  ASSERT_TRUE(keys_->IsInteractive());
  Type("\x1b[A\x1bOR\x1b[19~\x1b[1;5A\x1b[3~");
  const int expected[] = {kKeyEsc, 72, kKeyEsc, 61, kKeyEsc, 66, kKeyEsc, 83};
  for (int k : expected) EXPECT_EQ(keys_->ReadKey(), k);
}

TEST_F(PlainTerminalKeys, LoneEscAndStrayByteComeThroughWhenNothingFollows) {
  Type("\x1b");
  EXPECT_EQ(keys_->ReadKey(), kKeyEsc) << "Esc on its own, typed with nothing after it";
  EXPECT_EQ(keys_->ReadKey(), kScanEsc) << "the Esc key's own scan code, not the next key";
  Type("h");
  EXPECT_EQ(keys_->ReadKey(), 'h') << "Esc then H stays two keys when typed apart";
  Type("\xe9");
  EXPECT_EQ(keys_->ReadKey(), 0x82) << "a Latin-1 byte with nothing after it";
  Type("\xc3\x89");
  EXPECT_EQ(keys_->ReadKey(), 0x90);
}

// A key during the title's wait ends it and is used up; keys typed before a question are dropped.
TEST_F(PlainTerminalKeys, AKeyEndsTheTitleWaitAndTypedAheadKeysAreDropped) {
  std::thread typist([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Type("\r");
  });
  const auto start = std::chrono::steady_clock::now();
  keys_->WaitUntilKey(20000);
  typist.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10)) << "the key did not end the wait";
  Type("x");
  EXPECT_EQ(keys_->ReadKey(), 'x') << "the key that ended the wait was not typed";

  Type("n\rno\x1b[A");
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  keys_->DropTypedAhead();
  Type("y");
  EXPECT_EQ(keys_->ReadKey(), 'y');
}

TEST_F(PlainTerminalKeys, LineReadShowsEachKeyAndIgnoresExtendedKeys) {
  Type("ab\x1b[Dx\x7f" "c\xc3\x89\r");
  EXPECT_EQ(keys_->ReadPlainLine(), "abc\x90");
  EXPECT_EQ(screen_.text, "abx\bc\x90\n");
}

}  // namespace
}  // namespace zelt
