// Files and directories: finding a file whatever the case of its name, and the current directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelt {

// Names equal but for the case of their ASCII letters.
bool EqualIgnoringCase(std::string_view a, std::string_view b);
// dir/name as it exists on disk (exact name first, else a name equal but for case); none when absent.
std::optional<std::string> FindFileAnyCase(const std::string& dir, std::string_view name);
// dir and name joined with one "/"; name alone when dir is empty.
std::string JoinPath(const std::string& dir, std::string_view name);
bool CanOpenForReading(const std::string& path);
bool IsDirectory(const std::string& path);
// Whether this user may create files in the directory ("" is the current one).
bool IsWritableDirectory(const std::string& path);
// The user's data directory: $XDG_DATA_HOME when it is an absolute path, else ~/.local/share;
// empty when there is no home either.
std::string UserDataDirectory();
// Creates the directory and its missing parents; empty on success, else the system's reason.
std::string MakeDirectories(const std::string& path);
// Names of the regular files in dir (empty for the current directory).
std::vector<std::string> ListDirectory(const std::string& dir);

}  // namespace zelt
