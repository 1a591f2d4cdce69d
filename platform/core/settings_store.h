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
// Several copies of the game may share the file: a write that depends on what
// is stored (a best score, a table) reads and writes inside one transaction,
// or is one statement (raiseInt), so no copy's write undoes another's.
//
// The store is an SQLite file. One that is damaged or not ours (a database
// holding any table besides ours) is moved aside (with a log line) and a
// fresh one is started; copies opening it at once take turns, through a lock
// on `settings.db.lock` beside it, so only one moves it. One that cannot be used now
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

    [[nodiscard]] std::int64_t getInt(std::string_view key) const;
    [[nodiscard]] std::string getString(std::string_view key) const;
    [[nodiscard]] bool hasKey(std::string_view key) const;
    [[nodiscard]] bool setInt(std::string_view key, std::int64_t value);
    [[nodiscard]] bool setString(std::string_view key, std::string_view value);
    [[nodiscard]] bool remove(std::string_view key);
    // Stores `value` unless the stored integer is already at least as large,
    // in one statement: two copies raising at once keep the larger. True when
    // the stored value is then at least `value`, durably.
    [[nodiscard]] bool raiseInt(std::string_view key, std::int64_t value);

    // Runs `writes` (set and remove calls on this store) as one transaction:
    // true when all of them are durable together, false when none happened.
    // Inside it a write returns true when accepted; after one is refused the
    // rest are refused too. If `writes` throws, nothing happened and the
    // exception goes on. A transaction inside another joins it.
    [[nodiscard]] bool transaction(const std::function<void()>& writes);

    // Called around every write that is made durable on its own (a set,
    // remove or raise outside a transaction, or a whole transaction):
    // `before` ahead of it, `after` once it committed a change (not when it
    // failed or changed nothing).
    // A page uses them to bring in what other tabs stored and to write the
    // data folder back; unset, nothing is called.
    struct WriteHooks {
        std::function<void()> before;
        std::function<void()> after;
    };
    void setWriteHooks(WriteHooks hooks);

    // The file in use; empty when the store lives in memory. A read-only file
    // is in use too.
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

    // Commits that changed the file so far, each one synced to disk (a write
    // outside a transaction, or a transaction); 0 in memory.
    [[nodiscard]] std::uint64_t syncedCommits() const;
    // The value of the pragma `name` (letters and underscores) on the
    // store's own connection, for diagnostics; "" when there is none.
    [[nodiscard]] std::string pragma(std::string_view name) const;

  private:
    struct Db;
    std::unique_ptr<Db> db_;
    std::filesystem::path file_;
};

}  // namespace platform
