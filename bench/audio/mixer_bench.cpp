// Cost of the mixer: 16 voices at 48 kHz stereo, one of them the procedural
// intro music, the rest effects and a looping playlist track. Reported as the
// share of one core that real-time mixing takes ("core_percent").

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "assets/sounds/game_sounds.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace {

using platform::Audio;
using platform::AudioOptions;
using platform::AudioSource;

constexpr int kBlockFrames = 800;  // one 60 Hz frame of sound

void addVoices(platform::World& world, int voices) {
    std::vector<platform::AudioClip> effects = {sounds::brickBreak(), sounds::paddleHit(),
                                                sounds::gunVolley(), sounds::menuClick()};
    auto& music = world.createObject("music").addComponent<AudioSource>(sounds::introTrack());
    music.setTime(190.0f);  // in the drop, where most instruments play
    music.play();
    if (voices > 1) {
        auto& track =
            world.createObject("track").addComponent<AudioSource>(sounds::musicPlaylist().front());
        track.setLoop(true);
        track.play();
    }
    for (int i = 2; i < voices; ++i) {
        auto& s = world.createObject("effect").addComponent<AudioSource>(effects[i % 4]);
        s.setLoop(true);  // keeps the voice count steady
        s.setVolume(0.5f);
        s.play();
    }
}

void BM_MixVoices(benchmark::State& state) {
    platform::World world;
    Audio& audio = world.addModule<Audio>(AudioOptions{.deviceless = true});
    addVoices(world, static_cast<int>(state.range(0)));
    std::vector<float> out(kBlockFrames * 2);
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        audio.mix(out);
        benchmark::DoNotOptimize(out.data());
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - begin;
    const double played =
        static_cast<double>(state.iterations()) * kBlockFrames / Audio::kSampleRate;
    // Seconds of mixing per second of sound, as a percentage of one core.
    state.counters["core_percent"] = 100.0 * spent.count() / played;
}
BENCHMARK(BM_MixVoices)->Arg(1)->Arg(16)->Unit(benchmark::kMicrosecond);

// Only the intro's synthesis, without the mixer's work around it.
void BM_IntroSynthesis(benchmark::State& state) {
    const platform::AudioClip intro = sounds::introTrack();
    std::vector<float> out(kBlockFrames * 2);
    std::int64_t frame = static_cast<std::int64_t>(190.0 * intro.sampleRate());
    for (auto _ : state) {
        intro.read(frame, out);
        frame += kBlockFrames;
        if (frame + kBlockFrames > intro.frameCount()) frame = 0;
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBlockFrames);
}
BENCHMARK(BM_IntroSynthesis)->Unit(benchmark::kMicrosecond);

}  // namespace
