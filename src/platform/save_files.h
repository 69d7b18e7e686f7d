// What saving needs from the file system: free space, safe replacement of a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelt {

// Free bytes available to this user on the file system that holds dir ("" is the current
// directory); none when it cannot be measured.
std::optional<std::uint64_t> FreeBytesIn(const std::string& dir);

// Writes content to path so that path holds either its old content or the whole new one, never a
// part: the text goes to a new file in the same directory that is renamed over path once it is
// complete. Returns an empty string on success, otherwise why it failed (path is then untouched).
std::string ReplaceFileWith(const std::string& path, std::string_view content);

// The directory named by typed (with "/" separators), looked up from base when it is relative;
// each part is matched exactly first, else whatever its case. None when there is no such directory.
std::optional<std::string> FindDirectoryAnyCase(const std::string& base, std::string_view typed);

}  // namespace zelt
