// zelt-map: the rooms and exits of a game (or of what a save has seen of it) as dot or SVG.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "game/error.h"
#include "map.h"
#include "saves/save_file.h"
#include "source_game.h"
#include "tool_options.h"
#include "world/loader.h"
#include "world/records.h"

// Handed to posix_spawnp so that dot runs with this tool's own environment, including the PATH it
// is searched for on.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// Printed after every command-line error and by --help; its exit statuses are the values main
// returns (1 from MapError and argument errors, 2 from GameFileError and packing errors).
constexpr const char* kUsage =
    "usage: zelt-map [--save NAME.$AV] [--svg] [-o FILE] GAME\n"
    "Draws the rooms and exits of GAME (compiled files, or a SOURCE.json) as a Graphviz graph:\n"
    "dot text on standard output, or SVG with --svg. -o FILE writes FILE instead; its extension\n"
    "chooses the form (.svg, .png and .pdf through Graphviz's dot program, anything else dot text).\n"
    "\n"
    "  --save FILE   only the rooms this save has seen, for a map without spoilers\n"
    "  --svg         SVG rather than dot text (needs Graphviz's dot)\n"
    "  -o FILE       write to FILE\n"
    "  --help        this text\n"
    "  --version     the version\n"
    "\n"
    "Exit status: 0 when the map was written; 1 for a wrong command line, a save that is not this\n"
    "game's, or a map that could not be written or drawn; 2 for a broken game.\n";

// Every failure of this kind ends in exit status 1, kept apart from GameFileError, which ends in
// 2.
struct MapError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// ASCII-only lowercasing, so that "-o MAP.SVG" picks the same form as "map.svg"; bytes outside A
// to Z pass unchanged.
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return s;
}

// Pipes the dot text through Graphviz's dot; out empty for standard output.
void RunDot(const std::string& dot, const std::string& format, const std::string& out) {
  // mkstemp overwrites the XXXXXX in place and creates the file, so the template must be a
  // writable array, not a string literal.
  char tmpl[] = "/tmp/zelt-map-XXXXXX";
  int fd = ::mkstemp(tmpl);
  if (fd < 0) throw MapError(std::string("cannot make a temporary file: ") + std::strerror(errno));
  std::string input = tmpl;
  // A single write call: a short write counts as a failure, just as -1 does.
  bool written = ::write(fd, dot.data(), dot.size()) == static_cast<ssize_t>(dot.size());
  ::close(fd);
  if (!written) {
    ::unlink(input.c_str());
    throw MapError("cannot write a temporary file");
  }
  // Builds "dot -T<format> [-o out] <input>"; without -o, dot writes to the standard output it
  // inherits from this process.
  std::vector<std::string> args{"dot", "-T" + format};
  if (!out.empty()) {
    args.push_back("-o");
    args.push_back(out);
  }
  args.push_back(input);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  int failed = posix_spawnp(&child, "dot", nullptr, nullptr, argv.data(), environ);
  int status = 0;
  if (failed == 0) {
    // Retries when a signal interrupts the wait, so that status holds dot's real exit.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  ::unlink(input.c_str());
  // dot counts as not installed either when the spawn itself returns ENOENT or when the child
  // exits with 127, the shell's status for a command that was not found.
  if (failed == ENOENT || (failed == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 127)) {
    throw MapError("Graphviz's dot program is not installed; install graphviz, or write the dot text "
                   "(zelt-map GAME > map.dot) and draw it elsewhere");
  }
  if (failed != 0) throw MapError(std::string("cannot run dot: ") + std::strerror(failed));
  // Also covers dot being killed by a signal, where WIFEXITED is false.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw MapError("dot could not draw the map");
}

// Either returns the visited rooms or throws MapError; it never returns an empty optional. It also
// changes w: the saved exits replace the loaded ones, so MapAsDot draws the map as the save left
// it.
std::optional<zelt::map::Explored> ReadExplored(const std::string& savePath, zelt::World& w,
                                                const zelt::GameFiles& files, long descriptionRecords) {
  std::optional<zelt::SaveFileReading> read = zelt::ReadSaveFileAt(savePath, w, files.GameId.view(), descriptionRecords);
  if (!read) throw MapError("cannot read the save " + savePath);
  zelt::SaveFileReading& reading = *read;
  switch (reading.status) {
    case zelt::SaveFileStatus::Ok:
      break;
    case zelt::SaveFileStatus::OtherGame:
      throw MapError(savePath + " is a save of another game (" + std::string(reading.FirstLine.view()) + ")");
    case zelt::SaveFileStatus::DescriptionsChanged:
      throw MapError(savePath + " was saved by another version of this game");
    case zelt::SaveFileStatus::Damaged:
      throw MapError(savePath + " is not a save file this game can read");
  }
  // The exits as the save has them: play may have opened or closed some.
  zelt::ApplySavedGame(reading.game, w);
  zelt::map::Explored e;
  // Room index i in the save is room number i + kFirstRoom.
  for (std::size_t i = 0; i < reading.game.Rooms.size(); ++i) {
    if (reading.game.Rooms[i].Visited) e.visited.insert(static_cast<int>(i) + zelt::kFirstRoom);
  }
  e.here = reading.game.CurrentRoom;
  // The current room is added even when its Visited flag is unset, so "you are here" always has a
  // node.
  e.visited.insert(e.here);
  return e;
}

}  // namespace

int main(int argc, char** argv) {
  // --help and --version are answered before any other parsing, with the status that helper gives.
  if (std::optional<int> answered = zelt::tools::AnswerHelpOrVersion(argc, argv, "zelt-map", kUsage)) return *answered;
  std::string game, save, out;
  bool svg = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--svg") {
      svg = true;
    } else if ((a == "--save" || a == "-o") && i + 1 < argc) {
      (a == "-o" ? out : save) = argv[++i];
    } else if (!a.empty() && a[0] == '-') {
      std::fprintf(stderr, "zelt-map: unknown option or missing value: %s\n%s", a.c_str(), kUsage);
      return 1;
    } else if (game.empty()) {
      game = a;
    } else {
      std::fprintf(stderr, "zelt-map: one game at a time\n%s", kUsage);
      return 1;
    }
  }
  if (game.empty()) {
    std::fputs(kUsage, stderr);
    return 1;
  }
  auto world = std::make_unique<zelt::World>();
  zelt::GameFiles files;
  long records = 0;
  try {
    if (zelt::play::IsSourcePath(game)) {
      zelt::play::PackedSource packed = zelt::play::PackSourceFile(game);
      if (!packed.Ok()) {
        for (const std::string& e : packed.errors) std::fprintf(stderr, "zelt-map: %s\n", e.c_str());
        return 2;
      }
      files = zelt::GameFilesFor(zelt::play::GameArgumentOf(game));
      files.packed = packed.files;
      // Whole description records only: a .D$$ of three records plus a fragment counts as 3, and a
      // missing one counts as 0.
      records = static_cast<long>(files.PackedFile(".D$$").value_or("").size() / zelt::kDescriptionRecordSize);
    } else {
      files = zelt::GameFilesFor(game);
      std::error_code ec;
      auto size = fs::file_size(files.PathOf(".D$$"), ec);
      records = ec ? 0 : static_cast<long>(size / zelt::kDescriptionRecordSize);
    }
    // A broken file throws GameFileError here, which gives exit status 2.
    zelt::LoadWorld(*world, files);
  } catch (const zelt::GameFileError& e) {
    std::fprintf(stderr, "zelt-map: broken game file %s\n", e.what());
    return 2;
  }
  try {
    std::optional<zelt::map::Explored> explored;
    // Must run before MapAsDot, because it rewrites the world's exits from the save.
    if (!save.empty()) explored = ReadExplored(save, *world, files, records);
    std::string dot = zelt::map::MapAsDot(*world, explored);
    std::string ext = Lower(fs::path(out).extension().string());
    std::string format = svg ? "svg" : "";
    // A .svg, .png or .pdf extension on -o overrides --svg ("--svg -o map.png" draws PNG); any
    // other extension keeps --svg, so "--svg -o map.dot" writes SVG into map.dot.
    if (ext == ".svg" || ext == ".png" || ext == ".pdf") format = ext.substr(1);
    if (!format.empty()) {
      RunDot(dot, format, out);
    } else if (out.empty()) {
      // The flush is checked as well, so a closed or full standard output gives exit 1 rather than
      // a silent success.
      if (std::fputs(dot.c_str(), stdout) < 0 || std::fflush(stdout) != 0) throw MapError("cannot write the map");
    } else {
      std::ofstream f(out, std::ios::binary | std::ios::trunc);
      f << dot;
      // A file that could not be opened leaves the stream failed, so flush reports it here as
      // well.
      if (!f.flush()) throw MapError("cannot write " + out);
    }
  } catch (const MapError& e) {
    std::fprintf(stderr, "zelt-map: %s\n", e.what());
    return 1;
  }
  return 0;
}
