// Reading the settings file onto the options, and where each setting came from.
#include "control/settings.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

#include "console/strings.h"
#include "platform/files.h"
#include "world/colours.h"

namespace zelt {
namespace {

// Bad lines past this many are counted, not reported; one summary line says how many more there
// were.
constexpr int kProblemsShown = 5;

std::string Trim(std::string_view s) {
  // Blanks are spaces, tabs and carriage returns, so a file with CRLF line ends reads the same.
  const std::size_t first = s.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return "";
  const std::size_t last = s.find_last_not_of(" \t\r");
  // Example: "  a b \r" has first 2 and last 4, giving "a b".
  return std::string(s.substr(first, last - first + 1));
}

std::string Lower(std::string s) {
  for (char& c : s) c = LowerChar(c);
  return s;
}

std::optional<bool> YesNo(const std::string& value) {
  const std::string v = Lower(value);
  // Case is ignored: "Yes", "ON" and "TRUE" all give true.
  if (v == "yes" || v == "on" || v == "true") return true;
  if (v == "no" || v == "off" || v == "false") return false;
  return std::nullopt;
}

// Five colour names in the COLORS command's order, or DEFAULT or MONO; upper case, or none.
std::optional<std::string> ColourWords(const std::string& value) {
  std::string upper = value;
  for (char& c : upper) c = UpperChar(c);
  std::vector<std::string> names;
  std::size_t at = 0;
  constexpr const char* kSpaces = " \t\r\n\v\f";
  while ((at = upper.find_first_not_of(kSpaces, at)) != std::string::npos) {
    // The last word has no blank after it, so min turns npos into the end of the text.
    std::size_t end = std::min(upper.find_first_of(kSpaces, at), upper.size());
    names.push_back(upper.substr(at, end - at));
    at = end;
  }
  // A lone DEFAULT or MONO stands on its own; any count of words but five is refused.
  if (names.size() == 1 && (names[0] == "DEFAULT" || names[0] == "MONO")) return names[0];
  if (names.size() != 5) return std::nullopt;
  std::string joined;
  for (const std::string& n : names) {
    // Any one unknown colour name refuses the whole value.
    if (ColourNumber(n) < 0) return std::nullopt;
    // Rebuilt with single spaces, so "red\tblue  ..." becomes "RED BLUE ...", the form the COLORS
    // command is given.
    joined += (joined.empty() ? "" : " ") + n;
  }
  return joined;
}

// One setting of the file: its name, the options that override it, the text for a bad value, and
// how its value is stored and shown.
struct Setting {
  std::string_view name;
  std::vector<std::string_view> options;  // the command-line options that set it
  std::string_view expected;              // what a value must be, for the report of a bad one
  // Stores a value; false when it is not one this setting takes.
  std::function<bool(Options&, const std::string&)> apply;
  std::function<std::string(const Options&)> show;
};

const std::vector<Setting>& Settings() {
  // Built once on first use; its order is the order of the origins and of the /settings report.
  static const std::vector<Setting> settings = {
      {"keys", {"--keys"}, "original or modern",
       [](Options& o, const std::string& v) {
         const std::string k = Lower(v);
         if (k != "original" && k != "modern") return false;
         o.modernKeys = k == "modern";
         return true;
       },
       [](const Options& o) { return std::string(o.modernKeys ? "modern" : "original"); }},
      {"colours", {}, "five colour names (text, highlight, background, status text, status background), "
                      "DEFAULT or MONO",
       [](Options& o, const std::string& v) {
         std::optional<std::string> words = ColourWords(v);
         if (words) o.colours = *words;
         return words.has_value();
       },
       [](const Options& o) { return o.colours.empty() ? std::string("the game's") : o.colours; }},
      {"monochrome", {"--mono"}, "yes or no",
       [](Options& o, const std::string& v) {
         std::optional<bool> b = YesNo(v);
         if (b) o.mono = *b;
         return b.has_value();
       },
       [](const Options& o) { return std::string(o.mono ? "yes" : "no"); }},
      {"more", {"--no-more", "--screen-reader"}, "yes or no",
       [](Options& o, const std::string& v) {
         std::optional<bool> b = YesNo(v);
         // more = yes means no pauses are turned off, so noMore is the opposite of the value.
         if (b) o.noMore = !*b;
         return b.has_value();
       },
       [](const Options& o) { return std::string(o.noMore ? "no" : "yes"); }},
      {"saves", {"--saves", "--save-dir"}, "a directory (without control characters)",
       [](Options& o, const std::string& v) {
         // As the save dialogue: the system would see another name than the one checked.
         if (v.empty() || std::any_of(v.begin(), v.end(), [](char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }))
           return false;
         o.saveDir = v;
         return true;
       },
       [](const Options& o) { return o.saveDir.empty() ? std::string("the game's directory") : o.saveDir; }},
  };
  return settings;
}

// Matches an option exactly or as option=value: "--keys=modern" counts and "--keysx" does not;
// "--keys modern" matches on its first word.
bool GivenOnCommandLine(const Setting& s, const std::vector<std::string>& args) {
  for (const std::string& a : args)
    for (std::string_view option : s.options)
      if (a == option || (a.size() > option.size() && a.starts_with(option) && a[option.size()] == '=')) return true;
  return false;
}

}  // namespace

std::string SettingsPath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // Only an absolute XDG_CONFIG_HOME counts; a relative or empty one falls back to HOME.
  if (config != nullptr && config[0] == '/') return std::string(config) + "/zelt/settings";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0') return std::string(home) + "/.config/zelt/settings";
  return "";
}

void ApplySettings(std::string_view text, const std::string& path, const std::vector<std::string>& args,
                   Options& options) {
  // One origin per entry of Settings(), at the same index.
  std::vector<std::string> origins(Settings().size(), "default");
  for (std::size_t i = 0; i < Settings().size(); ++i)
    if (GivenOnCommandLine(Settings()[i], args)) origins[i] = "command line";

  int number = 0;
  int problems = 0;
  for (std::size_t start = 0; start < text.size();) {
    // The last line may lack a newline, so min turns npos into the end; start then passes the size
    // and the loop stops.
    std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string raw(text.substr(start, end - start));
    start = end + 1;
    // Counted before blank and comment lines are skipped, so a reported number is the line's
    // number in the file.
    ++number;
    const std::string line = Trim(raw);
    if (line.empty() || line[0] == '#') continue;
    // Made per line so that it reports that line's number.
    auto problem = [&](const std::string& what) {
      // A file of junk would bury the start-up under its lines: the first few say what is wrong.
      if (++problems > kProblemsShown) return;
      options.settingsProblems.push_back(EscapedForTerminal(path + ", line " + std::to_string(number) + ": " + what +
                                                            " (the line is ignored)"));
    };
    // Split at the first "=", so a value may itself hold "=".
    const std::size_t eq = line.find('=');
    if (eq == std::string::npos) {
      problem("not of the form name = value");
      continue;
    }
    const std::string name = Lower(Trim(line.substr(0, eq)));
    const std::string value = Trim(line.substr(eq + 1));
    std::size_t i = 0;
    while (i < Settings().size() && Settings()[i].name != (name == "colors" ? "colours" : name)) ++i;
    if (i == Settings().size()) {
      problem("there is no setting \"" + name + "\"");
      continue;
    }
    const Setting& s = Settings()[i];
    // What the command line set wins: a line for that setting is skipped unread, even a bad one,
    // and nothing is reported.
    if (origins[i] == "command line") continue;
    // Applied to a copy, so a value the setting refuses leaves options as they were.
    Options tried = options;
    if (!s.apply(tried, value)) {
      problem(std::string(s.name) + " takes " + std::string(s.expected) + ", not \"" + value + "\"");
      continue;
    }
    options = std::move(tried);
    // A later line for the same setting overrides an earlier one and becomes its origin.
    origins[i] = path + ", line " + std::to_string(number);
  }
  // Example: 8 bad lines report the first 5, then "and 3 more bad lines (ignored)".
  if (problems > kProblemsShown) {
    const int more = problems - kProblemsShown;
    options.settingsProblems.push_back(EscapedForTerminal(path) + ": and " + std::to_string(more) + " more bad line" +
                                       (more == 1 ? "" : "s") + " (ignored)");
  }
  options.settingsFile = path;
  // Rebuilt in Settings() order; show reads the final options, so values from the command line are
  // shown too.
  options.settingOrigins.clear();
  for (std::size_t i = 0; i < Settings().size(); ++i)
    options.settingOrigins.emplace_back(EscapedForTerminal(std::string(Settings()[i].name) + " = " + Settings()[i].show(options)),
                                        EscapedForTerminal(origins[i]));
}

std::vector<std::string> LoadSettings(const std::vector<std::string>& args, Options& options) {
  const std::string path = SettingsPath();
  std::string text;
  if (!path.empty()) {
    // A settings file is a few lines; a runaway one is read no further than this.
    constexpr std::size_t kMaxSettingsFile = 1 << 16;
    bool cut = false;
    // A missing or unreadable file gives empty text, leaving the defaults and the command line; a
    // longer file is read only up to 64 KiB.
    text = ReadFileStart(path, kMaxSettingsFile, cut).value_or(std::string());
  }
  // Called even with no path, so settingsFile and the origins are always filled in.
  ApplySettings(text, path, args, options);
  return options.settingsProblems;
}

}  // namespace zelt
