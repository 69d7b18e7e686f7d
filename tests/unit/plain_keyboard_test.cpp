// Plain-mode keys from a real file descriptor: line reads, Enter and backspace forms.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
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

}  // namespace
}  // namespace zelt
