// The watcher: a screen that can play unseen, a keyboard that records and replays, and the loop.
#include "watch.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <vector>

#include "control/program.h"
#include "game/game.h"
#include "source_game.h"

namespace zelt::play {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMostFindingsShown = 6;

// Thrown out of the game when a repacked source is ready, so the game can be replaced.
struct SourceRepacked {};

// Passes everything to the real screen, or while replaying keeps only what follows the last
// typed line (that part is shown when replay ends). It also keeps the text written after each
// typed line, so replies can be compared.
class WatchScreen : public Screen {
 public:
  explicit WatchScreen(Screen& live) : live_(live) {}

  void StartSession(bool replaying) {
    replaying_ = replaying;
    pending_.clear();
    segments_.clear();
    segment_.clear();
  }
  bool Replaying() const { return replaying_; }
  // A typed line is complete: what was written since belongs to the next segment.
  void LineComplete() {
    segments_.push_back(std::move(segment_));
    segment_.clear();
    pending_.clear();
  }
  // Every segment so far, the open one last.
  std::vector<std::string> Segments() const {
    std::vector<std::string> all = segments_;
    all.push_back(segment_);
    return all;
  }
  const std::vector<std::string>& Completed() const { return segments_; }
  void GoLive(const std::vector<std::string>& message) {
    replaying_ = false;
    Say(message);
    for (auto& op : pending_) op(live_);
    pending_.clear();
  }
  // A message of the watcher's for the person at the screen.
  void Say(const std::vector<std::string>& message) {
    if (message.empty()) return;
    if (!live_.IsInteractive()) {
      for (const std::string& l : message) std::fprintf(stderr, "zelt: %s\n", l.c_str());
      return;
    }
    live_.NewLine();
    for (const std::string& l : message) {
      live_.WriteDirect(l);
      live_.NewLine();
    }
  }

  void Write(std::string_view text) override {
    segment_ += text;
    Do([t = std::string(text)](Screen& s) { s.Write(t); });
  }
  void NewLine() override {
    segment_ += '\n';
    Do([](Screen& s) { s.NewLine(); });
  }
  void WriteDirect(std::string_view text) override {
    Do([t = std::string(text)](Screen& s) { s.WriteDirect(t); });
  }
  void EraseLastChar() override {
    if (!segment_.empty()) segment_.pop_back();
    Do([](Screen& s) { s.EraseLastChar(); });
  }
  void RedrawTypedLine(int shownLength, int shownCursor, std::string_view text, int cursor) override {
    Do([=, t = std::string(text)](Screen& s) { s.RedrawTypedLine(shownLength, shownCursor, t, cursor); });
  }
  void DrawStatusLine(std::string_view roomName, int score, int turns) override {
    Do([r = std::string(roomName), score, turns](Screen& s) { s.DrawStatusLine(r, score, turns); });
  }
  void ClearTextWindow() override {
    Do([](Screen& s) { s.ClearTextWindow(); });
  }
  void ClearScreen() override {
    Do([](Screen& s) { s.ClearScreen(); });
  }
  void ClearWholeScreen() override {
    Do([](Screen& s) { s.ClearWholeScreen(); });
  }
  void SetColours(const Colours& c) override {
    Do([c](Screen& s) { s.SetColours(c); });
  }
  void UseColours(ColourSet set) override {
    Do([set](Screen& s) { s.UseColours(set); });
  }
  void SetCursor(CursorShape shape) override {
    Do([shape](Screen& s) { s.SetCursor(shape); });
  }
  bool IsMonochrome() const override { return live_.IsMonochrome(); }
  bool HasStatusLine() const override { return live_.HasStatusLine(); }
  bool IsInteractive() const override { return live_.IsInteractive(); }
  bool ShowScrollback() override { return !replaying_ && live_.ShowScrollback(); }
  void Beep() override {
    if (!replaying_) live_.Beep();
  }
  void Flush() override {
    if (!replaying_) live_.Flush();
  }
  void Close() override { live_.Close(); }

 private:
  void Do(std::function<void(Screen&)> op) {
    if (replaying_) pending_.push_back(std::move(op));
    else op(live_);
  }

  Screen& live_;
  bool replaying_ = false;
  std::vector<std::function<void(Screen&)>> pending_;
  std::vector<std::string> segments_;
  std::string segment_;
};

// One thing typed: a key, or a line read whole.
struct Typed {
  bool isLine = false;
  int key = 0;
  std::string line;
};

// When and how large the source was when it was last packed.
struct Stamp {
  fs::file_time_type time{};
  std::uintmax_t size = 0;
  friend bool operator==(const Stamp&, const Stamp&) = default;
};

std::optional<Stamp> StampOf(const std::string& path) {
  std::error_code ec;
  Stamp s;
  s.time = fs::last_write_time(path, ec);
  if (ec) return std::nullopt;
  s.size = fs::file_size(path, ec);
  if (ec) return std::nullopt;
  return s;
}

std::vector<std::string> Findings(const PackedSource& p) {
  std::vector<std::string> all = p.errors;
  all.insert(all.end(), p.warnings.begin(), p.warnings.end());
  if (all.size() > kMostFindingsShown) {
    std::size_t more = all.size() - kMostFindingsShown;
    all.resize(kMostFindingsShown);
    all.push_back("... and " + std::to_string(more) + " more (zelt-check lists them all)");
  }
  return all;
}

class Watcher : public Keyboard {
 public:
  Watcher(std::string source, Options options, Screen& live, Keyboard& keys, Printer& printer)
      : source_(std::move(source)), options_(std::move(options)), screen_(live), keys_(keys), printer_(printer) {}

  int Run(std::string* note) {
    PackedSource first = PackSourceFile(source_);
    stamp_ = StampOf(source_);
    if (!first.Ok()) {
      for (const std::string& e : first.errors) std::fprintf(stderr, "zelt: %s\n", e.c_str());
      if (note != nullptr) *note = source_ + " cannot be played until it packs";
      return kExitStartupFailed;
    }
    for (const std::string& f : Findings(first)) std::fprintf(stderr, "zelt: %s\n", f.c_str());
    files_ = first.files;
    // Replays must draw the same numbers as the play they stand for.
    if (!options_.seed) options_.seed = std::random_device{}();
    options_.game = GameArgumentOf(source_);
    for (;;) {
      Game g(screen_, *this, printer_, options_);
      g.files.packed = files_;
      StartSession();
      try {
        int code = RunProgram(g, note);
        if (screen_.Replaying()) EndReplay("The game ended during the replay.");
        return code;
      } catch (const SourceRepacked&) {
        // Around again: a new game, with everything typed so far replayed into it.
      }
    }
  }

  int ReadKey() override {
    if (next_ < typed_.size()) {
      if (!typed_[next_].isLine) return Delivered(typed_[next_++].key);
      StopReplayHere();
    }
    if (screen_.Replaying()) EndReplay("");
    int key = keys_.ReadKey();
    bool enter = key == kKeyEnter && !afterEsc_;
    typed_.push_back(Typed{false, key, {}});
    next_ = typed_.size();
    if (enter) RepackIfSaved();
    return Delivered(key);
  }

  std::string ReadPlainLine() override {
    if (next_ < typed_.size()) {
      if (typed_[next_].isLine) {
        std::string line = typed_[next_++].line;
        lineText_ = line;
        LineComplete();
        return line;
      }
      StopReplayHere();
    }
    if (screen_.Replaying()) EndReplay("");
    std::string line = keys_.ReadPlainLine();
    typed_.push_back(Typed{true, 0, line});
    next_ = typed_.size();
    lineText_ = line;
    RepackIfSaved();
    LineComplete();
    return line;
  }

  bool IsInteractive() const override { return keys_.IsInteractive(); }
  void Wait(int milliseconds) override {
    if (!screen_.Replaying()) keys_.Wait(milliseconds);
  }

 private:
  void StartSession() {
    next_ = 0;
    afterEsc_ = false;
    lineText_.clear();
    lineNames_.clear();
    firstChanged_.reset();
    bool replaying = !typed_.empty();
    screen_.StartSession(replaying);
    if (replaying) printer_.Hold();
  }

  int Delivered(int key) {
    bool enter = key == kKeyEnter && !afterEsc_;
    if (!afterEsc_ && key >= 32 && key != 127) lineText_ += static_cast<char>(key);
    if (!afterEsc_ && key == kKeyBackspace && !lineText_.empty()) lineText_.pop_back();
    afterEsc_ = !afterEsc_ && key == kKeyEsc;
    if (enter) LineComplete();
    return key;
  }

  void LineComplete() {
    lineNames_.push_back(lineText_);
    lineText_.clear();
    screen_.LineComplete();
    if (screen_.Replaying()) printer_.DropHeld();
    // Replaying, the segment just closed is compared with the one the earlier game wrote.
    std::size_t closed = screen_.Completed().size() - 1;
    if (screen_.Replaying() && !firstChanged_ && closed < before_.size() && screen_.Completed()[closed] != before_[closed]) {
      firstChanged_ = closed;
    }
  }

  // The replayed game asked for a key where a line was typed (or the reverse): it went another way.
  void StopReplayHere() {
    std::size_t line = lineNames_.size() + 1;
    typed_.resize(next_);
    EndReplay("The replay stopped at line " + std::to_string(line) + ": the game now asks for something else there.");
  }

  void EndReplay(const std::string& extra) {
    std::vector<std::string> message = repackMessage_;
    if (firstChanged_) {
      std::size_t i = *firstChanged_;
      if (i == 0) message.push_back("The first reply that changed: the opening, before the first command.");
      else message.push_back("The first reply that changed: to \"" + lineNames_[i - 1] + "\" (line " + std::to_string(i) + ").");
    } else {
      message.push_back("Every replayed reply is as it was.");
    }
    if (!extra.empty()) message.push_back(extra);
    screen_.GoLive(message);
    printer_.Release();
  }

  void RepackIfSaved() {
    std::optional<Stamp> now = StampOf(source_);
    // A source being saved may be missing for a moment; it is looked at again after the next line.
    if (!now || now == stamp_) return;
    stamp_ = now;
    PackedSource packed = PackSourceFile(source_);
    if (!packed.Ok()) {
      std::vector<std::string> message{source_ + " changed, but does not pack; play goes on in the game as it was:"};
      for (const std::string& e : Findings(packed)) message.push_back(e);
      screen_.Say(message);
      return;
    }
    files_ = packed.files;
    std::size_t lines = lineNames_.size() + 1;
    repackMessage_ = {source_ + " changed: repacked, checked and replayed (" + std::to_string(lines) + " line" +
                      (lines == 1 ? "" : "s") + ")."};
    for (const std::string& f : Findings(packed)) repackMessage_.push_back(f);
    before_ = screen_.Segments();
    throw SourceRepacked{};
  }

  std::string source_;
  Options options_;
  WatchScreen screen_;
  Keyboard& keys_;
  Printer& printer_;
  std::shared_ptr<const std::map<std::string, std::string>> files_;
  std::optional<Stamp> stamp_;
  std::vector<Typed> typed_;
  std::size_t next_ = 0;
  bool afterEsc_ = false;
  std::string lineText_;
  std::vector<std::string> lineNames_;    // the lines typed in this game, in order
  std::vector<std::string> before_;       // the replies of the game that was replaced
  std::optional<std::size_t> firstChanged_;
  std::vector<std::string> repackMessage_;
};

}  // namespace

int PlayWatched(const std::string& sourcePath, Options options, Screen& screen, Keyboard& keyboard, Printer& printer,
                std::string* note) {
  Watcher w(sourcePath, std::move(options), screen, keyboard, printer);
  return w.Run(note);
}

}  // namespace zelt::play
