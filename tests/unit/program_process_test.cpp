// The program as a process: stop signals, output that goes away, file-size limits, odd game names,
// saves of games in read-only directories, and what an install puts in place.
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "saves_world.h"

namespace zelt::test {
namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Launch {
  std::vector<std::string> args;
  std::string dir;
  std::string input;               // standard input (a file) unless terminalInput
  bool terminalInput = false;      // standard input is a pseudo-terminal; keys are typed with Type
  bool outputClosed = false;       // standard output is a pipe whose reader is already gone
  rlim_t fileSizeLimit = RLIM_INFINITY;
  bool unprivileged = false;       // run as "nobody" when the tests run as the superuser
  std::vector<std::pair<std::string, std::string>> env;
};

struct Ending {
  std::string output;
  std::string errors;
  int exit = -1;
  int signal = 0;
  bool timedOut = false;
};

// The program started in the background, with its output collected as it comes.
class Child {
 public:
  explicit Child(const Launch& l) {
    std::string io = FreshDirectory();
    errPath_ = io + "/stderr";
    int in = -1;
    if (l.terminalInput) {
      master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
      if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) throw std::runtime_error("no pty");
      slave_ = ::open(::ptsname(master_), O_RDWR | O_NOCTTY);
      in = slave_;
    } else {
      WriteText(io + "/stdin", l.input);
      in = ::open((io + "/stdin").c_str(), O_RDONLY);
    }
    int out[2];
    if (::pipe(out) != 0) throw std::runtime_error("no pipe");
    if (l.outputClosed) {
      ::close(out[0]);
      out[0] = -1;
    }
    int err = ::open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    const passwd* nobody = l.unprivileged && ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    if (l.unprivileged && ::geteuid() == 0 && nobody == nullptr) throw std::runtime_error("no user nobody");

    std::vector<std::string> all{ZELT_BINARY};
    all.insert(all.end(), l.args.begin(), l.args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("cannot fork");
    if (pid_ == 0) {
      ::setsid();
      if (master_ >= 0) ::close(master_);  // only the test types, and only its closing hangs up
      ::dup2(in, 0);
      ::dup2(out[1], 1);
      ::dup2(err, 2);
      for (const auto& [name, value] : l.env) ::setenv(name.c_str(), value.c_str(), 1);
      struct rlimit limit {l.fileSizeLimit, l.fileSizeLimit};
      if (l.fileSizeLimit != RLIM_INFINITY && ::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(125);
      if (nobody != nullptr &&
          (::setgroups(0, nullptr) != 0 || ::setgid(nobody->pw_gid) != 0 || ::setuid(nobody->pw_uid) != 0)) {
        ::_exit(124);
      }
      if (::chdir(l.dir.c_str()) != 0) ::_exit(126);
      ::alarm(120);  // a program that hangs must not hold up the tests
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    if (!l.terminalInput) ::close(in);
    ::close(out[1]);
    ::close(err);
    out_ = out[0];
    if (out_ >= 0) ::fcntl(out_, F_SETFL, O_NONBLOCK);
  }

  ~Child() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    for (int fd : {master_, slave_, out_}) {
      if (fd >= 0) ::close(fd);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  void Type(std::string_view keys) { ASSERT_EQ(::write(master_, keys.data(), keys.size()), ssize_t(keys.size())); }
  void Signal(int sig) { ::kill(pid_, sig); }
  // Waits (a few seconds at most) until no signal sent is still pending: on a busy machine the
  // child may not run for a while, and signals pending together arrive lowest number first.
  void WaitTillSignalsDelivered() {
    const auto end = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < end) {
      std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
      bool pending = false;
      for (std::string line; std::getline(status, line);) {
        if (line.rfind("SigPnd:", 0) == 0 || line.rfind("ShdPnd:", 0) == 0) {
          pending = pending || line.find_first_not_of("0 \t", 7) != std::string::npos;
        }
      }
      if (!pending) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // The terminal goes away, as when its window is closed: only the program still holds it.
  void HangUp() {
    ::close(master_);
    master_ = -1;
  }

  // Collects output until it holds text; false when it does not within the time.
  bool WaitForOutput(std::string_view text, std::chrono::seconds within) {
    auto end = Clock::now() + within;
    while (output_.find(text) == std::string::npos) {
      if (Clock::now() > end) return false;
      Drain(50);
    }
    return true;
  }

  // Waits for the program to end, killing it when it takes longer than within.
  Ending Finish(std::chrono::seconds within) {
    Ending e;
    auto end = Clock::now() + within;
    int status = 0;
    while (::waitpid(pid_, &status, WNOHANG) == 0) {
      if (Clock::now() > end) {
        e.timedOut = true;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, &status, 0);
        break;
      }
      Drain(20);
    }
    ended_ = true;
    Drain(0);
    e.output = output_;
    e.errors = ReadText(errPath_);
    if (WIFEXITED(status)) e.exit = WEXITSTATUS(status);
    if (WIFSIGNALED(status) && !e.timedOut) e.signal = WTERMSIG(status);
    return e;
  }

  // The modes of the terminal the program read from, as it left them.
  termios TerminalModes() const {
    termios t {};
    ::tcgetattr(slave_, &t);
    return t;
  }

 private:
  void Drain(int waitMs) {
    if (out_ < 0) {
      if (waitMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
      return;
    }
    pollfd p{out_, POLLIN, 0};
    ::poll(&p, 1, waitMs);
    char buf[4096];
    for (ssize_t n; (n = ::read(out_, buf, sizeof buf)) > 0;) output_.append(buf, static_cast<std::size_t>(n));
  }

  pid_t pid_ = -1;
  int master_ = -1, slave_ = -1, out_ = -1;
  bool ended_ = false;
  std::string output_;
  std::string errPath_;
};

std::string BaseName(const std::string& path) { return fs::path(path).filename().string(); }

// The small fixture with XYZZY printing "Nothing happens." and then pausing for 65 seconds.
std::string PackPausingGame() {
  nlohmann::json source = ReadFixtureSource("tests/fixtures/small.json");
  source["commands"][0]["tokens"] = {"ShowMessage", 2, "PauseSeconds", 65, "EndSentence"};
  return PackFixture(source, "PAUSE");
}

bool HasTerminalModes(const termios& t) {
  return (t.c_lflag & ECHO) != 0 && (t.c_lflag & ICANON) != 0 && (t.c_lflag & ISIG) != 0;
}

TEST(ProgramOutput, AReaderThatGoesAwayEndsTheGameWithTheTerminalGivenBack) {
  std::string game = PackSmall();
  Launch l;
  l.args = {"--plain", BaseName(game)};
  l.dir = DirectoryOf(game);
  l.terminalInput = true;
  l.outputClosed = true;
  Child child(l);
  ASSERT_TRUE(HasTerminalModes(child.TerminalModes()));
  Ending e = child.Finish(std::chrono::seconds(60));
  EXPECT_FALSE(e.timedOut);
  EXPECT_EQ(e.signal, 0) << "killed by a signal";
  EXPECT_EQ(e.exit, 3);
  EXPECT_EQ(e.errors, "");  // a reader that left needs no word
  EXPECT_TRUE(HasTerminalModes(child.TerminalModes())) << "echo, line input or signal keys left off";
}

// Plays a game on the terminal past its title and introduction: a key typed during the title only
// ends its wait, and the introduction waits for a key of its own.
void PlayPastTheStart(Child& child) {
  child.Type("x");
  ASSERT_TRUE(child.WaitForOutput("-- Hit <RETURN> to continue --", std::chrono::seconds(30)));
  child.Type("\r");
  ASSERT_TRUE(child.WaitForOutput("What Now?", std::chrono::seconds(30)));
}

// The autosave files of a game in the per-user place of data.
std::vector<std::string> AutosavesIn(const std::string& data, const std::string& game) {
  std::vector<std::string> found;
  const std::string dir = data + "/zelt/saves/" + game;
  if (!fs::is_directory(dir)) return found;
  for (const auto& entry : fs::directory_iterator(dir)) found.push_back(entry.path().filename().string());
  std::sort(found.begin(), found.end());
  return found;
}

const std::string kKept = "The game was kept as an autosave: RESTORE with the name AUTOSAVE continues it.\n";
const std::string kOffer = "A stopped game was saved: RESTORE with the name AUTOSAVE continues it.";

TEST(ProgramSignals, EveryStopEndsALongPauseAtOnceAndKeepsTheGame) {
  std::string game = PackPausingGame();
  // One game per case, all at once: each sits in its pause when the signals come. A second signal
  // changes neither the exit code nor the autosave.
  const std::vector<std::vector<int>> cases = {{SIGTERM}, {SIGHUP}, {SIGINT}, {SIGTERM, SIGINT}, {SIGINT, SIGHUP}};
  std::vector<std::unique_ptr<Child>> children;
  std::vector<std::string> data;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    std::string dir = FreshDirectory();
    for (const auto& file : fs::directory_iterator(DirectoryOf(game))) fs::copy(file.path(), dir);
    data.push_back(FreshDirectory());
    Launch l;
    l.args = {"--plain", "PAUSE"};
    l.dir = dir;
    l.terminalInput = true;
    l.env = {{"XDG_DATA_HOME", data.back()}};
    auto child = std::make_unique<Child>(l);
    PlayPastTheStart(*child);
    child->Type("NORTH\rXYZZY\r");  // one move, then the pause
    children.push_back(std::move(child));
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    ASSERT_TRUE(children[i]->WaitForOutput("Nothing happens.", std::chrono::seconds(30))) << strsignal(cases[i][0]);
    for (int sig : cases[i]) {
      // Apart, as two signals pending at once are delivered lowest number first.
      children[i]->Signal(sig);
      children[i]->WaitTillSignalsDelivered();
    }
  }
  for (std::size_t i = 0; i < children.size(); ++i) {
    auto start = Clock::now();
    Ending e = children[i]->Finish(std::chrono::seconds(50));
    std::string signals;
    for (int sig : cases[i]) signals += std::string(strsignal(sig)) + " ";
    SCOPED_TRACE(signals);
    EXPECT_FALSE(e.timedOut) << "the pause went on after the signal";
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(e.signal, 0);
    EXPECT_EQ(e.exit, 128 + cases[i][0]) << "the first stop is the one reported";
    EXPECT_TRUE(HasTerminalModes(children[i]->TerminalModes()));
    std::vector<std::string> kept = AutosavesIn(data[i], "PAUSE");
    ASSERT_EQ(kept.size(), 1u) << e.output;
    EXPECT_EQ(kept[0].rfind(".PAUSE-autosave-", 0), 0u) << kept[0];
    EXPECT_NE(e.output.find(kKept), std::string::npos) << e.output;
  }
}

// Two games hung up in one directory keep two autosaves, neither replaces the player's own save
// named AUTOSAVE, each restores its own game, and a restored autosave is no longer offered.
TEST(ProgramSaves, TwoGamesHungUpInOneDirectoryEachRestoreTheirOwnAutosave) {
  const std::string dir = FreshDirectory();
  const std::string data = FreshDirectory();
  const nlohmann::json source = ReadFixtureSource("tests/fixtures/small.json");
  for (const std::string name : {"ALPHA", "BETA"})
    for (const auto& file : fs::directory_iterator(DirectoryOf(PackFixture(source, name)))) fs::copy(file.path(), dir);
  WriteText(dir + "/AUTOSAVE.$AV", "the player's own\r\n");

  struct Play {
    std::string game, move, room;
  };
  const Play plays[] = {{"ALPHA", "NORTH", "A cold kitchen"}, {"BETA", "EAST", "A narrow stone bridge"}};
  auto launch = [&](const std::string& game) {
    Launch l;
    l.args = {"--plain", game};
    l.dir = dir;
    l.terminalInput = true;
    l.env = {{"XDG_DATA_HOME", data}};
    return std::make_unique<Child>(l);
  };
  for (const Play& p : plays) {
    auto child = launch(p.game);
    PlayPastTheStart(*child);
    child->Type(p.move + "\r");
    ASSERT_TRUE(child->WaitForOutput(p.room, std::chrono::seconds(30)));
    child->Signal(SIGHUP);
    Ending e = child->Finish(std::chrono::seconds(30));
    EXPECT_EQ(e.exit, 128 + SIGHUP) << p.game;
    EXPECT_EQ(AutosavesIn(data, p.game).size(), 1u) << p.game;
  }
  for (const Play& p : plays) {
    SCOPED_TRACE(p.game);
    auto child = launch(p.game);
    PlayPastTheStart(*child);
    ASSERT_TRUE(child->WaitForOutput(kOffer, std::chrono::seconds(10)));
    child->Type("RESTORE\rN\r");
    ASSERT_TRUE(child->WaitForOutput("Name saved under", std::chrono::seconds(30)));
    child->Type("AUTOSAVE\r");
    ASSERT_TRUE(child->WaitForOutput(p.room, std::chrono::seconds(30)));
    child->Type("QUIT\rY\r");
    Ending e = child->Finish(std::chrono::seconds(30));
    EXPECT_EQ(e.exit, 0);
    EXPECT_NE(e.output.find("Saved files on this disk: AUTOSAVE \n"), std::string::npos) << e.output;
    EXPECT_NE(e.output.find("restored 1 times"), std::string::npos) << e.output;
  }
  EXPECT_EQ(ReadText(dir + "/AUTOSAVE.$AV"), "the player's own\r\n");

  // Restored once, the autosave is still there for RESTORE but start-up no longer offers it.
  auto child = launch("ALPHA");
  PlayPastTheStart(*child);
  child->Type("QUIT\rY\r");
  Ending e = child->Finish(std::chrono::seconds(30));
  EXPECT_EQ(e.output.find(kOffer), std::string::npos) << e.output;
  EXPECT_EQ(AutosavesIn(data, "ALPHA").size(), 1u);
}

// The small game typed at a terminal, its autosaves kept in data.
Launch SmallOnATerminal(const std::string& data) {
  Launch l;
  l.args = {"--plain", "SMALL"};
  l.dir = DirectoryOf(PackSmall());
  l.terminalInput = true;
  l.env = {{"XDG_DATA_HOME", data}};
  return l;
}

// One move played: the kitchen.
void PlayIntoTheKitchen(Child& child) {
  PlayPastTheStart(child);
  child.Type("NORTH\r");
  ASSERT_TRUE(child.WaitForOutput("A cold kitchen", std::chrono::seconds(30)));
}

TEST(ProgramSignals, AClosedTerminalIsAHangUpEvenBeforeItsSignal) {
  const std::string data = FreshDirectory();
  Child child(SmallOnATerminal(data));
  PlayIntoTheKitchen(child);
  child.HangUp();
  Ending e = child.Finish(std::chrono::seconds(30));
  EXPECT_EQ(e.exit, 128 + SIGHUP) << "signal " << e.signal << (e.timedOut ? ", timed out" : "") << "\n" << e.errors;
  EXPECT_NE(e.output.find(kKept), std::string::npos) << e.output;
  EXPECT_EQ(AutosavesIn(data, "SMALL").size(), 1u);
}

TEST(ProgramSaves, AStopBeforeTheFirstMoveLeavesTheWaitingAutosaveAlone) {
  const std::string data = FreshDirectory();
  const Launch l = SmallOnATerminal(data);
  {
    Child child(l);
    PlayIntoTheKitchen(child);
    child.Signal(SIGHUP);
    child.Finish(std::chrono::seconds(30));
  }
  std::vector<std::string> kept = AutosavesIn(data, "SMALL");
  ASSERT_EQ(kept.size(), 1u);
  const std::string path = data + "/zelt/saves/SMALL/" + kept[0];
  const std::string saved = ReadText(path);

  Child child(l);
  child.Type("x");
  ASSERT_TRUE(child.WaitForOutput("-- Hit <RETURN> to continue --", std::chrono::seconds(30)));
  child.Signal(SIGHUP);
  Ending e = child.Finish(std::chrono::seconds(30));
  EXPECT_EQ(e.exit, 128 + SIGHUP);
  EXPECT_EQ(e.output.find(kKept), std::string::npos) << e.output;
  EXPECT_EQ(AutosavesIn(data, "SMALL"), kept);
  EXPECT_EQ(ReadText(path), saved);
}

TEST(ProgramSaves, AGameInADirectoryThePlayerCannotWriteSavesInTheirDataDirectory) {
  std::string game = PackSmall();
  std::string dir = DirectoryOf(game);
  {
    auto tg = LoadGame(game);
    SaveAs(*tg, "OLD");  // a save that came with the game
  }
  std::string data = FreshDirectory();
  ASSERT_EQ(::chmod(data.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
  Launch l;
  l.args = {"--plain", "SMALL"};
  l.dir = dir;
  // As root a read-only directory is still writable: the game is played as "nobody" then.
  l.unprivileged = true;
  l.env = {{"XDG_DATA_HOME", data}};
  l.input = "\nNORTH\nSAVE\nN\nMINE\nSOUTH\nRESTORE\nN\nMINE\nQUIT\nY\n";
  Ending e = Child(l).Finish(std::chrono::seconds(60));
  ::chmod(dir.c_str(), 0755);
  EXPECT_EQ(e.exit, 0) << e.errors;
  const std::string saved = data + "/zelt/saves/SMALL/MINE.$AV";
  EXPECT_NE(e.output.find("MINE\nSaved in " + saved + "\n"), std::string::npos) << e.output;
  EXPECT_TRUE(fs::is_regular_file(saved));
  EXPECT_FALSE(fs::exists(dir + "/MINE.$AV"));
  std::size_t listed = e.output.find("Saved files on this disk: MINE OLD \n");
  EXPECT_NE(listed, std::string::npos) << e.output;
  EXPECT_NE(e.output.find("A cold kitchen", listed), std::string::npos) << "not restored: " << e.output;
}

TEST(ProgramSaves, AFileSizeLimitFailsTheSaveAndTheTranscriptButPlayGoesOn) {
  std::string game = PackSmall();
  std::string dir = DirectoryOf(game);
  WriteText(dir + "/OLD.$AV", "old save\r\n");
  Launch l;
  l.args = {"--plain", "--printer", "printed.txt", "SMALL"};
  l.dir = dir;
  std::string looks;
  for (int i = 0; i < 12; ++i) looks += "LOOK\n";
  l.input = "\nSAVE\nN\nOLD\nY\nSCRIPT\n" + looks + "INVENTORY\nQUIT\nY\n";
  l.fileSizeLimit = 1000;  // below a save file and below the transcript of twelve looks
  Ending e = Child(l).Finish(std::chrono::seconds(60));
  EXPECT_EQ(e.signal, 0) << "killed by a signal";
  EXPECT_EQ(e.exit, 0);
  EXPECT_NE(e.output.find("The game was not saved: OLD.$AV could not be written (File too large).\n"),
            std::string::npos)
      << e.output;
  EXPECT_NE(e.output.find(" *** Printer is not ready to Print ***"), std::string::npos) << e.output;
  // Play went on to the end, and everything played reached the output.
  EXPECT_NE(e.output.find("You aren't carrying anything."), std::string::npos) << e.output;
  EXPECT_NE(e.output.find("OK - quitting game."), std::string::npos) << e.output;
  EXPECT_EQ(ReadText(dir + "/OLD.$AV"), "old save\r\n");
  for (const auto& entry : fs::directory_iterator(dir)) {
    EXPECT_NE(entry.path().filename().string().front(), '.') << "left behind: " << entry.path();
  }
}

TEST(ProgramStartup, AGameNameWithAControlCharacterIsRefused) {
  std::string game = PackFixtureFile("tests/fixtures/small.json", "SM\nALL");
  Launch l;
  l.args = {"--plain", BaseName(game)};
  l.dir = DirectoryOf(game);
  l.input = "SAVE\nN\nLINE\nQUIT\nY\n";
  Ending e = Child(l).Finish(std::chrono::seconds(60));
  EXPECT_EQ(e.exit, 1);
  EXPECT_EQ(e.output, "");
  EXPECT_EQ(e.errors, "zelt: the game name \"SM\\x0aALL\" holds a control character; rename the game's files without it\n");
  EXPECT_FALSE(fs::exists(l.dir + "/LINE.$AV"));

  // Named by its directory, the same game is refused the same way.
  l.args = {"--plain", l.dir};
  Ending byDirectory = Child(l).Finish(std::chrono::seconds(60));
  EXPECT_EQ(byDirectory.exit, 1);
  EXPECT_EQ(byDirectory.errors, "zelt: the game name \"" + l.dir +
                                    "/SM\\x0aALL\" holds a control character; rename the game's files without it\n");
  EXPECT_FALSE(fs::exists(l.dir + "/LINE.$AV"));
}

TEST(ProgramStartup, AGameIsNamedByItsFileItsDirectoryOrItsNameInThePlayersGames) {
  std::string dir = DirectoryOf(PackSmall());
  std::string data = FreshDirectory();
  fs::create_directories(data + "/zelt/games");
  fs::copy(dir, data + "/zelt/games");
  const std::vector<std::string> named[] = {{dir + "/SMALL.DA1"}, {dir + "/small.da1"}, {dir}, {"small"}, {"SMALL.DA1"}};
  for (const auto& args : named) {
    Launch l;
    l.args = {"--plain"};
    l.args.insert(l.args.end(), args.begin(), args.end());
    l.dir = FreshDirectory();
    l.env = {{"XDG_DATA_HOME", data}};
    l.input = "\nQUIT\nY\n";
    Ending e = Child(l).Finish(std::chrono::seconds(60));
    EXPECT_EQ(e.exit, 0) << args[0] << ": " << e.errors;
    EXPECT_NE(e.output.find("You are in a draughty entrance hall."), std::string::npos) << args[0] << ": " << e.output;
  }

  Launch list;
  list.args = {"--list"};
  list.dir = dir;
  list.env = {{"XDG_DATA_HOME", data}};
  Ending listed = Child(list).Finish(std::chrono::seconds(60));
  EXPECT_EQ(listed.exit, 0);
  EXPECT_EQ(listed.output.find("Games in the current directory (" + fs::canonical(dir).string() + "):\n  SMALL\nGames in " +
                               data + "/zelt/games:\n  SMALL\nGames in "),
            0u)
      << listed.output;

  // Two games in one directory: which one is not guessed.
  fs::copy(DirectoryOf(PackFixtureFile("tests/fixtures/small.json", "OTHER")), dir);
  Launch two;
  two.args = {"--plain", dir};
  two.dir = dir;
  Ending refused = Child(two).Finish(std::chrono::seconds(60));
  EXPECT_EQ(refused.exit, 1);
  EXPECT_EQ(refused.output, "");
  EXPECT_EQ(refused.errors, "zelt: the directory " + dir + " holds several games (OTHER, SMALL); name one: zelt " + dir + "/OTHER\n");
}

// After a build of the default target, an install holds every program, every manual page and the
// packed games, and nothing that playing in the build tree left beside them.
TEST(ProgramInstall, InstallsEveryProgramPageAndOnlyThePackedGames) {
  const std::string games = std::string(ZELT_BUILD_DIR) + "/games";
  ASSERT_TRUE(fs::is_regular_file(games + "/DEMO.DA1")) << "the demo game is not built";
  // What playing in the build tree leaves beside the games.
  const std::string stray = "STRAY" + std::to_string(::getpid());
  WriteText(games + "/" + stray + ".$AV", "save");
  WriteText(games + "/" + stray + ".txt", "transcript");
  std::string prefix = FreshDirectory();
  std::string command = std::string(ZELT_CMAKE) + " --install " + ZELT_BUILD_DIR + " --prefix " + prefix + " >" +
                        prefix + "/log 2>&1";
  int rc = std::system(command.c_str());
  fs::remove(games + "/" + stray + ".$AV");
  fs::remove(games + "/" + stray + ".txt");
  ASSERT_EQ(rc, 0) << ReadText(prefix + "/log");

  const fs::path root(prefix);
  for (const char* program : {"zelt", "zelt-pack", "zelt-unpack", "zelt-check"}) {
    const fs::path file = root / ZELT_INSTALL_BINDIR / program;
    EXPECT_EQ(::access(file.c_str(), X_OK), 0) << file << " is not installed as a program";
  }
  for (const auto& entry : fs::directory_iterator(std::string(ZELT_SOURCE_DIR) + "/docs")) {
    const std::string name = entry.path().filename().string(), extension = entry.path().extension().string();
    if (extension.size() != 2 || extension[1] < '1' || extension[1] > '9') continue;
    const fs::path dir = root / ZELT_INSTALL_MANDIR / ("man" + extension.substr(1));
    EXPECT_TRUE(fs::is_regular_file(dir / (name + ".gz")) || fs::is_regular_file(dir / name))
        << "the manual page " << name << " is not installed in " << dir;
  }
  std::vector<std::string> installed;
  for (const auto& entry : fs::directory_iterator(root / ZELT_INSTALL_GAMEDATADIR)) {
    installed.push_back(entry.path().filename().string());
  }
  std::sort(installed.begin(), installed.end());
  EXPECT_EQ(installed, (std::vector<std::string>{"DEMO.D$$", "DEMO.DA1", "DEMO.DA2", "DEMO.DA3", "DEMO.DA4",
                                                 "DEMO.DA5", "DEMO.INS", "DEMO.TTL"}));
}

}  // namespace
}  // namespace zelt::test
