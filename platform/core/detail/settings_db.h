#pragma once
// SQLite side of the settings store: statements, and opening a store file
// with a verdict on what was found there.

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform::detail {

constexpr const char* kSettingsSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " int_value INTEGER,"
    " text_value TEXT)";

// A statement that finalizes itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    explicit operator bool() const { return stmt_ != nullptr; }
    [[nodiscard]] sqlite3_stmt* get() const { return stmt_; }
    void bind(int i, std::string_view text) {
        sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void bind(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
    int step() { return sqlite3_step(stmt_); }
    [[nodiscard]] std::string_view text(int column) const {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return t ? std::string_view(t,
                                    static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                 : std::string_view();
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

inline bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

enum class StoreVerdict {
    Healthy,   // ours, readable and writable
    ReadOnly,  // ours and readable, but nothing can be written
    NotOurs,   // not a database, damaged, or someone else's table: safe to move aside
    Unusable,  // busy past the timeout, an I/O error, a full disk: the file is left alone
};

struct OpenedStore {
    sqlite3* db = nullptr;  // set unless Unusable; the caller closes it (NotOurs: once moved aside)
    StoreVerdict verdict = StoreVerdict::Unusable;
    std::string reason;  // why, for the log, when not Healthy
};

// While another connection holds the store, each statement on `db` tries
// again every millisecond for up to `timeout`.
void waitWhileBusy(sqlite3* db, std::chrono::milliseconds timeout);

// Opens (creating when missing) and checks the store at `file`. A store that
// another copy of the game holds locked is waited for until `deadline`, every
// step included. Nothing is written to a file before it is found to be ours
// (or new). A healthy store that can only be read (a read-only folder without
// its -shm file) is opened immutable.
OpenedStore openStore(const std::filesystem::path& file,
                      std::chrono::steady_clock::time_point deadline);

// Renames a store that is not ours, with its -wal and -shm files, to a name
// no other process picks (the time, the process id and a random suffix); the
// new name, or nothing (and `error`) when it stays put.
[[nodiscard]] std::optional<std::filesystem::path> moveStoreAside(const std::filesystem::path& file,
                                                                  std::string& error);

}  // namespace platform::detail
