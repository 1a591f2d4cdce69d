/*
 * Reads and writes whole files, reporting failures as text. Reading accepts regular files only, up
 * to a size limit. An atomic write fills a partial file beside the target and renames it into
 * place, so the target's name shows either the old content or the complete new one.
 * removePartialFiles() clears what interrupted writes left behind, and must not run during a write
 * in that folder, whose partial file it would delete.
 */
#include "platform/core/files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

namespace platform {
namespace {

// Both the naming and the clean-up of partial files use this; after a change, leftovers with the
// former suffix are no longer found.
constexpr const char* kPartialSuffix = ".partial";

// Writes all of `bytes` to a new file at `path`; errno tells why it failed.
bool writeWhole(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write() may take fewer bytes than asked, so the loop goes on from what is done.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so ENOSPC is reported for it. The code is saved
            // because close() may overwrite errno before the caller reads it.
            const int why = n < 0 ? errno : ENOSPC;
            ::close(fd);
            errno = why;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // Some write errors are reported only on closing, so this result counts too.
    return ::close(fd) == 0;
}

std::string sizeText(std::size_t bytes) {
    // Exact multiples of 2^20 are shown in MB: 8388608 gives "8 MB", 8388609 gives "8388609
    // bytes".
    if (bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

// Why a file of this kind is not read, or empty for a regular file.
std::string refusal(const std::string& name, mode_t mode) {
    if (S_ISREG(mode)) return {};
    if (S_ISDIR(mode)) return name + " is a directory, not a file";
    if (S_ISFIFO(mode)) return name + " is a pipe, not a file";
    if (S_ISSOCK(mode)) return name + " is a socket, not a file";
    return name + " is a device or other special file, not a file";
}

// Closes its descriptor on every early return of readTextFile(). A negative number from a failed
// open is held but not closed; copying is barred because two owners would close the same number
// twice.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    [[nodiscard]] int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::optional<std::string> readTextFile(const std::filesystem::path& path, std::size_t limit,
                                        std::string& error) {
    const std::string name = path.string();
    auto refuse = [&](std::string why) {
        error = std::move(why);
        return std::nullopt;
    };
    auto failed = [&](int code) {
        return refuse(name + ": cannot be read (" + std::strerror(code) + ")");
    };
    auto tooLarge = [&] {
        return refuse(name + " is larger than " + sizeText(limit) +
                      "; it cannot be a file of ours");
    };
    // Looked at first, so that a device is never opened at all.
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) return failed(errno);
    if (std::string why = refusal(name, info.st_mode); !why.empty()) return refuse(why);
    // Opened without waiting (a pipe put in its place meanwhile would block
    // for a writer), then checked again: what is read is what was opened.
    const FileDescriptor file(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) return failed(errno);
    if (::fstat(file.get(), &info) != 0) return failed(errno);
    if (std::string why = refusal(name, info.st_mode); !why.empty()) return refuse(why);
    // Turns away a large file before any of it is read; the loop below still keeps the limit by
    // itself.
    if (static_cast<std::uintmax_t>(info.st_size) > limit) return tooLarge();
    // One byte past the limit tells a file of exactly the limit from a larger one.
    std::string text;
    char chunk[1 << 16];
    while (text.size() <= limit) {
        // With a limit of 100 and 100 bytes read, this asks for 1 more: getting it makes 101 and
        // ends the loop as too large, getting 0 means the file fits.
        const std::size_t want = std::min(sizeof chunk, limit + 1 - text.size());
        const ssize_t got = ::read(file.get(), chunk, want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return failed(errno);
        if (got == 0) break;
        text.append(chunk, static_cast<std::size_t>(got));
    }
    if (text.size() > limit) return tooLarge();  // it grew while it was read
    return text;
}

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
               std::string& error) {
    // Opening empties an existing file, so a failure after this does not bring its old content
    // back.
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot open " + path.string() + " for writing: " + std::strerror(errno);
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream's buffer, so the test below also catches an error that appears
    // only then.
    file.close();
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

// For "a/save.txt" this gives "a/.save.txt.partial". Staying in the same folder lets rename()
// replace the target in one step. The name is fixed for each path, so writers of one path must
// take turns.
std::filesystem::path partialFileName(const std::filesystem::path& path) {
    return path.parent_path() / ("." + path.filename().string() + kPartialSuffix);
}

bool writeFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                         std::string& error) {
    const std::filesystem::path partial = partialFileName(path);
    if (!writeWhole(partial, bytes)) {
        // The message is built before unlink(), which may change errno.
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        ::unlink(partial.c_str());
        return false;
    }
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + partial.string() + " to " + path.filename().string() + ": " +
                std::strerror(errno);
        ::unlink(partial.c_str());
        return false;
    }
    return true;
}

int removePartialFiles(const std::filesystem::path& folder) {
    // Paths are collected first and removed afterwards, so the folder does not change under the
    // iterator. A folder that cannot be opened sets ec and gives 0.
    std::vector<std::filesystem::path> partial;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The size test asks for at least one character between dot and suffix: ".a.partial" has
        // 10 > 9 and matches, "..partial" has 9 and does not.
        if (name.size() > 1 + std::strlen(kPartialSuffix) && name.front() == '.' &&
            name.ends_with(kPartialSuffix))
            partial.push_back(it->path());
    }
    int removed = 0;
    for (const auto& p : partial)
        if (std::filesystem::remove(p, ec)) ++removed;
    return removed;
}

bool createFolder(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // A folder that already exists counts as success, as create_directories() sets no error for
    // it.
    if (ec || !std::filesystem::is_directory(path)) {
        error = "cannot create folder " + path.string() + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

std::filesystem::path defaultDataFolder() {
#ifdef __EMSCRIPTEN__
    // The page mounts the browser's IndexedDB here before the program starts.
    return "/data";
#endif
    char* path = SDL_GetPrefPath("Brixolan", "Brixolan");
    if (!path) return std::filesystem::current_path() / "brixolan-data";
    // SDL allocated the string, so it is copied before being freed.
    std::filesystem::path out(path);
    SDL_free(path);
    return out;
}

}  // namespace platform
