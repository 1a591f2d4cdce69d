#include "platform/core/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace platform {
namespace {

std::string sizeText(std::size_t bytes) {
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

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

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
    if (static_cast<std::uintmax_t>(info.st_size) > limit) return tooLarge();
    // One byte past the limit tells a file of exactly the limit from a larger one.
    std::string text;
    char chunk[1 << 16];
    while (text.size() <= limit) {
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

}  // namespace platform
