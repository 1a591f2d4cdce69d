// The input module's frame with a long replay script: one entry per frame
// over ten thousand frames, measured late in the script, when most entries
// are applied and some are still to come.

#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/world.h"
#include "platform/input/input.h"

namespace {

void BM_FrameLateInALongScript(benchmark::State& state) {
    platform::World world(1);
    auto& input = world.addModule<platform::Input>(platform::Input::Source::InjectedOnly);
    world.clock().setFixedFrameTime(1.0 / 60.0);
    world.screen() = {1080, 1920};
    std::string script;
    const int entries = static_cast<int>(state.range(0));
    for (int frame = 1; frame <= entries; ++frame)
        script += std::to_string(frame) + (frame % 2 ? " key down Left\n" : " key up Left\n");
    script += "999999999 quit\n";  // stays pending
    input.loadScriptText(script);
    for (int i = 0; i < entries - 100; ++i) world.runFrame(1.0 / 60.0);
    for (auto _ : state) world.runFrame(1.0 / 60.0);
    state.counters["pending"] = static_cast<double>(input.pendingScriptEntries());
}
BENCHMARK(BM_FrameLateInALongScript)->Arg(10000)->Arg(100000);

}  // namespace
