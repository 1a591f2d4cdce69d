// Two copies of the game that find the same damaged store at the same moment:
// one of them moves it aside and starts afresh, the other uses the fresh
// store; no write either acknowledged is lost and the live store stays whole.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/core/log.h"
#include "platform/core/settings_store.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr int kWrites = 20;     // acknowledged writes each copy tries
constexpr int kInMemory = 200;  // exit status of a copy left without its file

// A store in the game's own layout with a scribbled page, or a file that is
// no database at all.
void makeDamagedStore(const fs::path& file, bool scribbledPage) {
    if (!scribbledPage) {
        std::ofstream(file, std::ios::binary) << std::string(4096, '\x7f');
        return;
    }
    {
        SettingsStore store(file);
        EXPECT_TRUE(store.transaction([&] {
            for (int i = 0; i < 200; ++i)
                EXPECT_TRUE(store.setString("HiScoreNames" + std::to_string(i),
                                            std::string(40, 'a' + i % 26)));
        }));
    }
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(3 * 4096);
    const std::string junk(4096, '\x5a');
    f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

int asidesIn(const fs::path& folder) {
    int n = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const auto name = entry.path().filename().string();
        n += name.find(".corrupt-") != std::string::npos && !name.ends_with("-wal") &&
             !name.ends_with("-shm");
    }
    return n;
}

// Read straight from the file, so that nothing is moved or repaired on the way.
class RawStore {
  public:
    explicit RawStore(const fs::path& file) {
        sqlite3_open_v2(file.string().c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    }
    ~RawStore() { sqlite3_close(db_); }
    RawStore(const RawStore&) = delete;
    RawStore& operator=(const RawStore&) = delete;
    bool whole() {
        std::string result;
        return query("PRAGMA integrity_check", result) && result == "ok";
    }
    bool holds(const std::string& key, int value) {
        std::string result;
        return query(("SELECT int_value FROM settings WHERE key = '" + key + "'").c_str(),
                     result) &&
               result == std::to_string(value);
    }

  private:
    bool query(const char* sql, std::string& out) {
        sqlite3_stmt* s = nullptr;
        bool ok = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr) == SQLITE_OK &&
                  sqlite3_step(s) == SQLITE_ROW;
        if (ok) out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
        return ok;
    }
    sqlite3* db_ = nullptr;
};

}  // namespace

TEST(SettingsStoreRecovery, TwoCopiesFindingOneDamagedStoreLoseNoAcknowledgedWrite) {
    constexpr int kRounds = 50;
    TempFolder tmp;
    int lostRounds = 0, brokenRounds = 0, asideRounds = 0, memoryRounds = 0;
    for (int round = 0; round < kRounds; ++round) {
        const fs::path folder = tmp.path / std::to_string(round);
        fs::create_directories(folder);
        const fs::path file = folder / "settings.db";
        makeDamagedStore(file, round % 2 == 0);
        StartingGate gate;
        pid_t copies[2];
        for (int k = 0; k < 2; ++k) {
            copies[k] = forkChild([&, k] {
                gate.wait();
                log::setQuiet(true);
                // A loaded machine may keep the other copy busy past the
                // game's own timeout; only the taking of turns is tested here.
                SettingsStore store(file, std::chrono::minutes(1));
                if (store.file().empty()) return kInMemory;
                int acknowledged = 0;
                while (acknowledged < kWrites &&
                       store.setInt("copy" + std::to_string(k) + "-" + std::to_string(acknowledged),
                                    acknowledged + 1))
                    ++acknowledged;
                return acknowledged;
            });
        }
        gate.open();
        int acknowledged[2];
        for (int k = 0; k < 2; ++k) acknowledged[k] = waitChild(copies[k]);
        memoryRounds += acknowledged[0] == kInMemory || acknowledged[1] == kInMemory;

        RawStore live(file);
        bool lost = false;
        for (int k = 0; k < 2; ++k)
            for (int i = 0; acknowledged[k] != kInMemory && i < acknowledged[k]; ++i)
                lost = lost ||
                       !live.holds("copy" + std::to_string(k) + "-" + std::to_string(i), i + 1);
        lostRounds += lost;
        brokenRounds += !live.whole();
        asideRounds += asidesIn(folder) != 1;
    }
    std::cout << "damaged-store rounds of " << kRounds << ": acknowledged writes lost in "
              << lostRounds << ", live store not whole in " << brokenRounds
              << ", other than one store moved aside in " << asideRounds << ", a copy in memory in "
              << memoryRounds << "\n";
    EXPECT_EQ(lostRounds, 0);
    EXPECT_EQ(brokenRounds, 0);
    EXPECT_EQ(asideRounds, 0);
    EXPECT_EQ(memoryRounds, 0);
}
