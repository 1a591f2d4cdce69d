#pragma once
// Command-line options of the brixolan executable.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
    std::string scene;  // empty: the default first scene
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::optional<double> frameTime;  // --dt: every frame lasts exactly this long
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string inputScript;
    std::string screenshot;
    std::string levelsFile;
    // --level CODE: a shared level (its code, or a link holding one) to add
    // to the player's levels and play at once.
    std::string levelCode;
    bool mute = false;
    bool autoplay = false;
    // --fps: frames a second of a windowed run (0: as fast as it goes);
    // unset: the display's refresh rate, with vsync.
    std::optional<int> fps;
    // Frame recording (--record and its settings).
    bool record = false;
    // --size: the window's (or the offscreen surface's) size in pixels;
    // unset: 540 × 960, a window fitted to the display.
    std::optional<std::pair<int, int>> windowSize;
    std::optional<std::pair<int, int>> recordSize;  // width, height; default the window's
    int recordRate = 60;
    int recordSamples = 8;
    bool supersample = false;
    bool recordPreview = false;
    bool recordUi = false;        // the screen-space interface too, over the camera
    bool verbose = false;         // diagnostic lines on standard error too
    std::string renderAudioName;  // --render-audio NAME FILE
    std::string renderAudioFile;
    bool help = false;
};

// Reads the arguments (without the program's name) into `options`; on
// failure returns false with `error` naming the first bad argument.
[[nodiscard]] bool parseOptions(const std::vector<std::string>& args, Options& options,
                                std::string& error);
[[nodiscard]] std::string usage();

}  // namespace app
