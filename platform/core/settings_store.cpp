/*
 * Stores integers and strings in one SQLite table over a single connection. A store begins in
 * memory, and the file constructor swaps in the file's connection only after the file has proved
 * usable, so each failure on the way leaves a working store. Reads query directly; writes go
 * through Db::write, which shares the nesting depth and the refused flag with transaction().
 * Together these decide whether a write commits by itself or waits for the outermost transaction,
 * and the write hooks and the commit count follow those commits.
 */
#include "platform/core/settings_store.h"

#include <cctype>
#include <system_error>
#include <utility>

#include "platform/core/detail/browser_storage.h"
#include "platform/core/detail/settings_db.h"
#include "platform/core/detail/store_lock.h"
#include "platform/core/log.h"

namespace platform {

using detail::exec;
using detail::Statement;

struct SettingsStore::Db {
    sqlite3* handle = nullptr;
    int depth = 0;          // nesting of open transactions
    bool refused = false;   // a write inside the open transaction failed
    bool readOnly = false;  // said once at open; every write fails quietly
    bool onFile = false;
    std::uint64_t syncedCommits = 0;
    sqlite3_int64 changesBefore = 0;  // row changes made before the write began
    WriteHooks hooks;
    ~Db() {
        if (handle) sqlite3_close(handle);
    }

    // The count is taken after the hook, so rows the hook itself changes through this connection
    // are not mistaken for the coming write's.
    void beforeCommit() {
        if (hooks.before) hooks.before();
        changesBefore = sqlite3_total_changes64(handle);
    }
    // A commit that changed no row wrote nothing, and has nothing to pass on.
    void committed() {
        // For example, raiseInt to 300 over a stored 500 succeeds but changes no row, so neither
        // the count nor the `after` hook moves.
        if (sqlite3_total_changes64(handle) == changesBefore) return;
        if (onFile) ++syncedCommits;
        detail::persistDataFolder();
        if (hooks.after) hooks.after();
    }

    // Runs one prepared write; a refusal inside a transaction refuses the rest.
    bool write(Statement& s, std::string_view key) {
        // Returns without logging: a read-only store was reported at open, and the first refusal
        // in a transaction was reported when it happened.
        if (readOnly || (depth > 0 && refused)) return false;
        if (depth == 0) beforeCommit();
        // Outside a transaction SQLite commits as the statement finishes, so SQLITE_DONE here
        // means the change is already committed.
        if (s && s.step() == SQLITE_DONE) {
            if (depth == 0) committed();
            return true;
        }
        log::error("Settings store: cannot write " + std::string(key) + ": " +
                   sqlite3_errmsg(handle));
        // Makes transaction() roll back, even if the caller ignores this false.
        if (depth > 0) refused = true;
        return false;
    }
};

SettingsStore::SettingsStore() : db_(std::make_unique<Db>()) {
    sqlite3_open(":memory:", &db_->handle);
    exec(db_->handle, detail::kSettingsSchema);
}

SettingsStore::SettingsStore(const std::filesystem::path& file,
                             std::chrono::milliseconds busyTimeout)
    : SettingsStore() {
    // A folder that cannot be made raises no exception and is not reported here; opening the store
    // then has to fail and give the reason.
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    const std::string name = "Settings store " + file.string();
    // One deadline serves the lock and both opens, so their waits share busyTimeout instead of
    // each having it anew.
    const auto deadline = std::chrono::steady_clock::now() + busyTimeout;
    // Held until the store is open: a copy starting meanwhile finds the store
    // as this one leaves it, never halfway through being replaced.
    std::filesystem::path lockFile = file;
    lockFile += ".lock";
    const detail::StoreLock lock(lockFile, deadline);
    // Only Busy gives up here. Any other state goes on to open the file, but without Held it may
    // not be moved aside.
    if (lock.state() == detail::StoreLock::State::Busy) {
        log::error(name + " cannot be used (" + lock.reason() +
                   "); it is left as it is and settings last only this run");
        return;
    }
    auto opened = detail::openStore(file, deadline);
    if (opened.verdict == detail::StoreVerdict::NotOurs) {
        // Without the lock another copy could be replacing it too.
        std::string error = lock.reason();
        std::optional<std::filesystem::path> aside;
        if (lock.state() == detail::StoreLock::State::Held)
            aside = detail::moveStoreAside(file, error);
        sqlite3_close(opened.db);
        if (aside) {
            log::warning(name + " could not be read (" + opened.reason + "); moved aside to " +
                         aside->string() + " and started afresh");
            // Tried once more only: a second NotOurs falls to the switch below and leaves the
            // store in memory.
            opened = detail::openStore(file, deadline);
        } else {
            log::error(name + " could not be read (" + opened.reason + ") nor moved aside (" +
                       error + "); settings last only this run");
            return;
        }
    }
    switch (opened.verdict) {
        case detail::StoreVerdict::Healthy:
            break;
        case detail::StoreVerdict::ReadOnly:
            log::warning(name + " is read-only; settings are read but changes last only this run");
            db_->readOnly = true;
            break;
        case detail::StoreVerdict::NotOurs:
        case detail::StoreVerdict::Unusable:
            log::error(name + " cannot be used (" + opened.reason +
                       "); it is left as it is and settings last only this run");
            return;
    }
    // The in-memory database has held only the schema so far, so nothing is lost; from here Db
    // owns and closes the file's connection.
    sqlite3_close(db_->handle);
    db_->handle = opened.db;
    // The open may have spent some of the wait; every later write has it whole.
    detail::waitWhileBusy(db_->handle, busyTimeout);
    db_->onFile = true;
    file_ = file;
}

SettingsStore::~SettingsStore() = default;

// A key holding a string has NULL in int_value, which SQLite reads as 0, the same as a missing
// key.
std::int64_t SettingsStore::getInt(std::string_view key) const {
    Statement s(db_->handle, "SELECT int_value FROM settings WHERE key = ?1");
    if (!s) return 0;
    s.bind(1, key);
    return s.step() == SQLITE_ROW ? sqlite3_column_int64(s.get(), 0) : 0;
}

std::string SettingsStore::getString(std::string_view key) const {
    Statement s(db_->handle, "SELECT text_value FROM settings WHERE key = ?1");
    if (!s) return {};
    s.bind(1, key);
    if (s.step() != SQLITE_ROW) return {};
    // The text is fetched before its byte count, so the count is that of the UTF-8 form, and it is
    // copied by length rather than up to a zero byte.
    const auto* text = sqlite3_column_text(s.get(), 0);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 0)))
                : std::string();
}

// Tells a stored 0 or "" from a missing key, which the getters cannot.
bool SettingsStore::hasKey(std::string_view key) const {
    Statement s(db_->handle, "SELECT 1 FROM settings WHERE key = ?1");
    if (!s) return false;
    s.bind(1, key);
    return s.step() == SQLITE_ROW;
}

// Setting one column clears the other, so a key holds an integer or a string, not both; setString
// mirrors this.
bool SettingsStore::setInt(std::string_view key, std::int64_t value) {
    Statement s(db_->handle,
                "INSERT INTO settings(key, int_value, text_value) VALUES(?1, ?2, NULL) "
                "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL");
    s.bind(1, key);
    s.bind(2, value);
    return db_->write(s, key);
}

bool SettingsStore::setString(std::string_view key, std::string_view value) {
    Statement s(
        db_->handle,
        "INSERT INTO settings(key, int_value, text_value) VALUES(?1, NULL, ?2) "
        "ON CONFLICT(key) DO UPDATE SET int_value = NULL, text_value = excluded.text_value");
    s.bind(1, key);
    s.bind(2, value);
    return db_->write(s, key);
}

// The WHERE guards only the update of an existing key: a missing key is inserted even with -5.
// Over a string, which counts as 0, raising to 10 replaces it and raising to 0 leaves it.
bool SettingsStore::raiseInt(std::string_view key, std::int64_t value) {
    // A key holding no integer reads 0, as getInt has it.
    Statement s(db_->handle,
                "INSERT INTO settings(key, int_value, text_value) VALUES(?1, ?2, NULL) "
                "ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value, text_value = NULL "
                "WHERE coalesce(int_value, 0) < excluded.int_value");
    s.bind(1, key);
    s.bind(2, value);
    return db_->write(s, key);
}

// Removing a missing key also returns true, since the DELETE runs to its end with no row changed.
bool SettingsStore::remove(std::string_view key) {
    Statement s(db_->handle, "DELETE FROM settings WHERE key = ?1");
    s.bind(1, key);
    return db_->write(s, key);
}

bool SettingsStore::transaction(const std::function<void()>& writes) {
    Db& db = *db_;
    // No BEGIN of its own: true from a joined transaction means accepted so far, and durability
    // waits for the outermost commit. A refusal in it refuses the outer one too.
    if (db.depth > 0) {  // joins the transaction already open
        ++db.depth;
        try {
            writes();
        } catch (...) {
            --db.depth;
            throw;
        }
        --db.depth;
        return !db.refused;
    }
    // IMMEDIATE takes the write lock now, waiting out another copy of the game,
    // so that the commit cannot find the store busy.
    if (db.readOnly) return false;
    // Runs ahead of BEGIN, so what the hook brings in is there before `writes` reads the store. It
    // runs even if BEGIN then fails.
    db.beforeCommit();
    if (!exec(db.handle, "BEGIN IMMEDIATE")) {
        log::error(std::string("Settings store: cannot start a transaction: ") +
                   sqlite3_errmsg(db.handle));
        return false;
    }
    // From here write() leaves the hooks and the commit count to this function.
    db.depth = 1;
    db.refused = false;
    try {
        writes();
    } catch (...) {
        // Reset before the exception goes on; otherwise later single writes would pass for part of
        // a transaction and skip their commit steps.
        db.depth = 0;
        exec(db.handle, "ROLLBACK");
        throw;
    }
    // Zero before committed() runs, so a store call made from the `after` hook counts as a write
    // of its own.
    db.depth = 0;
    if (!db.refused && exec(db.handle, "COMMIT")) {
        db.committed();
        return true;
    }
    // A refusal was logged by write(), so only a failed COMMIT is logged here, before ROLLBACK can
    // replace the connection's error message.
    if (!db.refused)
        log::error(std::string("Settings store: cannot commit: ") + sqlite3_errmsg(db.handle));
    // Also needed after a failed COMMIT, which can leave the transaction open and make the next
    // BEGIN fail.
    exec(db.handle, "ROLLBACK");
    return false;
}

void SettingsStore::setWriteHooks(WriteHooks hooks) {
    db_->hooks = std::move(hooks);
}

std::uint64_t SettingsStore::syncedCommits() const {
    return db_->syncedCommits;
}

std::string SettingsStore::pragma(std::string_view name) const {
    for (const char c : name)
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != '_') return {};
    Statement s(db_->handle, ("PRAGMA " + std::string(name)).c_str());
    return s && s.step() == SQLITE_ROW ? std::string(s.text(0)) : std::string();
}

}  // namespace platform
