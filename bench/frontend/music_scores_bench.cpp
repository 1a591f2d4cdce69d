// What the music player and the high-score table cost: building the playlist
// (done by every load of the menu, the copy included), one frame of the
// player's watcher, and one whole-table save to a settings file.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "assets/sounds/game_sounds.h"
#include "frontend/audio_manager.h"
#include "frontend/score_rows.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/settings_store.h"
#include "platform/core/world.h"
#include "platform/ui/text_label.h"

namespace {

void BM_BuildPlaylist(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(sounds::musicPlaylist());
}
BENCHMARK(BM_BuildPlaylist)->Unit(benchmark::kMillisecond);

// A frame of a world holding only the playing music object.
void BM_PlayerFrame(benchmark::State& state) {
    platform::World world(1);
    world.clock().setFixedFrameTime(1.0 / 60.0);
    world.addModule<platform::Audio>(platform::AudioOptions{.deviceless = true});
    platform::GameObject& o = world.createObject("Music");
    o.addComponent<platform::AudioSource>();
    auto& player = o.addComponent<frontend::AudioManager>();
    player.musicClips = sounds::musicPlaylist();
    player.clipTitleText = &world.createObject("T", &o).addComponent<platform::TextLabel>();
    player.clipTimeText = &world.createObject("L", &o).addComponent<platform::TextLabel>();
    player.muteImage = &world.createObject("M", &o);
    world.runFrame(1.0 / 60.0);
    for (auto _ : state) world.runFrame(1.0 / 60.0);
}
BENCHMARK(BM_PlayerFrame)->Unit(benchmark::kMicrosecond);

// One durable save of an eight-row table.
void BM_SaveScoreTable(benchmark::State& state) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "brixolan-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("mkdtemp failed");
        return;
    }
    {
        platform::SettingsStore store(std::filesystem::path(pattern) / "settings.db");
        frontend::ScoreRows rows;
        for (int i = 0; i < 8; ++i) {
            rows.values.push_back(1000 - i);
            rows.names.push_back("Player " + std::to_string(i));
        }
        int top = 0;
        for (auto _ : state) {
            rows.values[0] = ++top;
            if (!frontend::saveScoreRows(store, rows)) state.SkipWithError("save failed");
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
}
BENCHMARK(BM_SaveScoreTable)->Unit(benchmark::kMillisecond);

}  // namespace
