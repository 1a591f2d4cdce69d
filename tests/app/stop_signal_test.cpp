// The game run as a program ends cleanly on the signals that ask it to stop.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Waits for `pid` up to `limit`; its wait status, or nothing when it still runs.
std::optional<int> waitFor(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return std::nullopt;
}

class StopSignal : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(StopSignal, EndsAHeadlessRunWithItsStoreClosed) {
    TempFolder tmp;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(BRIXOLAN_EXECUTABLE, "brixolan", "--headless", "--dt", "0.0166667", "--data-dir",
                tmp.path.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    // The store opens after the signal handlers are in place: once it exists,
    // the run is under way.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!fs::exists(tmp.path / "settings.db") && std::chrono::steady_clock::now() < end) {
        if (waitFor(pid, std::chrono::seconds(0))) FAIL() << "the run ended by itself";
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::kill(pid, GetParam());
    const auto status = waitFor(pid, std::chrono::seconds(30));
    if (!status) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        FAIL() << "still running after the signal";
    }
    EXPECT_TRUE(WIFEXITED(*status)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_FALSE(fs::exists(tmp.path / "settings.db-wal")) << "the store was not closed";
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& info) {
                             return info.param == SIGTERM  ? "SIGTERM"
                                    : info.param == SIGINT ? "SIGINT"
                                                           : "SIGHUP";
                         });
