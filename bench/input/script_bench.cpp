// The input module's frame with replay scripts: one entry per frame over ten
// thousand frames, measured late in the script, when most entries are applied
// and some are still to come; and 60,000 frames of the module alone with and
// without 144,000 entries, whose difference is the cost of the entries
// themselves (for the whole program's frames see replay_run_bench.cpp).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "script_text.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void BM_FrameLateInALongScript(benchmark::State& state) {
    platform::World world(1);
    auto& input = world.addModule<platform::Input>(platform::Input::Source::InjectedOnly);
    world.clock().setFixedFrameTime(kFrame);
    world.screen() = {1080, 1920};
    std::string script;
    const int entries = static_cast<int>(state.range(0));
    for (int frame = 1; frame <= entries; ++frame)
        script += std::to_string(frame) + (frame % 2 ? " key down Left\n" : " key up Left\n");
    script += "999999999 quit\n";  // stays pending
    std::string error;
    if (!input.loadScriptText(script, "bench", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < entries - 100; ++i) world.runFrame(kFrame);
    for (auto _ : state) world.runFrame(kFrame);
    state.counters["pending"] = static_cast<double>(input.pendingScriptEntries());
}
BENCHMARK(BM_FrameLateInALongScript)->Arg(10000)->Arg(100000);

// Arg 0: entries in the script (0: none).
void BM_ReplayOf60000Frames(benchmark::State& state) {
    constexpr int kFrames = 60000;
    const int entries = static_cast<int>(state.range(0));
    const std::string script = bench_input::spreadScript(entries, kFrames, "Left");
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<platform::World>(1);
        auto& input = world->addModule<platform::Input>(platform::Input::Source::InjectedOnly);
        world->clock().setFixedFrameTime(kFrame);
        std::string error;
        if (entries > 0 && !input.loadScriptText(script, "bench", error)) {
            state.SkipWithError("the script does not load");
            break;
        }
        state.ResumeTiming();
        for (int i = 0; i < kFrames; ++i) world->runFrame(kFrame);
        state.PauseTiming();
        state.counters["pending"] = static_cast<double>(input.pendingScriptEntries());
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplayOf60000Frames)->Arg(0)->Arg(144000)->Unit(benchmark::kMillisecond);

}  // namespace
