#include "platform/core/detail/store_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace platform::detail {

StoreLock::StoreLock(const std::filesystem::path& lockFile,
                     std::chrono::steady_clock::time_point deadline) {
#ifdef __EMSCRIPTEN__
    // One page runs one copy; its tabs are kept apart by the page itself.
    (void)lockFile;
    (void)deadline;
    state_ = State::Held;
#else
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        reason_ = std::string("cannot make the lock file: ") + std::strerror(errno);
        return;
    }
    // flock, not fcntl: its lock belongs to this descriptor alone, so no other
    // descriptor of the same file closed in this process releases it.
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) {
            reason_ = std::string("cannot lock the lock file: ") + std::strerror(errno);
            return;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            state_ = State::Busy;
            reason_ = "another copy of the game holds its lock file";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    state_ = State::Held;
#endif
}

StoreLock::~StoreLock() {
#ifndef __EMSCRIPTEN__
    if (fd_ >= 0) ::close(fd_);  // releases the lock
#endif
}

}  // namespace platform::detail
