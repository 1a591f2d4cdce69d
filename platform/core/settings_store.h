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
// The store is an SQLite file. One that cannot be opened or read is moved
// aside (with a log line) and a fresh one is started. Without a file (tests,
// or when no folder can be written) the store lives in memory.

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
    // Backed by `file`; its folder is created when missing.
    explicit SettingsStore(const std::filesystem::path& file);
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

    // The file in use; empty when the store lives in memory.
    const std::filesystem::path& file() const { return file_; }

  private:
    struct Db;
    std::unique_ptr<Db> db_;
    std::filesystem::path file_;
};

// Folder for the user's data: SDL's preference path for the game.
std::filesystem::path defaultDataFolder();

}  // namespace platform
