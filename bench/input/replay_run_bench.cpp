// A long replay in the real executable, as a test or a recording plays one:
//   brixolan --headless --scene Game --autoplay --frames 60000 --dt 0.0166667
//            [--input SCRIPT]
// with no script, or with a script of 144,000 entries spread over the
// 60,000 frames (keys that the game does not use, so that both runs play the
// same game). Target: the frames with the script cost at most 1.2 times the
// frames without. As in the headless-run benchmark, the cost of a frame is
// taken from the difference between the long run and a one-frame run, so
// start-up and reading the script count once and not per frame.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "bench/support/program_run.h"
#include "script_text.h"

namespace {

constexpr long kFrames = 60000;

double run(long frames, const std::filesystem::path& folder, bool withScript) {
    std::vector<std::string> args = {
        "--headless", "--scene",   "Game",       "--autoplay",
        "--seed",     "1",         "--frames",   std::to_string(frames),
        "--dt",       "0.0166667", "--data-dir", (folder / "data").string()};
    if (withScript) {
        args.push_back("--input");
        args.push_back((folder / "script.txt").string());
    }
    return timedRun(args);
}

// Arg 0: entries in the script (0: no script).
void BM_ReplayRun(benchmark::State& state) {
    const int entries = static_cast<int>(state.range(0));
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string folder =
        (std::filesystem::temp_directory_path() / "brixolan-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    std::ofstream(std::filesystem::path(folder) / "script.txt")
        << bench_input::spreadScript(entries, kFrames, "F2");
    const auto times = timeShortAndLongRuns(
        state, kFrames, [&](long frames) { return run(frames, folder, entries > 0); });
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (!times) return;
    state.counters["frame_us"] = (times->whole - times->oneFrame) / (kFrames - 1) * 1e6;
    state.counters["startup_ms"] = times->oneFrame * 1000.0;
}
BENCHMARK(BM_ReplayRun)
    ->Arg(0)
    ->Arg(144000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace
