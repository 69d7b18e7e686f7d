// Reading the command line and checking that the game's files are there.
#include "control/startup.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "console/strings.h"
#include "platform/files.h"

namespace zelt {
namespace {

std::string Prepared(const std::string& arg) {
  // At most 22 characters are kept, trimmed and upper-cased, only for comparing with the switches
  // and HELP.
  Word w(std::string_view(arg).substr(0, 22));
  TrimUpper(w);
  return w.str();
}

bool IsSwitch(const std::string& p, char letter) {
  // "L" or "/L" after upper-casing, so "l" and "/l" too; anything longer is no switch.
  return p.size() == 1 ? p[0] == letter : (p.size() == 2 && p[0] == '/' && p[1] == letter);
}

}  // namespace

Options ParseCommandLine(const std::vector<std::string>& args) {
  Options o;
  std::vector<std::string> params;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as this option's value and steps past it, so the value never becomes
    // a parameter; at the end of the list it sets an error and returns null.
    auto needValue = [&](const char* name) -> const std::string* {
      if (i + 1 >= args.size()) {
        o.error = std::string(name) + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--plain") {
      o.plain = true;
    } else if (a == "--no-more") {
      o.noMore = true;
    } else if (a == "--status") {
      o.showStatus = true;
    } else if (a == "--screen-reader") {
      // A screen reader turns on plain text, no pauses and the status line as well.
      o.screenReader = o.plain = o.noMore = o.showStatus = true;
    } else if (a == "--list") {
      o.listGames = true;
    } else if (a == "--mono") {
      o.mono = true;
    } else if (a == "--help") {
      o.showHelp = true;
    } else if (a == "--version") {
      o.showVersion = true;
    } else if (a == "--seed") {
      if (const std::string* v = needValue("--seed")) {
        std::uint32_t seed = 0;
        // Parsed as an unsigned 32-bit number: a sign, blanks, trailing text or a value above
        // 4294967295 is refused.
        auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
        if (ec != std::errc() || end != v->data() + v->size()) o.error = "--seed needs a whole number, not " + EscapedForTerminal(*v);
        else o.seed = seed;
      }
    } else if (a == "--keys") {
      if (const std::string* v = needValue("--keys")) {
        // Only these exact lower-case words are taken here.
        if (*v == "modern" || *v == "original") o.modernKeys = *v == "modern";
        else o.error = "--keys takes original or modern, not " + EscapedForTerminal(*v);
      }
    } else if (a == "--printer") {
      if (const std::string* v = needValue("--printer")) o.printerPath = *v;
    } else if (a == "--save-dir") {
      if (const std::string* v = needValue("--save-dir")) {
        // As the save dialogue: the system would see another name than the one checked.
        if (std::any_of(v->begin(), v->end(), [](char c) { return static_cast<unsigned char>(c) < 32; })) {
          o.error = "--save-dir takes a directory without control characters, not \"" + EscapedForTerminal(*v) + "\"";
        } else {
          o.saveDir = *v;
        }
      }
    } else if (a.size() > 2 && a.compare(0, 2, "--") == 0) {
      // Parsing goes on after an error, and a later error replaces an earlier one.
      o.error = "unknown option " + EscapedForTerminal(a);
    } else {
      params.push_back(a);
    }
  }

  // The game keeps its path whole; only its upper-cased form is compared with the fixed words.
  std::size_t n = params.size();
  std::string p1 = n >= 1 ? Prepared(params[0]) : "";
  std::string p2 = n >= 2 ? Prepared(params[1]) : "";
  std::string p3 = n >= 3 ? Prepared(params[2]) : "";
  // A switch second moves the third word up and shortens the count. Example: "castle L B" sets
  // echo off, p2 becomes "B", n is 2; p3 is still "B", so directVideo goes off and n is 1.
  if (IsSwitch(p2, 'L')) {
    o.echoUpperCase = false;
    p2 = p3;
    --n;
  } else if (IsSwitch(p2, 'B')) {
    o.directVideo = false;
    p2 = p3;
    --n;
  }
  if (IsSwitch(p3, 'L')) {
    o.echoUpperCase = false;
    --n;
  } else if (IsSwitch(p3, 'B')) {
    o.directVideo = false;
    --n;
  }
  // Play needs exactly one word left besides the switches that is not HELP or "?"; "zelt help"
  // sets usageAsked, while no word or too many show usage as a failure.
  if (n == 1 && p1 != "HELP" && p1 != "?") {
    // The argument as typed, not its cut, upper-cased form, so its path and case are kept.
    o.game = params[0];
  } else {
    o.showUsage = true;
    o.usageAsked = n == 1;
  }
  return o;
}

void PrintUsage(GameOutput& out) {
  out.BlankLine();
  out.WriteLine("Command format: ZELT filename");
  out.Write(" (where \"filename\" is 1..8 characters; do not");
  out.WriteLine(" specify any file extension.)");
  out.BlankLine();
}

std::string HelpText(bool sourcePlay) {
  // The extra help lines appear only when source play is available.
  const std::string source = sourcePlay ? "GAME may also be a source GAME.json, packed in memory.\n" : "";
  const std::string watch = sourcePlay ? "  --watch        with GAME.json: pack the source again whenever it is saved and replay\n"
                                         "                 what was typed into the new game (GAME.json alone plays the source)\n"
                                       : "";
  return "Usage: zelt [options] GAME [L] [B]\n"
         "       zelt --list\n"
         "Plays the adventure whose game files are named GAME (GAME.DA1 ... GAME.D$$, in\n"
         "any case). GAME may carry a directory (games/castle or games\\castle), be one of\n"
         "the game's files (games/CASTLE.DA1), or a directory holding one game. A GAME\n"
         "without a directory that is not here is looked for in $XDG_DATA_HOME/zelt/games\n"
         "(default ~/.local/share/zelt/games) and among the installed games.\n"
         + source +
         "\n"
         "  L              echo typed letters as typed instead of in capitals (also /L)\n"
         "  B              accepted for old scripts; output is the same either way (also /B)\n"
         "  --plain        plain text on standard output, no full-screen display\n"
         "  --no-more      no pause waits for Return, so a script's lines are never taken by one\n"
         "  --status       when the room or the score changes, a line with the room, score and moves\n"
         "                 (/status says it at any prompt)\n"
         "  --screen-reader\n"
         "                 plain text for speech: --plain, --no-more and --status, and no\n"
         "                 lines drawn only of block characters\n"
         "  --list         list the games found in the current directory and the game places\n"
         "  --mono         monochrome display\n"
         "  --keys MODE    original (the default): cursor keys enter commands; modern: they edit the line\n"
         "  --seed N       fix the random numbers the game draws\n"
         "  --printer FILE the transcript file SCRIPT writes to (default zelt-transcript.txt)\n"
         "  --save-dir DIR where SAVE writes and RESTORE looks first (default: the game's directory\n"
         "                 when it is writable, else $XDG_DATA_HOME/zelt/saves/GAME)\n"
         + watch +
         "  --help         this text\n"
         "  --version      the version\n"
         "\n"
         "Exit status: 0 when a game was played to its end or help was shown; 1 when start-up failed;\n"
         "2 when a game file is broken; 3 when the output could not be written; 4 on an unexpected\n"
         "error; 128 + the signal's number when a signal stopped the game (129 SIGHUP, 130 SIGINT or a\n"
         "confirmed Ctrl-C, 143 SIGTERM).\n";
}

std::string GameNameProblem(const std::string& game) {
  // A byte below 32 or DEL counts as a control character; with none the result is empty.
  const bool control = std::any_of(game.begin(), game.end(), [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; });
  if (!control) return {};
  return "the game name \"" + EscapedForTerminal(game) + "\" holds a control character; rename the game's files without it";
}

FileCheck CheckGameFiles(Game& g, std::string* note) {
  // GameFilesFor builds a fresh value, so packed is saved and put back around it.
  auto packed = g.files.packed;
  g.files = GameFilesFor(g.options.game);
  g.files.packed = packed;
  // A game packed in memory needs no files on disk.
  if (packed) {
    g.gameFilesPresent = true;
    return FileCheck::Ok;
  }
  const std::string& dir = g.files.directory;
  // An empty directory is the current one and is not checked.
  if (!dir.empty() && !IsDirectory(dir)) {
    g.screen.WriteDirect("Cannot find directory: " + dir);
    g.screen.NewLine();
    return FileCheck::NoDirectory;
  }
  const Word& name = g.files.GameName;
  // Each file counts as present when it can be opened for reading at the path PathOf builds.
  auto exists = [&](std::string_view ext) { return CanOpenForReading(g.files.PathOf(ext)); };
  bool rooms = exists(".DA2");
  bool index = exists(".DA1");
  bool descriptions = exists(".D$$");
  if (rooms && index && descriptions) {
    g.gameFilesPresent = true;
    return FileCheck::Ok;
  }
  // With only the description file present, the check passes but gameFilesPresent is not set here.
  if (descriptions) return FileCheck::Ok;
  g.out.BlankLine();
  g.out.WriteLine("Final version data file not present on default drive.");
  g.out.WriteLine("You need to compile your adventure, before playing it.");
  g.out.WriteLine("(i.e., First \"MORVEN TARNWICK\")");
  g.out.WriteLine("ZELT program terminated.");
  if (note != nullptr) {
    std::error_code ec;
    std::filesystem::path where = std::filesystem::absolute(dir.empty() ? "." : dir, ec).lexically_normal();
    std::string shown = where.string();
    // A trailing slash is dropped unless it is the whole path: "/games/" becomes "/games", "/"
    // stays.
    if (shown.size() > 1 && shown.back() == '/') shown.pop_back();
    const std::string n = name.str();
    *note = "no compiled game " + n + " in " + shown + " (looked for " + n + ".DA2, " + n + ".DA1 and " +
            n + ".D$$, in any case of letters)";
    // The --list hint is added only for an argument without a directory, since a path names one
    // place only.
    if (g.options.game.find_first_of("/\\") == std::string::npos) *note += "; zelt --list shows the games it can find";
  }
  return FileCheck::NotCompiled;
}

}  // namespace zelt
