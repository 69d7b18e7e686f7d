// The transcript printer: what counts as ready, and what a failed write does to the game.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "actions/simple.h"
#include "support/fixture.h"

namespace zelt::test {
namespace {

// Whether a printer on path is ready, asked in a child process so that a printer that blocks
// fails the test instead of hanging it. None when the question did not come back in time.
std::optional<bool> ReadyWithin(const std::string& path, std::chrono::seconds limit) {
  pid_t child = ::fork();
  if (child == 0) {
    Printer p(path);
    ::_exit(p.Ready() ? 1 : 0);
  }
  auto end = std::chrono::steady_clock::now() + limit;
  int status = 0;
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > end) {
      ::kill(child, SIGKILL);
      ::waitpid(child, nullptr, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

// A game on test doubles with a printer of its own.
struct PrinterGame {
  explicit PrinterGame(const std::string& path) : keys(screen), printer(path), game(screen, keys, printer) {}
  std::string Output() { return std::exchange(screen.text, {}); }
  RecordingScreen screen;
  ScriptedKeyboard keys;
  Printer printer;
  Game game;
};

TEST(Printer, IsReadyOnlyWhereItCanWriteAtOnce) {
  std::string dir = FreshDirectory();
  std::string lonelyFifo = dir + "/nobody-reads", readFifo = dir + "/someone-reads";
  ASSERT_EQ(::mkfifo(lonelyFifo.c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo(readFifo.c_str(), 0600), 0);
  int reader = ::open(readFifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);

  const std::vector<std::pair<std::string, bool>> cases = {
      {dir + "/new-transcript.txt", true}, {"/dev/null", true}, {readFifo, true},
      {lonelyFifo, false},                 {dir, false},         {dir + "/missing/transcript.txt", false},
  };
  for (const auto& [path, ready] : cases) {
    EXPECT_EQ(ReadyWithin(path, std::chrono::seconds(10)), std::optional<bool>(ready)) << path;
  }
  ::close(reader);
}

TEST(Printer, ScriptToAFifoThatNobodyReadsFindsThePrinterNotReady) {
  std::string fifo = FreshDirectory() + "/printer";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  PrinterGame pg(fifo);
  // Today's answer must come back at all: run the command where a hang can be cut short.
  pid_t child = ::fork();
  if (child == 0) {
    StartTranscript(pg.game);
    ::_exit(pg.screen.text == " *** Printer is not ready to Print ***\n" && !pg.game.out.PrinterEcho ? 0 : 1);
  }
  int status = 0;
  for (int i = 0; i < 1000 && ::waitpid(child, &status, WNOHANG) == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (::waitpid(child, &status, WNOHANG) == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    FAIL() << "SCRIPT waited for a reader of the FIFO";
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(Printer, AFailedWriteStopsTheEchoAndSaysSoAfterTheLine) {
  PrinterGame pg("/dev/full");  // opens, but every write fails
  const std::string notReady = " *** Printer is not ready to Print ***\n";
  // The reply itself cannot be printed: that is told after its line.
  StartTranscript(pg.game);
  EXPECT_EQ(pg.Output(), "OK.\n" + notReady);
  ASSERT_FALSE(pg.game.out.PrinterEcho);

  pg.game.out.PrinterEcho = true;
  pg.game.out.Write("What ");
  EXPECT_NE(pg.game.out.IoResult, 0);
  pg.game.out.WriteLine("Now?");
  pg.game.out.WriteLine("The game goes on.");
  EXPECT_EQ(pg.Output(), "What Now?\n" + notReady + "The game goes on.\n");
  EXPECT_FALSE(pg.game.out.PrinterEcho);
}

}  // namespace
}  // namespace zelt::test
