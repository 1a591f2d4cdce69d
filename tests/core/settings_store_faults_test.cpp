// The settings store under the faults a player's machine brings: another copy
// of the game starting at the same moment, a store held busy, a full disk, a
// read-only file, and a file that is a database but not ours.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/core/settings_store.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// A store may be moved with its -wal and -shm beside it. Those two are skipped here, so one
// damaged store counts as 1 however many companions went with it.
int asidesIn(const fs::path& folder) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const auto name = entry.path().filename().string();
        n += name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") &&
             !name.ends_with("-shm");
    }
    return n;
}

// Goes through SQLite directly and read-only, so looking at the file neither creates it nor moves
// it aside as opening a SettingsStore might. Each step runs only if the one before it worked. A
// sound database answers with the single row "ok", a damaged one with a description of the damage.
// The finalize and close calls also run after a failure, since a failed open can still leave a
// handle to release, and both accept null.
bool integrityOk(const fs::path& file) {
    sqlite3* db = nullptr;
    bool ok =
        sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    sqlite3_stmt* s = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
         sqlite3_step(s) == SQLITE_ROW &&
         std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok";
    sqlite3_finalize(s);
    sqlite3_close(db);
    return ok;
}

// The store closes on return, so callers can then lock the file, change its mode or measure its
// size. ASSERT_TRUE needs a function returning void, and it leaves this helper only: the calling
// test goes on.
void storeBestScore(const fs::path& file, std::int64_t score) {
    SettingsStore store(file);
    ASSERT_TRUE(store.setInt("HighScores", score));
}

// Exit statuses of the children below.
enum Outcome { Fine = 0, MovedAside = 10, InMemory, WriteLost, WrongValue, WriteAccepted, Noisy };

}  // namespace

TEST(SettingsStoreFaults, TwoCopiesOpeningAFreshStoreAtOnceNeitherMoveItAsideNorLoseAWrite) {
    TempFolder tmp;
    for (int round = 0; round < 50; ++round) {
        // The folder is not created here: each round starts with no folder and no file, so both
        // copies also race to make them.
        const fs::path folder = tmp.path / std::to_string(round);
        const fs::path file = folder / "settings.db";
        StartingGate gate;
        pid_t copies[2];
        for (int k = 0; k < 2; ++k) {
            // A child is a process of its own, and a failed EXPECT in it would not reach the
            // parent's results. It therefore reports through its exit status, which the parent
            // compares with Fine.
            copies[k] = forkChild([&, k] {
                gate.wait();
                log::Capture capture;
                log::setQuiet(true);
                // Only the taking of turns is tested, not how long one lasts
                // on a loaded machine.
                SettingsStore store(file, std::chrono::minutes(1));
                if (capture.contains("moved aside")) return MovedAside;
                if (store.file().empty()) return InMemory;
                // Each copy writes a key of its own, so neither can hide the loss of the other's
                // write by overwriting it.
                return store.setInt("copy" + std::to_string(k), round) ? Fine : WriteLost;
            });
        }
        gate.open();
        EXPECT_EQ(waitChild(copies[0]), Fine) << "round " << round;
        EXPECT_EQ(waitChild(copies[1]), Fine) << "round " << round;
        // This must come before the store below is opened: a SettingsStore could move a damaged
        // file aside and leave a sound one in its place.
        ASSERT_TRUE(integrityOk(file)) << "round " << round;
        SettingsStore after(file);
        EXPECT_EQ(after.getInt("copy0"), round);
        EXPECT_EQ(after.getInt("copy1"), round);
        EXPECT_EQ(asidesIn(folder), 0) << "round " << round;
        // One bad round is enough to report, so the remaining ones are not run.
        if (HasFailure()) break;
    }
}

TEST(SettingsStoreFaults, AStoreHeldBusyIsLeftAloneAndKeepsItsSettings) {
    TempFolder tmp;
    const fs::path file = tmp.path / "settings.db";
    storeBestScore(file, 700);
    sqlite3* holder = nullptr;  // another program holding the store locked
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &holder), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone still lets others read. The exclusive locking mode, set
    // before the first access to the file, keeps readers out as well, so the store below cannot
    // even look at its settings.
    ASSERT_EQ(sqlite3_exec(holder, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    {
        log::Capture capture;
        log::setQuiet(true);
        // The holder keeps its lock until after this scope, so a longer wait could not succeed and
        // would only slow the test.
        SettingsStore store(file, std::chrono::milliseconds(50));
        log::setQuiet(false);
        EXPECT_TRUE(capture.contains("left as it is")) << "one clear line";
        EXPECT_FALSE(capture.contains("moved aside"));
        // An empty file() means that the store runs in memory. The 10 written next is accepted
        // there but never reaches the disk, which is why 700 is read back at the end.
        EXPECT_TRUE(store.file().empty());
        EXPECT_TRUE(store.setInt("HighScores", 10));  // kept for this run
    }
    // Closing the connection ends its open transaction and drops the lock. Without this the last
    // check would meet a busy store as well.
    sqlite3_close(holder);
    EXPECT_EQ(asidesIn(tmp.path), 0);
    EXPECT_EQ(SettingsStore(file).getInt("HighScores"), 700);
}

TEST(SettingsStoreFaults, AFullDiskLeavesAHealthyStoreWhereItIs) {
    TempFolder tmp;
    const fs::path file = tmp.path / "settings.db";
    storeBestScore(file, 700);
    // The size limit and the ignored signal apply to a whole process, and a lowered hard limit
    // cannot be raised again without privilege. In a child they end with it, and the checks after
    // it run without a limit.
    const int status = waitChild(forkChild([&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // No file may grow past the store's present size, and that holds for its -wal too. By
        // default, exceeding the limit kills the process with SIGXFSZ. With that signal ignored
        // the write fails with an error instead, much as on a full disk.
        const rlimit limit{static_cast<rlim_t>(fs::file_size(file)),
                           static_cast<rlim_t>(fs::file_size(file))};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        log::Capture capture;
        log::setQuiet(true);
        SettingsStore store(file);
        if (capture.contains("moved aside")) return MovedAside;
        // Two endings are accepted: the file is open and still gives 700, or the store has fallen
        // back to memory, where the old score is not expected.
        if (store.getInt("HighScores") != 700 && !store.file().empty()) return WrongValue;
        // The text is 1 << 16 = 65536 bytes long, so storing it would need a file larger than the
        // limit allows. A store that still claims success has acknowledged a write it cannot keep.
        if (!store.file().empty() && store.setString("HiScoreNames0", std::string(1 << 16, 'x')))
            return WriteAccepted;
        return Fine;
    }));
    EXPECT_EQ(status, Fine);
    EXPECT_EQ(asidesIn(tmp.path), 0);
    EXPECT_TRUE(integrityOk(file));
    EXPECT_EQ(SettingsStore(file).getInt("HighScores"), 700);
}

TEST(SettingsStoreFaults, AReadOnlyStoreIsReadSaysSoOnceAndRefusesWrites) {
    TempFolder tmp;
    const fs::path file = tmp.path / "settings.db";
    storeBestScore(file, 700);
    ::chmod(file.c_str(), 0444);
    ::chmod(tmp.path.c_str(), 0777);  // its -wal and -shm can still be made
    const int status = waitChild(forkChild([&] {
        // Root passes over permission bits, so the child gives up root before opening the store.
        // The group goes first, because after setuid the process may no longer change it. If
        // either call fails, the status differs from Fine and the test fails instead of passing
        // without having tested anything.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return InMemory;
        log::Capture capture;
        log::setQuiet(true);
        SettingsStore store(file);
        if (store.file().empty()) return InMemory;
        if (store.getInt("HighScores") != 700) return WrongValue;
        // Each way of writing must report the refusal. The inner result is dropped on purpose: the
        // transaction itself has to return false although its function ends normally.
        if (store.setInt("HighScores", 800) || store.remove("HighScores") ||
            store.transaction([&] { (void)store.setInt("HighScores", 900); }))
            return WriteAccepted;
        // Checked last, after the refused writes, so a store that logged a line for each of them
        // would be found out here.
        if (capture.lines().size() != 1 || !capture.contains("read-only")) return Noisy;
        return Fine;
    }));
    EXPECT_EQ(status, Fine);
    ::chmod(file.c_str(), 0644);
    EXPECT_EQ(SettingsStore(file).getInt("HighScores"), 700);
}

TEST(SettingsStoreFaults, ADamagedStoreThatCannotBeMovedAsideIsNotSaidToBe) {
    TempFolder tmp;
    const fs::path folder = tmp.path / "locked";
    fs::create_directories(folder);
    const fs::path file = folder / "settings.db";
    // The temporary stream closes at the end of this statement, so all 4096 bytes are written
    // before the modes change.
    std::ofstream(file, std::ios::binary) << std::string(4096, '\x7f');
    ::chmod(file.c_str(), 0666);
    ::chmod(tmp.path.c_str(), 0755);
    ::chmod(folder.c_str(), 0555);  // nothing in it can be renamed
    // Renaming a file needs write permission on its folder, not on the file. Root would have it in
    // spite of mode 0555, hence the same change of user as above.
    const int status = waitChild(forkChild([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return InMemory;
        log::Capture capture;
        log::setQuiet(true);
        SettingsStore store(file);
        // Looks for the longer phrase that claims a finished move, so that a line telling of the
        // failure may itself contain "moved aside".
        if (capture.contains("moved aside to")) return MovedAside;
        // Unlike the read-only store, this one has nothing readable to offer, so it must run in
        // memory and accept writes there.
        if (!store.file().empty() || !store.setInt("HighScores", 1)) return WrongValue;
        return capture.lines().size() == 1 ? Fine : Noisy;
    }));
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(status, Fine);
    EXPECT_EQ(asidesIn(folder), 0);
    EXPECT_EQ(fs::file_size(file), 4096u);
}

TEST(SettingsStoreFaults, ADatabaseWithSomeoneElsesSettingsTableIsMovedAside) {
    TempFolder tmp;
    const fs::path file = tmp.path / "settings.db";
    sqlite3* other = nullptr;
    // The table has the name the game uses but other columns, so finding a table called settings
    // is not enough to take the file for the game's own.
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TABLE settings(name TEXT, value BLOB);"
                           "INSERT INTO settings VALUES('theme', 'dark')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    log::Capture capture;
    log::setQuiet(true);
    SettingsStore store(file);
    log::setQuiet(false);
    EXPECT_TRUE(capture.contains("moved aside"));
    // The fresh store lies at the usual path. An empty path here would mean a fallback to memory,
    // and the 10 would not outlast the run.
    EXPECT_EQ(store.file(), file);
    EXPECT_TRUE(store.setInt("HighScores", 10));
    EXPECT_EQ(SettingsStore(file).getInt("HighScores"), 10);
    EXPECT_EQ(asidesIn(tmp.path), 1);
}

namespace {

// Reads in binary up to the end of the file. A file that cannot be opened gives an empty string,
// not an error.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct ForeignCase {
    // Becomes the last part of the test's name, so it must be unique and made of letters, digits
    // or underscores.
    const char* name;
    const char* schema;  // another program's database
    bool linked;         // settings.db is a symbolic link to it
};

class ForeignDatabase : public ::testing::TestWithParam<ForeignCase> {};

}  // namespace

TEST_P(ForeignDatabase, IsMovedAsideUntouchedAndTheGameStartsAfresh) {
    const ForeignCase& c = GetParam();
    TempFolder tmp;
    const fs::path file = tmp.path / "settings.db";
    // Without a link the foreign database lies at the very path the game opens. With one, it keeps
    // its own name and the game reaches it through settings.db.
    const fs::path theirs = c.linked ? tmp.path / "other.sqlite" : file;
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(theirs.string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, c.schema, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // The link holds just the name "other.sqlite", which is resolved from the folder the link lies
    // in.
    if (c.linked) fs::create_symlink(theirs.filename(), file);
    // Taken after the other program's connection has closed and before the game opens the file, so
    // any byte the store changes while examining it shows up in the last check.
    const std::string before = bytesOf(theirs);

    log::Capture capture;
    log::setQuiet(true);
    {
        SettingsStore store(file);
        log::setQuiet(false);
        EXPECT_TRUE(capture.contains("moved aside"));
        EXPECT_EQ(store.getString("HiScoreNames0"), "");
        EXPECT_TRUE(store.setInt("HighScores", 10));
    }
    EXPECT_EQ(SettingsStore(file).getInt("HighScores"), 10);
    // Were the link still in place, the score would have been written through it into the other
    // program's database.
    EXPECT_FALSE(fs::is_symlink(file));
    // In the linked case other.sqlite does not match the name looked for, so the count covers
    // something else set aside, and the bytes are compared at the database's old path.
    EXPECT_EQ(asidesIn(tmp.path), 1);
    // Their database, where it now is, holds what it held, byte for byte.
    fs::path kept = theirs;
    if (!c.linked)
        for (const auto& entry : fs::directory_iterator(tmp.path))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos)
                kept = entry.path();
    EXPECT_EQ(bytesOf(kept), before);
}

// The cases differ in what gives the database away. OurTableBesideItsOwn has a settings table with
// the key HiScoreNames0 set to 'theirs' and is foreign only through its accounts table, so the
// test's empty HiScoreNames0 shows that this row was not taken over. AViewOfItsOwn has no table at
// all, so counting tables alone would take it for an empty database.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ForeignDatabase,
    ::testing::Values(ForeignCase{"TablesOfItsOwn",
                                  "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT);"
                                  "INSERT INTO notes(body) VALUES('buy milk')",
                                  false},
                      ForeignCase{
                          "OurTableBesideItsOwn",
                          "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, int_value INTEGER,"
                          " text_value TEXT);"
                          "INSERT INTO settings VALUES('HiScoreNames0', NULL, 'theirs');"
                          "CREATE TABLE accounts(name TEXT)",
                          false},
                      ForeignCase{"AViewOfItsOwn", "CREATE VIEW answer AS SELECT 42", false},
                      ForeignCase{"ReachedThroughALink",
                                  "CREATE TABLE notes(id INTEGER PRIMARY KEY, body TEXT);"
                                  "INSERT INTO notes(body) VALUES('buy milk')",
                                  true}),
    [](const auto& info) { return info.param.name; });

// A database in WAL mode normally needs its -shm file even for reading. Here the file is missing
// and the folder forbids making it, so an ordinary read-only open fails although the data is
// sound.
TEST(SettingsStoreFaults, AHealthyStoreInAReadOnlyFolderWithoutItsShmFileIsRead) {
    TempFolder tmp;
    const fs::path folder = tmp.path / "shared";
    fs::create_directories(folder);
    const fs::path file = folder / "settings.db";
    storeBestScore(file, 700);  // closed: no -wal or -shm stays
    ASSERT_FALSE(fs::exists(folder / "settings.db-shm"));
    const std::string before = bytesOf(file);
    ::chmod(tmp.path.c_str(), 0755);
    ::chmod(folder.c_str(), 0555);
    const int status = waitChild(forkChild([&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return InMemory;
        log::Capture capture;
        log::setQuiet(true);
        SettingsStore store(file);
        if (store.file().empty()) return InMemory;
        if (store.getInt("HighScores") != 700) return WrongValue;
        if (store.setInt("HighScores", 800)) return WriteAccepted;
        if (capture.lines().size() != 1 || !capture.contains("read-only")) return Noisy;
        return Fine;
    }));
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(status, Fine);
    // Reading must leave no trace: neither the open nor the refused write may change the file.
    EXPECT_EQ(bytesOf(file), before);
}

TEST(SettingsStoreFaults, TheStoreSyncsEveryCommitInFull) {
    TempFolder tmp;
    SettingsStore store(tmp.path / "settings.db");
    EXPECT_EQ(store.pragma("journal_mode"), "wal");
    // SQLite keeps this setting per connection and not in the file, so the store's own connection
    // has to be asked. In WAL mode a lower level may lose the latest commits when the power fails.
    EXPECT_EQ(store.pragma("synchronous"), "2");  // FULL
    // A name that carries a second statement must give an empty answer.
    EXPECT_EQ(store.pragma("synchronous; DROP TABLE settings"), "");
}
