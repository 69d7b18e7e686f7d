// The settings file: what each line sets, what the command line keeps, and bad lines reported and skipped.
#include <gtest/gtest.h>

#include "control/settings.h"
#include "control/startup.h"

namespace zelt {
namespace {

struct Case {
  const char* text;
  std::vector<std::string> args;
  bool modernKeys, mono, noMore;
  std::string saveDir, colours;
  std::vector<std::string> problems;
};

TEST(Settings, LinesSetOptionsUnlessTheCommandLineDid) {
  const Case cases[] = {
      {"", {}, false, false, false, "", "", {}},
      {"# mine\n\nkeys = modern\nmonochrome=yes\r\nmore = no\nsaves = /tmp/my saves\n", {},
       true, true, true, "/tmp/my saves", "", {}},
      {"KEYS = Modern\nColors = yellow white blue black lightgray\n", {}, true, false, false, "",
       "YELLOW WHITE BLUE BLACK LIGHTGRAY", {}},
      {"colours = default\n", {}, false, false, false, "", "DEFAULT", {}},
      // The command line wins, whatever the file says.
      {"keys = modern\nmonochrome = yes\nmore = no\n", {"--keys", "original", "--mono", "--no-more"},
       false, true, true, "", "", {}},
      {"monochrome = no\n", {"--mono"}, false, true, false, "", "", {}},
      {"more = yes\n", {"--screen-reader"}, false, false, true, "", "", {}},  // speech never pauses
      // Bad lines are reported with their number and ignored; the good ones still count.
      {"keys modern\nspeed = 9\nkeys = fast\nmore = maybe\ncolours = red green\nkeys = modern\nsaves =\n", {},
       true, false, false, "", "",
       {"S, line 1: not of the form name = value (the line is ignored)",
        "S, line 2: there is no setting \"speed\" (the line is ignored)",
        "S, line 3: keys takes original or modern, not \"fast\" (the line is ignored)",
        "S, line 4: more takes yes or no, not \"maybe\" (the line is ignored)",
        "S, line 5: colours takes five colour names (text, highlight, background, status text, status background), "
        "DEFAULT or MONO, not \"red green\" (the line is ignored)",
        "S: and 1 more bad line (ignored)"}},
      // Values are shown with their control characters escaped, so the file cannot drive the
      // terminal; a saves directory with one is refused, as the save dialogue refuses it.
      {"saves = /tmp/a\x1b[2Jb\nkeys = \x1b]0;owned\x07\nsp\x9b" "eed = 1\n", {}, false, false, false, "", "",
       {"S, line 1: saves takes a directory (without control characters), not \"/tmp/a\\x1b[2Jb\" (the line is ignored)",
        "S, line 2: keys takes original or modern, not \"\\x1b]0;owned\\x07\" (the line is ignored)",
        "S, line 3: there is no setting \"sp\\x9beed\" (the line is ignored)"}},
      // A file of junk: the first five lines, then how many more.
      {"a\nb\nc\nd\ne\nf\ng\nh\nmore = no\n", {}, false, false, true, "", "",
       {"S, line 1: not of the form name = value (the line is ignored)",
        "S, line 2: not of the form name = value (the line is ignored)",
        "S, line 3: not of the form name = value (the line is ignored)",
        "S, line 4: not of the form name = value (the line is ignored)",
        "S, line 5: not of the form name = value (the line is ignored)", "S: and 3 more bad lines (ignored)"}},
  };
  for (const Case& c : cases) {
    // What the command line's own parsing makes of these options.
    Options o;
    for (const std::string& a : c.args) {
      if (a == "--mono") o.mono = true;
      if (a == "--no-more" || a == "--screen-reader") o.noMore = true;
    }
    ApplySettings(c.text, "S", c.args, o);
    EXPECT_EQ(o.modernKeys, c.modernKeys) << c.text;
    EXPECT_EQ(o.mono, c.mono) << c.text;
    EXPECT_EQ(o.noMore, c.noMore) << c.text;
    EXPECT_EQ(o.saveDir, c.saveDir) << c.text;
    EXPECT_EQ(o.colours, c.colours) << c.text;
    EXPECT_EQ(o.settingsProblems, c.problems) << c.text;
  }
}

TEST(Settings, EachSettingSaysWhereItCameFrom) {
  std::vector<std::string> args = {"--mono", "GAME"};
  Options o = ParseCommandLine(args);
  ASSERT_TRUE(o.mono);
  ApplySettings("\nkeys = modern\nmonochrome = no\n", "/home/p/.config/zelt/settings", args, o);
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"keys = modern", "/home/p/.config/zelt/settings, line 2"},
      {"colours = the game's", "default"},
      {"monochrome = yes", "command line"},
      {"more = yes", "default"},
      {"saves = the game's directory", "default"},
  };
  EXPECT_EQ(o.settingOrigins, expected);
}

TEST(Settings, TheKeysOptionTakesOriginalOrModern) {
  EXPECT_TRUE(ParseCommandLine({"--keys", "modern", "GAME"}).modernKeys);
  EXPECT_FALSE(ParseCommandLine({"--keys", "original", "GAME"}).modernKeys);
  EXPECT_EQ(ParseCommandLine({"--keys", "arrows", "GAME"}).error, "--keys takes original or modern, not arrows");
  EXPECT_EQ(ParseCommandLine({"GAME", "--keys"}).error, "--keys needs a value");
}

TEST(Settings, TheFileIsFoundByTheConfigurationDirectoryOrHome) {
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  const char* oldHome = std::getenv("HOME");
  const std::string savedConfig = oldConfig ? oldConfig : "", savedHome = oldHome ? oldHome : "";
  ::setenv("XDG_CONFIG_HOME", "/cfg", 1);
  ::setenv("HOME", "/home/p", 1);
  EXPECT_EQ(SettingsPath(), "/cfg/zelt/settings");
  ::setenv("XDG_CONFIG_HOME", "", 1);  // empty (or relative) is ignored, as the base directories say
  EXPECT_EQ(SettingsPath(), "/home/p/.config/zelt/settings");
  ::unsetenv("HOME");
  ::unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(SettingsPath(), "");
  if (oldConfig) ::setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
  if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
}  // namespace zelt
