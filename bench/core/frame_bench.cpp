// Engine overhead of one frame: many components with a trivial update, and
// many sequences waiting on game time.

#include <benchmark/benchmark.h>

#include "platform/core/world.h"

using namespace platform;

namespace {

struct Ticker : Component {
    int ticks = 0;
    void onUpdate() override { ++ticks; }
};

struct Waiter : Component {
    // A billion game seconds is about 6e10 frames at 1/60 s, so no sequence finishes while frames
    // are timed.
    Sequence waitLong() { co_await waitSeconds(1e9); }
};

void BM_FrameWithTrivialUpdates(benchmark::State& state) {
    World world;
    world.clock().setFixedFrameTime(1.0 / 60);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) world.createObject("t").addComponent<Ticker>();
    // Run before the timed loop, so that one-off work of the first frame stays out of the result.
    world.runFrame(0);
    for (auto _ : state) world.runFrame(0);
    // The inverted rate is elapsed time over updates made: with 10,000 components, a 50 us frame
    // gives 5 ns.
    state.counters["ns_per_update"] =
        benchmark::Counter(static_cast<double>(n) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameWithTrivialUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithWaitingSequences(benchmark::State& state) {
    World world;
    world.clock().setFixedFrameTime(1.0 / 60);
    const int n = static_cast<int>(state.range(0));
    auto& owner = world.createObject("w").addComponent<Waiter>();
    // One component owns all n sequences, so the frame's cost grows with waiting sequences and not
    // with objects.
    for (int i = 0; i < n; ++i) owner.startSequence(owner.waitLong());
    world.runFrame(0);
    for (auto _ : state) world.runFrame(0);
}
BENCHMARK(BM_FrameWithWaitingSequences)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
