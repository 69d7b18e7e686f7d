// zelt: command line, choice of front end, and the exit code.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>
#include <string>
#include <vector>

#include "control/game_places.h"
#include "control/program.h"
#include "control/settings.h"
#include "control/startup.h"
#include "game/error.h"
#include "platform/plain.h"
#include "platform/speech_screen.h"
#include "platform/terminal.h"
#ifdef ZELT_SOURCE_PLAY  // the browser build has no packer
#include "source_game.h"
#include "watch.h"
#endif

namespace {

using namespace zelt;

// The exit code of a game that a signal stopped, as shell tools report it.
int StoppedOr(int code) { return StopSignal() != 0 ? 128 + StopSignal() : code; }

#ifdef ZELT_SOURCE_PLAY
constexpr bool kSourcePlay = true;
#else
constexpr bool kSourcePlay = false;
#endif

// A game played from its source: packed in memory, or watched and repacked on every save.
struct SourcePlay {
  std::string path;  // empty for compiled game files
  bool watch = false;
  std::shared_ptr<const std::map<std::string, std::string>> files;
};

int Play(Options options, const SourcePlay& source) {
  std::unique_ptr<Screen> screen;
  std::unique_ptr<Keyboard> keyboard;
  if (!options.plain && !options.showUsage) {
    auto terminalFrontEnd = MakeTerminalFrontEnd(options.mono);
    screen = std::move(terminalFrontEnd.screen);
    keyboard = std::move(terminalFrontEnd.keyboard);
    // A terminal that cannot be driven full screen gets the plain text.
    if (!screen) options.plain = true;
  }
  if (!screen) {
    // A person reads the screen only when both ends are a terminal; a pipe gets no hints or offers.
    screen = std::make_unique<PlainScreen>(stdout, isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0);
    if (options.screenReader) screen = std::make_unique<SpeechScreen>(std::move(screen));
    keyboard = std::make_unique<PlainKeyboard>(STDIN_FILENO, *screen);
  }
  Printer printer(options.printerPath);
  // Messages for standard error wait until the terminal is given back, or they would vanish with
  // the full screen.
  std::string note;
  int code;
  try {
#ifdef ZELT_SOURCE_PLAY
    if (source.watch) {
      code = play::PlayWatched(source.path, options, *screen, *keyboard, printer, &note);
    } else
#endif
    {
      Game game(*screen, *keyboard, printer, options);
      game.files.packed = source.files;
      code = RunProgram(game, &note);
    }
  } catch (const GameFileError& e) {
    note = std::string("broken game file ") + e.what();
    code = kExitBrokenGame;
  } catch (const ScreenLost& e) {
    // A reader that went away (zelt ... | head) needs no word; anything else is worth one.
    if (e.error != EPIPE) note = std::string("the game's output could not be written (") + e.what() + ")";
    code = kExitOutputLost;
  } catch (const std::exception& e) {
    note = std::string("the game stopped on an unexpected error: ") + e.what();
    code = kExitUnexpected;
  }
  screen->Close();
  keyboard.reset();  // gives a plain-mode terminal its echo back before anything more is said
  if (std::fflush(stdout) != 0 && code == kExitPlayed) code = kExitOutputLost;
  if (!note.empty()) std::fprintf(stderr, "zelt: %s\n", note.c_str());
  return StoppedOr(code);
}

}  // namespace

int main(int argc, char** argv) {
  // Write errors come back as errors to handle, rather than killing the game with the terminal
  // left raw or a save half written.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
  InstallStopSignals();
  try {
    std::vector<std::string> args;
    SourcePlay source;
    for (int i = 1; i < argc; ++i) {
#ifdef ZELT_SOURCE_PLAY
      if (std::string(argv[i]) == "--watch") {
        source.watch = true;
        continue;
      }
#endif
      args.emplace_back(argv[i]);
    }
    Options options = ParseCommandLine(args);
    if (!options.error.empty()) {
      std::fprintf(stderr, "zelt: %s\n%s", options.error.c_str(), HelpText(kSourcePlay).c_str());
      return kExitStartupFailed;
    }
    // The settings file fills in what the command line leaves open; its problems are never fatal.
    for (const std::string& problem : LoadSettings(args, options)) std::fprintf(stderr, "zelt: %s\n", problem.c_str());
    if (options.showHelp) {
      std::fputs(HelpText(kSourcePlay).c_str(), stdout);
      return std::fflush(stdout) == 0 ? kExitPlayed : kExitOutputLost;
    }
    if (options.showVersion) {
      std::printf("zelt %s\n", ZELT_VERSION);
      return std::fflush(stdout) == 0 ? kExitPlayed : kExitOutputLost;
    }
    if (options.listGames) {
      std::fputs(ListGames(GamePlaces()).c_str(), stdout);
      return std::fflush(stdout) == 0 ? kExitPlayed : kExitOutputLost;
    }
    if (!options.showUsage) {
      FoundGame found = FindGame(options.game, GamePlaces());
      if (!found.problem.empty()) {
        std::fprintf(stderr, "zelt: %s\n", found.problem.c_str());
        return kExitStartupFailed;
      }
      options.game = found.game;
    }
    // Checked on the game found: a directory's one game is named by its file on disk.
    if (std::string problem = GameNameProblem(options.game); !problem.empty()) {
      std::fprintf(stderr, "zelt: %s\n", problem.c_str());
      return kExitStartupFailed;
    }
#ifdef ZELT_SOURCE_PLAY
    if (play::IsSourcePath(options.game)) {
      source.path = options.game;
      options.game = play::GameArgumentOf(source.path);
      if (!source.watch) {
        play::PackedSource packed = play::PackSourceFile(source.path);
        for (const std::string& e : packed.errors) std::fprintf(stderr, "zelt: %s\n", e.c_str());
        if (!packed.Ok()) return kExitStartupFailed;
        source.files = packed.files;
      }
    } else if (source.watch && !options.showUsage) {
      std::fprintf(stderr, "zelt: --watch plays a game's source (GAME.json), not %s\n", options.game.c_str());
      return kExitStartupFailed;
    }
    if (source.path.empty()) source.watch = false;  // the usage is shown as it is without --watch
#endif
    bool terminal = isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
    if (!terminal) options.plain = true;
    return Play(std::move(options), source);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zelt: stopped on an unexpected error: %s\n", e.what());
    return kExitUnexpected;
  }
}
