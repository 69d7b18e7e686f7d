// Plain-mode screen and keyboard.
#include "platform/plain.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <ctime>
#include <csignal>

#include "platform/cp437.h"

namespace zelt {
namespace {

// The one flag a signal handler may set; everything else happens on the ordinary path.
volatile std::sig_atomic_t stopSignalled = 0;

// The first stop is the one that counts: a later one must not change how the game ends.
extern "C" void OnStopSignal(int sig) {
  if (stopSignalled == 0) stopSignalled = sig;
}

}  // namespace

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // One at a time, so a second stop cannot slip in between the test and the setting of the flag.
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&action.sa_mask, sig);
  // No SA_RESTART: a read waiting for a key must come back and see the flag.
  action.sa_flags = 0;
  for (int sig : {SIGTERM, SIGHUP, SIGINT}) sigaction(sig, &action, nullptr);
}

bool StopRequested() { return stopSignalled != 0; }

int StopSignal() { return stopSignalled; }

void RequestStop(int sig) {
  // Blocked meanwhile, so that a stop signal arriving now is not overwritten.
  sigset_t stops, previous;
  sigemptyset(&stops);
  for (int s : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&stops, s);
  sigprocmask(SIG_BLOCK, &stops, &previous);
  if (stopSignalled == 0) stopSignalled = sig;
  sigprocmask(SIG_SETMASK, &previous, nullptr);
}

void WaitUnlessStopped(int milliseconds) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
  while (!StopRequested()) {
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    // A signal cuts the sleep short (EINTR), so the flag is seen at once.
    const long long step = std::min<long long>(left, 100'000'000);
    timespec ts{static_cast<time_t>(step / 1'000'000'000), static_cast<long>(step % 1'000'000'000)};
    nanosleep(&ts, nullptr);
  }
}

PlainScreen::PlainScreen(std::FILE* out, bool interactive)
    : out_(out), interactive_(interactive), terminalOut_(isatty(fileno(out)) != 0) {}

void PlainScreen::Check(bool ok) {
  // A closed pipe or a lost terminal: there is no one left to play for.
  if (!ok) throw ScreenLost(errno);
}

void PlainScreen::EraseLastChar() {
  if (terminalOut_) Check(std::fputs("\b \b", out_) != EOF);
}

void PlainScreen::Write(std::string_view cp437) {
  ForEachUtf8Piece(cp437, [&](std::string_view piece) {
    Check(std::fwrite(piece.data(), 1, piece.size(), out_) == piece.size());
  });
}

void PlainScreen::NewLine() { Check(std::fputc('\n', out_) != EOF); }

void PlainScreen::Beep() {
  if (interactive_) Check(std::fputc('\a', out_) != EOF);
}

void PlainScreen::Flush() { Check(std::fflush(out_) == 0); }

struct PlainKeyboard::SavedTerminal {
  termios attrs;
};

PlainKeyboard::PlainKeyboard(int fd, Screen& echo)
    : fd_(fd), echo_(echo), interactive_(isatty(fd) != 0), decoder_(interactive_) {
  if (!interactive_) return;
  saved_ = new SavedTerminal{};
  if (tcgetattr(fd_, &saved_->attrs) != 0) return;
  termios raw = saved_->attrs;
  // Without ISIG, Ctrl-C is a key as it was on the original machine, not the end of the game.
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  rawMode_ = tcsetattr(fd_, TCSANOW, &raw) == 0;
  InstallStopSignals();
}

PlainKeyboard::~PlainKeyboard() {
  RestoreTerminal();
  delete saved_;
}

void PlainKeyboard::RestoreTerminal() {
  if (rawMode_) tcsetattr(fd_, TCSANOW, &saved_->attrs);
  rawMode_ = false;
}

int PlainKeyboard::ReadByte() {
  // Checked before every byte: input from a file would otherwise play on to the end of its buffer.
  if (StopRequested()) return -1;
  if (pos_ >= len_) {
    echo_.Flush();
    ssize_t n;
    do {
      if (StopRequested()) return -1;
      n = read(fd_, buf_, sizeof buf_);
    } while (n < 0 && errno == EINTR);
    if (n <= 0) {
      // A terminal in raw mode ends only when it hangs up, whether or not its signal has come yet.
      if (interactive_) RequestStop(SIGHUP);
      return -1;
    }
    len_ = static_cast<int>(n);
    pos_ = 0;
  }
  return buf_[pos_++];
}

bool PlainKeyboard::ByteWithin(int milliseconds) {
  if (pos_ < len_) return true;
  pollfd p{fd_, POLLIN, 0};
  return poll(&p, 1, milliseconds) > 0;
}

bool PlainKeyboard::NextKey(DecodedKey& key) {
  for (;;) {
    if (nextDecoded_ < decoded_.size()) {
      key = decoded_[nextDecoded_++];
      if (key.extended) {
        afterCr_ = false;
        return true;
      }
      if (key.code == '\n' && afterCr_) {
        afterCr_ = false;
        continue;
      }
      afterCr_ = key.code == '\r';
      if (key.code == '\r' || key.code == '\n') key.code = kKeyEnter;
      if (key.code == 127) key.code = kKeyBackspace;
      return true;
    }
    decoded_.clear();
    nextDecoded_ = 0;
    // From a terminal, the rest of a key comes at once or not at all; a pipe is waited for.
    if (decoder_.Pending() && interactive_ && !ByteWithin(kSequenceGapMs)) {
      decoder_.Settle(decoded_);
      continue;
    }
    int b = ReadByte();
    if (b < 0) {
      decoder_.Settle(decoded_);
      if (decoded_.empty()) return false;
      continue;
    }
    decoder_.Push(static_cast<unsigned char>(b), decoded_);
  }
}

void PlainKeyboard::WaitUntilKey(int milliseconds) {
  if (!interactive_) return;
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(std::max(milliseconds, 0));
  while (!StopRequested()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    if (left <= 0) return;
    // Short steps, so that a stop is seen soon; a signal cuts the step short anyway.
    if (ByteWithin(static_cast<int>(std::min<long long>(left, 100)))) {
      DropTypedAhead();
      return;
    }
  }
}

void PlainKeyboard::DropTypedAhead() {
  if (!interactive_) return;
  decoded_.clear();
  nextDecoded_ = 0;
  decoder_ = KeyDecoder(true);
  pendingScanCode_ = -1;
  afterCr_ = false;
  pos_ = len_ = 0;
  while (ByteWithin(0) && read(fd_, buf_, sizeof buf_) > 0) {
  }
  pos_ = len_ = 0;
}

int PlainKeyboard::ReadKey() {
  if (pendingScanCode_ >= 0) {
    int scan = pendingScanCode_;
    pendingScanCode_ = -1;
    return scan;
  }
  DecodedKey key;
  if (!NextKey(key)) throw EndOfInput();
  if (key.extended) {
    pendingScanCode_ = key.code;
    return kKeyEsc;
  }
  return key.code;
}

std::string PlainKeyboard::ReadPlainLine() {
  // The machine's line input held a short line and ignored the extended keys; whatever is typed
  // past the end is read and dropped as it arrives, so an endless line costs no memory. A person
  // at a terminal sees each key as it is typed; a stream gets the line once it is complete.
  std::string line;
  for (;;) {
    DecodedKey key;
    if (!NextKey(key)) throw EndOfInput();
    if (key.extended || key.code == kKeyEsc) continue;
    if (key.code == kKeyEnter) break;
    if (key.code == kKeyBackspace) {
      if (!line.empty()) {
        line.pop_back();
        if (interactive_) echo_.EraseLastChar();
      }
      continue;
    }
    if (line.size() >= kPlainLineLongest) continue;
    line += static_cast<char>(key.code);
    if (interactive_) echo_.Write(line.substr(line.size() - 1));
  }
  if (!interactive_) echo_.Write(line);
  echo_.NewLine();
  return line;
}

}  // namespace zelt
