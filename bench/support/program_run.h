#pragma once
// Times one run of the real executable, its output thrown away:
//
//     const double seconds = timedRun({"--headless", "--frames", "600"});
//     if (seconds < 0.0) state.SkipWithError("the executable failed");

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

// Seconds of wall time of one run of BRIXOLAN_EXECUTABLE with `args`;
// negative when it could not start or did not end with status 0.
inline double timedRun(std::vector<std::string> args) {
    args.insert(args.begin(), BRIXOLAN_EXECUTABLE);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The attract player logs every volley; keep it off the benchmark's table.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1.0;
    int status = 0;
    waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1.0;
    return std::chrono::duration<double>(end - start).count();
}

// Mean wall seconds of a run of one frame (start-up and end) and of a run of
// `frames` frames, over the benchmark's iterations; each iteration is timed by
// its long run. Empty, with the benchmark skipped, when a run failed.
struct RunTimes {
    double oneFrame = 0.0;
    double whole = 0.0;
};
inline std::optional<RunTimes> timeShortAndLongRuns(benchmark::State& state, long frames,
                                                    const std::function<double(long)>& run) {
    RunTimes sum;
    for (auto _ : state) {
        const double single = run(1);
        const double longRun = run(frames);
        if (single < 0.0 || longRun < 0.0) {
            state.SkipWithError("the executable failed");
            return std::nullopt;
        }
        sum.oneFrame += single;
        sum.whole += longRun;
        state.SetIterationTime(longRun);
    }
    const double runs = static_cast<double>(state.iterations());
    if (runs == 0) return std::nullopt;
    return RunTimes{sum.oneFrame / runs, sum.whole / runs};
}
