/*
 * Writes byte buffers to disk, either directly or through a hidden partial file that is renamed
 * over the target once complete. The partial name follows from the target's name alone, so
 * removePartialFiles() can recognise by pattern what an interrupted run left in a folder. Writing
 * and folder creation report failure as false plus a message, and leave the message untouched on
 * success.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/render/render_texture.h"

namespace platform {

namespace {

constexpr const char* kPartialSuffix = ".partial";

// Writes all of `bytes` to a new file at `path`; errno tells why it failed.
bool writeWhole(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write() may take fewer bytes than asked, so each turn goes on from `done`; EINTR means
        // nothing was written and the call is repeated.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // close() can overwrite errno, so the reason is saved first. A write of zero bytes
            // sets no errno and is reported as a full disk.
            const int why = n < 0 ? errno : ENOSPC;
            ::close(fd);
            errno = why;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0;
}

}  // namespace

bool writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes,
               std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot open " + path.string() + " for writing: " + std::strerror(errno);
        return false;
    }
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the stream's buffer, so the check below also catches errors that surface
    // only then.
    file.close();
    if (!file) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

std::filesystem::path partialFileName(const std::filesystem::path& path) {
    // "out/a.png" becomes "out/.a.png.partial": the same folder, because rename() cannot cross
    // file systems.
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
    // Replaces an existing target in one step, so a reader opening it finds the old content or the
    // new, not a mixture.
    if (std::rename(partial.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + partial.string() + " to " + path.filename().string() + ": " +
                std::strerror(errno);
        ::unlink(partial.c_str());
        return false;
    }
    return true;
}

int removePartialFiles(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> partial;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // At least one character must stand between the dot and the suffix: ".a.partial" matches,
        // ".partial" does not.
        if (name.size() > 1 + std::strlen(kPartialSuffix) && name.front() == '.' &&
            name.ends_with(kPartialSuffix))
            partial.push_back(it->path());
    }
    int removed = 0;
    // Removal waits until the walk is over, so the folder does not change under the iterator.
    for (const auto& p : partial)
        if (std::filesystem::remove(p, ec)) ++removed;
    return removed;
}

bool createFolder(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec || !std::filesystem::is_directory(path)) {
        error = "cannot create folder " + path.string() + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

}  // namespace platform
