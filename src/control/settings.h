// The settings file: plain "name = value" lines for what the command line can set, which wins.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/options.h"

namespace zelt {

// $XDG_CONFIG_HOME/zelt/settings, else ~/.config/zelt/settings; empty when neither place is known.
std::string SettingsPath();

// Applies the settings text to options, leaving alone what the command line (args) set, and
// records where each setting in force came from. A bad line is reported in
// options.settingsProblems with its number and ignored.
void ApplySettings(std::string_view text, const std::string& path, const std::vector<std::string>& args,
                   Options& options);

// Reads the settings file, if there is one, and applies it; the problems, one line each, for the
// caller to show.
std::vector<std::string> LoadSettings(const std::vector<std::string>& args, Options& options);

}  // namespace zelt
