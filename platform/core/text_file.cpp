#include "platform/core/text_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace platform {
namespace {

std::string sizeText(std::size_t bytes) {
    if (bytes % (std::size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

std::optional<std::string> readTextFile(const std::filesystem::path& path, std::size_t limit,
                                        std::string& error) {
    namespace fs = std::filesystem;
    const std::string name = path.string();
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (ec) {
        error = name + ": cannot be read (" + ec.message() + ")";
        return std::nullopt;
    }
    if (fs::is_directory(status)) {
        error = name + " is a directory, not a file";
        return std::nullopt;
    }
    if (!fs::is_regular_file(status) && !fs::is_fifo(status)) {
        error = name + " is a device or other special file, not a file";
        return std::nullopt;
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name.c_str(), "rb"),
                                                               std::fclose);
    if (!file) {
        error = name + ": cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    // One byte past the limit tells a file of exactly the limit from a larger one.
    std::string text;
    char chunk[1 << 16];
    while (text.size() <= limit) {
        const std::size_t want = std::min(sizeof chunk, limit + 1 - text.size());
        const std::size_t got = std::fread(chunk, 1, want, file.get());
        text.append(chunk, got);
        if (got < want) break;
    }
    if (std::ferror(file.get())) {
        error = name + ": cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    if (text.size() > limit) {
        error = name + " is larger than " + sizeText(limit) + "; it cannot be a file of ours";
        return std::nullopt;
    }
    return text;
}

}  // namespace platform
