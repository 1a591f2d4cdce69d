#include "platform/core/settings_store.h"

#include <SDL.h>
#include <sqlite3.h>

#include <chrono>
#include <system_error>

#include "platform/core/detail/browser_storage.h"
#include "platform/core/log.h"

namespace platform {

namespace {

constexpr const char* kSchema =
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
    sqlite3_stmt* get() const { return stmt_; }
    void bind(int i, std::string_view text) {
        sqlite3_bind_text(stmt_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    void bind(int i, std::int64_t v) { sqlite3_bind_int64(stmt_, i, v); }
    int step() { return sqlite3_step(stmt_); }

  private:
    sqlite3_stmt* stmt_ = nullptr;
};

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// Opens the file and checks that it is a healthy store; null when it is not.
sqlite3* openHealthy(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    // A second running copy of the game may hold the lock for a moment.
    sqlite3_busy_timeout(db, 2000);
    bool ok = exec(db, "PRAGMA journal_mode=WAL") && exec(db, "PRAGMA synchronous=FULL");
    if (ok) {
        Statement check(db, "PRAGMA quick_check");
        ok = check && check.step() == SQLITE_ROW &&
             std::string_view(reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0))) ==
                 "ok";
    }
    ok = ok && exec(db, kSchema);
    if (!ok) {
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

void moveAside(const std::filesystem::path& file) {
    const auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    auto aside = file;
    aside += ".corrupt-" + std::to_string(stamp);
    std::error_code ec;
    std::filesystem::rename(file, aside, ec);
    for (const char* suffix : {"-wal", "-shm"}) {
        auto side = file;
        side += suffix;
        std::filesystem::remove(side, ec);
    }
    log::warning("Settings store " + file.string() + " could not be read; moved aside to " +
                 aside.string() + " and started afresh");
}

}  // namespace

struct SettingsStore::Db {
    sqlite3* handle = nullptr;
    int depth = 0;         // nesting of open transactions
    bool refused = false;  // a write inside the open transaction failed
    ~Db() {
        if (handle) sqlite3_close(handle);
    }

    // Runs one prepared write; a refusal inside a transaction refuses the rest.
    bool write(Statement& s, std::string_view key) {
        if (depth > 0 && refused) return false;
        if (s && s.step() == SQLITE_DONE) {
            if (depth == 0) detail::persistDataFolder();
            return true;
        }
        log::error("Settings store: cannot write " + std::string(key) + ": " +
                   sqlite3_errmsg(handle));
        if (depth > 0) refused = true;
        return false;
    }
};

SettingsStore::SettingsStore() : db_(std::make_unique<Db>()) {
    sqlite3_open(":memory:", &db_->handle);
    exec(db_->handle, kSchema);
}

SettingsStore::SettingsStore(const std::filesystem::path& file)
    : db_(std::make_unique<Db>()), file_(file) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    db_->handle = openHealthy(file);
    if (!db_->handle && std::filesystem::exists(file, ec)) {
        moveAside(file);
        db_->handle = openHealthy(file);
    }
    if (!db_->handle) {
        log::error("Settings store " + file.string() +
                   " cannot be opened; settings last only this run");
        file_.clear();
        sqlite3_open(":memory:", &db_->handle);
        exec(db_->handle, kSchema);
    }
}

SettingsStore::~SettingsStore() = default;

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
    const auto* text = sqlite3_column_text(s.get(), 0);
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(s.get(), 0)))
                : std::string();
}

bool SettingsStore::hasKey(std::string_view key) const {
    Statement s(db_->handle, "SELECT 1 FROM settings WHERE key = ?1");
    if (!s) return false;
    s.bind(1, key);
    return s.step() == SQLITE_ROW;
}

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

bool SettingsStore::remove(std::string_view key) {
    Statement s(db_->handle, "DELETE FROM settings WHERE key = ?1");
    s.bind(1, key);
    return db_->write(s, key);
}

bool SettingsStore::transaction(const std::function<void()>& writes) {
    Db& db = *db_;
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
    if (!exec(db.handle, "BEGIN IMMEDIATE")) {
        log::error(std::string("Settings store: cannot start a transaction: ") +
                   sqlite3_errmsg(db.handle));
        return false;
    }
    db.depth = 1;
    db.refused = false;
    try {
        writes();
    } catch (...) {
        db.depth = 0;
        exec(db.handle, "ROLLBACK");
        throw;
    }
    db.depth = 0;
    if (!db.refused && exec(db.handle, "COMMIT")) {
        detail::persistDataFolder();
        return true;
    }
    if (!db.refused)
        log::error(std::string("Settings store: cannot commit: ") + sqlite3_errmsg(db.handle));
    exec(db.handle, "ROLLBACK");
    return false;
}

std::filesystem::path defaultDataFolder() {
#ifdef __EMSCRIPTEN__
    // The page mounts the browser's IndexedDB here before the program starts.
    return "/data";
#endif
    char* path = SDL_GetPrefPath("Brixolan", "Brixolan");
    if (!path) return std::filesystem::current_path() / "brixolan-data";
    std::filesystem::path out(path);
    SDL_free(path);
    return out;
}

}  // namespace platform
