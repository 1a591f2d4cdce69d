#pragma once
// Files of the user: reading a text file the user names, writing files and
// folders, and the folder that holds the user's data.
//
//     std::string error;
//     auto text = platform::readTextFile("levels.txt", platform::kTextFileLimit, error);
//     if (!text) die(error);  // "levels.txt is a directory"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

inline constexpr std::size_t kTextFileLimit = std::size_t{4} << 20;  // 4 MB

// Reads a text file that the user names (a level file, an input script),
// refusing what cannot be one: anything but a regular file (a directory, a
// device, a pipe, which would wait for a writer), or a file larger than
// `limit` bytes, of which at most that much is ever read.
// The file's bytes, or nothing with `error` naming the file and why.
[[nodiscard]] std::optional<std::string> readTextFile(const std::filesystem::path& path,
                                                      std::size_t limit, std::string& error);

// Writes bytes to a file, replacing it. On failure returns false and says why in `error`.
[[nodiscard]] bool writeFile(const std::filesystem::path& path,
                             const std::vector<std::uint8_t>& bytes, std::string& error);
// Writes bytes to partialFileName(path) beside the file and renames that into
// place, so `path` is always either absent, the old file or the whole new one,
// even when the process dies mid-write. On failure (a full disk, a file-size
// limit) the partial file is removed, and `error` says why.
[[nodiscard]] bool writeFileAtomically(const std::filesystem::path& path,
                                       std::span<const std::uint8_t> bytes, std::string& error);
// ".NAME.partial" in the same folder: hidden, and never taken for the file itself.
[[nodiscard]] std::filesystem::path partialFileName(const std::filesystem::path& path);
// Removes the partial files that writes cut short left in `folder`; returns how many.
int removePartialFiles(const std::filesystem::path& folder);
// Creates a folder and its parents; an existing folder is no error.
[[nodiscard]] bool createFolder(const std::filesystem::path& path, std::string& error);

// After a file of the data folder was written: in a browser, starts writing
// the folder back to the page's storage (as the settings store does after
// each write); nothing on the desktop, where a written file is durable.
void persistDataFolder();

// Folder for the user's data: SDL's preference path for the game (in the
// browser, the folder the page mounts its storage on).
[[nodiscard]] std::filesystem::path defaultDataFolder();

}  // namespace platform
