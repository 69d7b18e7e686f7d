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

// Save names are PC characters; on disk a save is named by their UTF-8, the one spelling that
// every build's file system reads alike.
std::string SaveFileNameOnDisk(std::string_view cp437);
// A save file's name found on disk, back in PC characters. A name that is not UTF-8 was written by
// an older version as the PC bytes themselves, and is those.
std::string SaveFileNameFromDisk(std::string_view name);
// The save file of that (PC character) name in dir under either spelling, UTF-8 first, whatever the
// case of its ASCII letters; none when there is none.
std::optional<std::string> FindSaveFile(const std::string& dir, std::string_view cp437);

// The directory named by typed (with "/" separators), looked up from base when it is relative;
// each part is matched exactly first, else whatever its case. None when there is no such directory.
std::optional<std::string> FindDirectoryAnyCase(const std::string& base, std::string_view typed);

}  // namespace zelt
