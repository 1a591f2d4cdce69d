#pragma once
// Reads a text file that the user names (a level file, an input script),
// refusing what cannot be one: anything but a regular file (a directory, a
// device, a pipe, which would wait for a writer), or a file larger than
// `limit` bytes, of which at most that much is ever read.
//
//     std::string error;
//     auto text = platform::readTextFile("levels.txt", platform::kTextFileLimit, error);
//     if (!text) die(error);  // "levels.txt is a directory"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

inline constexpr std::size_t kTextFileLimit = std::size_t{4} << 20;  // 4 MB

// The file's bytes, or nothing with `error` naming the file and why.
std::optional<std::string> readTextFile(const std::filesystem::path& path, std::size_t limit,
                                        std::string& error);

}  // namespace platform
