#pragma once
// Persistent settings: integers and strings under string keys. A missing key
// reads 0 or "". Every write is durable when the call returns.
//
// The store is an SQLite file. One that cannot be opened or read is moved
// aside (with a log line) and a fresh one is started. Without a file (tests,
// or when no folder can be written) the store lives in memory.

#include <cstdint>
#include <filesystem>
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
    void setInt(std::string_view key, std::int64_t value);
    void setString(std::string_view key, std::string_view value);
    void remove(std::string_view key);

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
