#pragma once
// Persistent settings: integers and strings under string keys. A missing key
// reads 0 or "". A write that returns true is durable when the call returns;
// false means it did not happen (and was logged).
//
//     store.transaction([&] {
//         store.setInt("HiScoreValues0", 500);
//         store.setString("HiScoreNames0", "Ann");
//     });  // both durable together, or neither
//
// The store is an SQLite file. One that is damaged or not ours is moved aside
// (with a log line) and a fresh one is started. One that cannot be used now
// (held by another copy past the busy timeout, an I/O error, a full disk) is
// left alone and the store lives in memory for this run; a read-only one is
// read, and its writes return false. Each of these says so once in the log.
// Without a file (tests) the store lives in memory.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class SettingsStore {
  public:
    // In memory only.
    SettingsStore();
    // Backed by `file`; its folder is created when missing. Another copy of
    // the game holding the store is waited for up to `busyTimeout`.
    explicit SettingsStore(const std::filesystem::path& file,
                           std::chrono::milliseconds busyTimeout = std::chrono::seconds(2));
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    std::int64_t getInt(std::string_view key) const;
    std::string getString(std::string_view key) const;
    bool hasKey(std::string_view key) const;
    bool setInt(std::string_view key, std::int64_t value);
    bool setString(std::string_view key, std::string_view value);
    bool remove(std::string_view key);

    // Runs `writes` (set and remove calls on this store) as one transaction:
    // true when all of them are durable together, false when none happened.
    // Inside it a write returns true when accepted; after one is refused the
    // rest are refused too. If `writes` throws, nothing happened and the
    // exception goes on. A transaction inside another joins it.
    bool transaction(const std::function<void()>& writes);

    // The file in use; empty when the store lives in memory. A read-only file
    // is in use too.
    const std::filesystem::path& file() const { return file_; }

  private:
    struct Db;
    std::unique_ptr<Db> db_;
    std::filesystem::path file_;
};

// Folder for the user's data: SDL's preference path for the game.
std::filesystem::path defaultDataFolder();

}  // namespace platform
