// The level editor's costs. Targets: opening the editor (the scene built on
// a full list of 200 levels read from its file, a level opened on the grid,
// its first frame run; drawing is the scene-frame benchmarks' to time) and
// saving a full 12 × 17 level each under 5 ms.
// BM_EditorView draws the list, the editor and a test-play at a phone's
// 390 × 844 and a laptop's 1366 × 768; with BRIXOLAN_BENCH_SCREENSHOT=DIR it
// writes each as DIR/editor-<view>-<W>x<H>.png.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/options.h"
#include "app/scenes.h"
#include "app/scenes/editor/editor_session.h"
#include "app/scenes/game/game_data.h"
#include "bench/support/headless_renderer.h"
#include "editor/my_levels.h"
#include "frontend/static_state.h"
#include "game/static_state.h"
#include "platform/audio/audio.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/physics_3d.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui.h"

namespace {

namespace fs = std::filesystem;
constexpr double kFrame = 1.0 / 60.0;

// A folder of its own, removed on the way out.
struct Folder {
    fs::path path;
    Folder() {
        std::string pattern = (fs::temp_directory_path() / "brixolan-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

editor::MyLevel fullLevel(int seed) {
    editor::MyLevel level{"FULL " + std::to_string(seed)};
    for (int r = 0; r < editor::kGridRows; ++r)
        for (int c = 0; c < editor::kGridCols; ++c) level.grid.set(r, c, 1 + (r + c + seed) % 6);
    return level;
}

// The program's world as main() makes it, headless at `width` × `height`.
struct ProgramWorld {
    // `draws`: false for a renderer that runs the interface but draws
    // nothing, so that what is timed is the editor's own work.
    ProgramWorld(int width, int height, const fs::path& data, bool draws = true) {
        game::resetStaticState();
        frontend::resetStaticState();
        world.clock().setFixedFrameTime(kFrame);
        world.setDataFolder(data);
        world.addModule<platform::Input>(platform::Input::Source::InjectedOnly);
        world.addModule<platform::Physics2D>();
        world.addModule<platform::Physics3D>();
        renderer = &addHeadlessRenderer(world, width, height, draws);
        world.addModule<platform::Audio>(platform::AudioOptions{.deviceless = true});
        std::string error;
        if (!app::loadGameData(world.resources(), "", error)) std::abort();
        app::registerScenes(world, app::Options{});
        if (!world.loadSceneNow("Menu")) std::abort();
        app::prepareSceneLooks(world);
        world.resources().values().waitForPrepared();
    }
    ~ProgramWorld() {
        game::resetStaticState();
        frontend::resetStaticState();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            world.runFrame(kFrame);
            renderer->finish();
        }
    }
    // Loads the editor; `open` opens the first level on the grid, as a
    // player coming back from a test-play finds it (the list read first).
    void openEditor(bool open) {
        app::EditorSession& session = app::editorSession(world);
        std::string error;
        if (open && !session.loaded &&
            editor::loadMyLevels(world.dataFolder(), session.levels, error))
            session.loaded = true;
        if (open && !session.levels.empty()) {
            session.editing = 0;
            session.edit.emplace(session.levels[0].grid);
            session.editName = session.levels[0].name;
        } else {
            session.edit.reset();
        }
        world.loadScene("Editor");
        frames(2);  // the load takes effect, then the first frame is drawn
    }

    platform::World world{1};
    platform::Renderer* renderer = nullptr;
};

void BM_OpenEditor(benchmark::State& state) {
    Folder data;
    std::vector<editor::MyLevel> levels;
    for (int i = 0; i < editor::kMaxLevels; ++i) levels.push_back(fullLevel(i));
    std::string error;
    if (!editor::saveMyLevels(data.path, levels, error)) state.SkipWithError(error.c_str());
    ProgramWorld program(1080, 1920, data.path, false);
    program.openEditor(true);
    for (auto _ : state) {
        // A fresh session each time: the list is read from the file again.
        app::endEditorSession(program.world);
        program.frames(1);
        program.openEditor(true);
    }
}
BENCHMARK(BM_OpenEditor)->Unit(benchmark::kMillisecond);

void BM_SaveFullLevel(benchmark::State& state) {
    Folder data;
    const std::vector<editor::MyLevel> levels(static_cast<std::size_t>(state.range(0)),
                                              fullLevel(3));
    std::string error;
    for (auto _ : state)
        if (!editor::saveMyLevels(data.path, levels, error)) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_SaveFullLevel)->Arg(1)->Arg(editor::kMaxLevels)->Unit(benchmark::kMillisecond);

void BM_EditorView(benchmark::State& state, const char* view, int width, int height) {
    Folder data;
    std::vector<editor::MyLevel> levels;
    for (int i = 0; i < 8; ++i) {
        editor::MyLevel level{"LEVEL " + std::to_string(i + 1)};
        for (int r = 0; r < 3 + i; ++r)
            for (int c = r % 2; c < editor::kGridCols - r % 2; ++c)
                level.grid.set(r, c, 1 + (r + i) % 6);
        levels.push_back(level);
    }
    levels[1].name = "Pyramid of doom";
    std::string error;
    if (!editor::saveMyLevels(data.path, levels, error)) state.SkipWithError(error.c_str());
    ProgramWorld program(width, height, data.path);
    const std::string name = view;
    program.openEditor(name != "list");
    if (name == "testplay") {
        app::EditorSession& session = *app::findEditorSession(program.world);
        session.run = app::EditorSession::Run::TestPlay;
        program.world.resources().addText(app::EditorSession::kRunLevels,
                                          editor::levelsFileText({session.levels[0]}));
        program.world.loadScene("OwnLevels");
    }
    program.frames(30);
    if (const char* dir = std::getenv("BRIXOLAN_BENCH_SCREENSHOT")) {
        const fs::path file = fs::path(dir) / ("editor-" + name + "-" + std::to_string(width) +
                                               "x" + std::to_string(height) + ".png");
        if (!program.renderer->screenshot(file, error)) state.SkipWithError(error.c_str());
    }
    for (auto _ : state) program.frames(1);
}
BENCHMARK_CAPTURE(BM_EditorView, list_phone, "list", 390, 844)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditorView, editor_phone, "editor", 390, 844)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditorView, testplay_phone, "testplay", 390, 844)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditorView, list_laptop, "list", 1366, 768)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditorView, editor_laptop, "editor", 1366, 768)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditorView, testplay_laptop, "testplay", 1366, 768)
    ->Unit(benchmark::kMillisecond);

}  // namespace
