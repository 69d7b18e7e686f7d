// zelt: command line, choice of front end, and the exit code.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "control/program.h"
#include "control/startup.h"
#include "game/error.h"
#include "platform/plain.h"
#include "platform/terminal.h"

int main(int argc, char** argv) {
  using namespace zelt;
  std::vector<std::string> args(argv + 1, argv + argc);
  Options options = ParseCommandLine(args);
  if (!options.error.empty()) {
    std::fprintf(stderr, "zelt: %s\n%s", options.error.c_str(), HelpText().c_str());
    return kExitStartupFailed;
  }
  if (options.showHelp) {
    std::fputs(HelpText().c_str(), stdout);
    return kExitPlayed;
  }
  if (options.showVersion) {
    std::printf("zelt %s\n", ZELT_VERSION);
    return kExitPlayed;
  }

  bool terminal = isatty(STDIN_FILENO) != 0 && isatty(STDOUT_FILENO) != 0;
  if (!terminal) options.plain = true;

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
    auto plainScreen = std::make_unique<PlainScreen>(stdout, isatty(STDIN_FILENO) != 0);
    keyboard = std::make_unique<PlainKeyboard>(STDIN_FILENO, *plainScreen);
    screen = std::move(plainScreen);
  }
  Printer printer(options.printerPath);
  Game game(*screen, *keyboard, printer, options);
  int code;
  try {
    code = RunProgram(game);
  } catch (const GameFileError& e) {
    screen->Close();
    std::fflush(stdout);
    std::fprintf(stderr, "zelt: broken game file %s\n", e.what());
    return kExitBrokenGame;
  }
  screen->Close();
  std::fflush(stdout);
  return code;
}
