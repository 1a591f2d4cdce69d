// Frames per second of the real executable in a headless run:
//   brixolan --headless --scene Game --autoplay --frames N --dt 0.0166667
// Each run is timed whole (start-up included); the frame rate is taken from
// the difference between a long run and a one-frame run, so start-up and the
// one drawn frame at the end count once and not per frame.
// Target: at least 20,000 frames per second.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "bench/support/program_run.h"

namespace {

// Seconds of wall time of one run of `frames` frames; negative on failure.
double gameRun(long frames, const std::string& dataDir) {
    return ::timedRun({"--headless", "--scene", "Game", "--autoplay", "--seed", "1", "--frames",
                       std::to_string(frames), "--dt", "0.0166667", "--data-dir", dataDir});
}

void BM_HeadlessRun(benchmark::State& state) {
    const long frames = state.range(0);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string dataDir =
        (std::filesystem::temp_directory_path() / "brixolan-bench-XXXXXX").string();
    if (!mkdtemp(dataDir.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    const auto times =
        timeShortAndLongRuns(state, frames, [&](long n) { return gameRun(n, dataDir); });
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
    if (!times) return;
    state.counters["frames_per_s"] = (frames - 1) / (times->whole - times->oneFrame);
    state.counters["frames_per_s_with_startup"] = frames / times->whole;
    state.counters["startup_ms"] = times->oneFrame * 1000.0;
}
BENCHMARK(BM_HeadlessRun)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

}  // namespace
