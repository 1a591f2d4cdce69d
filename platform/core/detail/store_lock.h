#pragma once
// An exclusive lock between processes on a lock file beside the settings
// store, held while a copy of the game opens, checks and (when it is damaged
// or not ours) replaces the store, so that two copies never judge or move the
// same file at once. The lock file stays; the lock goes with the holder
// (its closing, or its process ending in any way).

#include <chrono>
#include <filesystem>
#include <string>

namespace platform::detail {

class StoreLock {
  public:
    enum class State {
        Held,         // this process holds the lock
        Unavailable,  // no lock file can be made here (a read-only folder)
        Busy,         // another process held it past the deadline
    };

    // Takes the lock on `lockFile` (created when missing), waiting for
    // another holder until `deadline`.
    StoreLock(const std::filesystem::path& lockFile,
              std::chrono::steady_clock::time_point deadline);
    ~StoreLock();
    StoreLock(const StoreLock&) = delete;
    StoreLock& operator=(const StoreLock&) = delete;

    [[nodiscard]] State state() const { return state_; }
    // Why the lock is not held, for the log.
    [[nodiscard]] const std::string& reason() const { return reason_; }

  private:
    [[maybe_unused]] int fd_ = -1;  // a web page keeps no lock file
    State state_ = State::Unavailable;
    std::string reason_;
};

}  // namespace platform::detail
