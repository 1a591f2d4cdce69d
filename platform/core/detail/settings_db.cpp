#include "platform/core/detail/settings_db.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <random>
#include <system_error>

namespace platform::detail {
namespace {

using SteadyClock = std::chrono::steady_clock;

bool isBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

StoreVerdict verdictOf(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return StoreVerdict::NotOurs;
        default:
            return StoreVerdict::Unusable;
    }
}

// Runs `attempt` again while the store is busy, until the deadline. Some
// steps (setting the journal mode on a store another copy is creating) report
// "locked" at once, without the busy handler's wait.
template <typename Attempt>
int retryWhileBusy(SteadyClock::time_point deadline, Attempt attempt) {
    int rc = attempt();
    while (isBusy(rc) && SteadyClock::now() < deadline) {
        sqlite3_sleep(5);
        rc = attempt();
    }
    return rc;
}

struct Opener {
    sqlite3* db;
    SteadyClock::time_point deadline;
    OpenedStore fail(int rc, std::string_view step) {
        OpenedStore out;
        out.verdict = verdictOf(rc);
        out.reason = std::string(step) + ": " + sqlite3_errstr(rc);
        return notOurs(out);
    }
    // A store that is not ours stays open until it is moved aside: closing it
    // would delete its -wal.
    OpenedStore notOurs(OpenedStore out) {
        if (out.verdict == StoreVerdict::NotOurs) {
            out.db = db;
        } else {
            sqlite3_close(db);
        }
        return out;
    }
    int exec(const char* sql) {
        return retryWhileBusy(deadline,
                              [&] { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); });
    }
    // The first column of the first row of `sql` into `out`; SQLITE_OK or the error.
    int queryText(const char* sql, std::string& out) {
        return retryWhileBusy(deadline, [&] {
            Statement s(db, sql);
            const int step = s ? s.step() : sqlite3_errcode(db);
            if (step == SQLITE_ROW) out = s.text(0);
            return step == SQLITE_ROW ? SQLITE_OK : step;
        });
    }
};

// The columns and key of the settings table, or "" when there is none.
constexpr std::string_view kOurLayout = "key:1,int_value:0,text_value:0";
constexpr const char* kLayoutQuery =
    "SELECT group_concat(name || ':' || pk) FROM (SELECT name, pk FROM "
    "pragma_table_info('settings') ORDER BY cid)";
// Tables and views beside ours (SQLite's own sqlite_ tables aside), or "".
constexpr const char* kForeignTablesQuery =
    "SELECT coalesce(group_concat(name, ', '), '') FROM sqlite_master WHERE "
    "type IN ('table', 'view') AND name <> 'settings' AND substr(name, 1, 7) <> 'sqlite_'";

bool isReadOnly(int rc) {
    return (rc & 0xff) == SQLITE_READONLY;
}

// `file` as an SQLite URI that reads it as it stands, without -wal or -shm.
std::string immutableUri(const std::filesystem::path& file) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "file:";
    for (const char ch : file.string()) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '/' || c == '.' || c == '_' || c == '-' || c == '~') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    return out + "?immutable=1";
}

// SQLite's own busy wait sleeps longer and longer (up to 100 ms a try), so
// that among several copies waiting for the store, one can lose every try for
// the whole timeout. Trying every millisecond gives each its turn.
int busyWait(void* timeoutMs, int tries) {
    if (tries >= static_cast<int>(reinterpret_cast<std::intptr_t>(timeoutMs))) return 0;
    sqlite3_sleep(1);
    return 1;
}

}  // namespace

void waitWhileBusy(sqlite3* db, std::chrono::milliseconds timeout) {
    const auto ms = static_cast<std::intptr_t>(std::max<std::int64_t>(timeout.count(), 0));
    sqlite3_busy_handler(db, busyWait, reinterpret_cast<void*>(ms));
}

OpenedStore openStore(const std::filesystem::path& file, SteadyClock::time_point deadline) {
    Opener o{nullptr, deadline};
    auto open = [&](const std::string& name, int flags) {
        const int rc = sqlite3_open_v2(name.c_str(), &o.db, flags, nullptr);
        sqlite3_extended_result_codes(o.db, 1);
        waitWhileBusy(o.db, std::chrono::duration_cast<std::chrono::milliseconds>(
                                deadline - SteadyClock::now()));
        return rc;
    };
    int rc = open(file.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (rc != SQLITE_OK) return o.fail(rc, "open");

    // Everything is looked at before anything is written: a database that is
    // not ours is never changed.
    std::string check;
    rc = o.queryText("PRAGMA quick_check", check);
    if (isReadOnly(rc)) {
        // A store in WAL mode is read through its -shm file, which a read-only
        // folder cannot hold: read the file as it stands.
        sqlite3_close(o.db);
        o.db = nullptr;
        rc = open(immutableUri(file), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
        if (rc != SQLITE_OK) return o.fail(rc, "open read-only");
        rc = o.queryText("PRAGMA quick_check", check);
    }
    if (rc != SQLITE_OK) return o.fail(rc, "integrity check");
    if (check != "ok")
        return o.notOurs({nullptr, StoreVerdict::NotOurs, "integrity check: " + check});

    std::string layout;
    if ((rc = o.queryText(kLayoutQuery, layout)) != SQLITE_OK) return o.fail(rc, "table layout");
    if (!layout.empty() && layout != kOurLayout)
        return o.notOurs(
            {nullptr, StoreVerdict::NotOurs, "a table named settings that is not ours"});
    std::string foreign;
    if ((rc = o.queryText(kForeignTablesQuery, foreign)) != SQLITE_OK)
        return o.fail(rc, "table list");
    if (!foreign.empty())
        return o.notOurs({nullptr, StoreVerdict::NotOurs, "tables that are not ours: " + foreign});

    if (sqlite3_db_readonly(o.db, "main") == 1) return {o.db, StoreVerdict::ReadOnly, "read-only"};
    if ((rc = o.exec("PRAGMA journal_mode=WAL")) != SQLITE_OK) {
        if (isReadOnly(rc)) return {o.db, StoreVerdict::ReadOnly, "read-only"};
        return o.fail(rc, "journal mode");
    }
    if ((rc = o.exec("PRAGMA synchronous=FULL")) != SQLITE_OK) return o.fail(rc, "synchronous");
    if (layout.empty() && (rc = o.exec(kSettingsSchema)) != SQLITE_OK) {
        if (isReadOnly(rc)) return {o.db, StoreVerdict::ReadOnly, "read-only"};
        return o.fail(rc, "creating the table");
    }
    return {o.db, StoreVerdict::Healthy, {}};
}

std::optional<std::filesystem::path> moveStoreAside(const std::filesystem::path& file,
                                                    std::string& error) {
    namespace fs = std::filesystem;
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
    // Two processes moving stores aside in the same second never pick one name.
    char unique[40];
    std::snprintf(unique, sizeof unique, "-%ld-%08x", static_cast<long>(::getpid()),
                  static_cast<unsigned>(std::random_device{}()));
    auto withSuffix = [](fs::path p, std::string_view suffix) { return p += suffix; };

    std::error_code ec;
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = withSuffix(file, ".corrupt-" + std::string(stamp) + unique +
                                     (n > 1 ? "-" + std::to_string(n) : std::string()));
        if (!fs::exists(aside, ec) && !fs::exists(withSuffix(aside, "-wal"), ec)) break;
        if (n == 1000) {
            error = "no free name next to it";
            return std::nullopt;
        }
    }
    fs::rename(file, aside, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // A -wal with pages in it holds the newest part of the old store: it goes
    // with it (its -shm too), and must not be read into a fresh one. An empty
    // one holds nothing and is reset by the fresh store.
    const fs::path wal = withSuffix(file, "-wal");
    if (fs::exists(wal, ec) && fs::file_size(wal, ec) > 0 && !ec) {
        for (const char* side : {"-wal", "-shm"}) {
            const fs::path from = withSuffix(file, side);
            if (!fs::exists(from, ec)) continue;
            fs::rename(from, withSuffix(aside, side), ec);
            if (ec) {
                error = "moved to " + aside.string() + " but its " + side +
                        " file stays: " + ec.message();
                return std::nullopt;
            }
        }
    }
    return aside;
}

}  // namespace platform::detail
