#include "app/options.h"

#include <charconv>
#include <cmath>
#include <utility>

namespace app {
namespace {

bool parseInt(const std::string& text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

bool parseSeconds(const std::string& text, double& out) {
    std::size_t used = 0;
    try {
        out = std::stod(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size() && std::isfinite(out) && out > 0.0 && out <= 1.0;
}

// "WxH" with both sides 1..8192.
bool parseSize(const std::string& text, std::pair<int, int>& out) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    std::int64_t w = 0, h = 0;
    if (!parseInt(text.substr(0, x), w) || !parseInt(text.substr(x + 1), h)) return false;
    if (w < 1 || h < 1 || w > 8192 || h > 8192) return false;
    out = {static_cast<int>(w), static_cast<int>(h)};
    return true;
}

bool parseIntIn(const std::string& text, std::int64_t low, std::int64_t high, int& out) {
    std::int64_t n = 0;
    if (!parseInt(text, n) || n < low || n > high) return false;
    out = static_cast<int>(n);
    return true;
}

}  // namespace

std::string usage() {
    return "Usage: brixolan [options]\n"
           "  --scene NAME           first scene: Intro (the default), Menu, Game, Level1, Level2\n"
           "  --headless             no window and no audio device (offscreen rendering)\n"
           "  --frames N             quit after N frames\n"
           "  --dt SECONDS           every frame advances by exactly this much (0 < s <= 1)\n"
           "  --seed N               seed of the random numbers\n"
           "  --data-dir DIR         folder of the settings store and the log file\n"
           "  --input FILE           replay timed touches, clicks and keys from FILE\n"
           "  --screenshot FILE      write the last frame as PNG when the program ends\n"
           "  --levels FILE          play this level file instead of the packaged one\n"
           "  --level CODE           add a shared level (a code or a link) to MY LEVELS and play "
           "it\n"
           "  --autoplay             the game plays itself (attract mode)\n"
           "  --mute                 start with the sound muted\n"
           "  --fps N                frames a second in a window (0: unpaced; default: the\n"
           "                         display's refresh rate)\n"
           "  --size WxH             window (or headless frame) size in pixels (default 540x960,\n"
           "                         fitted to the display)\n"
           "  --record               write every frame as a PNG file into a new dated folder\n"
           "                         two levels above the data folder\n"
           "  --record-size WxH      size of the recorded frames (default: the window's)\n"
           "  --record-rate FPS      game frames per second while recording, 1..120 (default 60)\n"
           "  --record-samples N     jittered renders per recorded frame, 1..16 (default 8)\n"
           "  --supersample          record at twice the size and reduce\n"
           "  --record-preview       show the last recorded frame on screen\n"
           "  --record-ui            record the interface (HUD, panels) over the camera\n"
           "  --verbose              show diagnostic lines on standard error too\n"
           "  --render-audio NAME FILE  write a sound or track to a WAV file and exit\n"
           "  --help                 show this text\n";
}

bool parseOptions(const std::vector<std::string>& args, Options& options, std::string& error) {
    Options o;
    std::string problem;  // the first one ends the reading
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](const char* what) -> const std::string* {
            if (i + 1 >= args.size()) {
                problem = a + " needs " + what;
                return nullptr;
            }
            return &args[++i];
        };
        // An empty name would quietly stand for the default: the user's own
        // data folder, the packaged levels, no script, no screenshot.
        auto path = [&](const char* what, std::string& into) {
            if (const std::string* v = value(what)) {
                if (v->empty()) problem = a + " needs " + what + ", not an empty name";
                into = *v;
            }
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--scene") {
            if (auto v = value("a scene name")) {
                if (v->empty()) problem = "--scene needs a scene name, not an empty one";
                o.scene = *v;
            }
        } else if (a == "--frames") {
            if (auto v = value("a number of frames")) {
                std::int64_t n = 0;
                if (!parseInt(*v, n) || n < 0)
                    problem = "--frames needs a whole number >= 0, not \"" + *v + "\"";
                o.frames = n;
            }
        } else if (a == "--dt") {
            if (auto v = value("a frame time in seconds")) {
                double s = 0;
                if (!parseSeconds(*v, s))
                    problem = "--dt needs seconds above 0 and at most 1, not \"" + *v + "\"";
                o.frameTime = s;
            }
        } else if (a == "--seed") {
            if (auto v = value("a number")) {
                // The whole unsigned 64-bit range, as the random numbers take it.
                const char* end = v->data() + v->size();
                const auto [p, ec] = std::from_chars(v->data(), end, o.seed);
                if (ec != std::errc() || p != end)
                    problem = "--seed needs a whole number from 0 to 18446744073709551615, not \"" +
                              *v + "\"";
                o.seedGiven = true;
            }
        } else if (a == "--fps") {
            if (auto v = value("a number of frames a second")) {
                std::int64_t n = 0;
                if (!parseInt(*v, n) || n < 0 || n > 1000)
                    problem = "--fps needs a whole number from 0 to 1000, not \"" + *v + "\"";
                o.fps = static_cast<int>(n);
            }
        } else if (a == "--data-dir") {
            path("a folder", o.dataDir);
        } else if (a == "--input") {
            path("a file", o.inputScript);
        } else if (a == "--screenshot") {
            path("a file", o.screenshot);
        } else if (a == "--levels") {
            path("a file", o.levelsFile);
        } else if (a == "--level") {
            if (auto v = value("a level code")) {
                if (v->empty()) problem = "--level needs a level code, not an empty one";
                o.levelCode = *v;
            }
        } else if (a == "--record") {
            o.record = true;
        } else if (a == "--supersample") {
            o.supersample = true;
        } else if (a == "--record-preview") {
            o.recordPreview = true;
        } else if (a == "--record-ui") {
            o.recordUi = true;
        } else if (a == "--size") {
            if (auto v = value("a size WxH")) {
                std::pair<int, int> size;
                if (!parseSize(*v, size))
                    problem = "--size needs WIDTHxHEIGHT, each 1 to 8192, not \"" + *v + "\"";
                o.windowSize = size;
            }
        } else if (a == "--record-size") {
            if (auto v = value("a size WxH")) {
                std::pair<int, int> size;
                if (!parseSize(*v, size))
                    problem =
                        "--record-size needs WIDTHxHEIGHT, each 1 to 8192, not \"" + *v + "\"";
                o.recordSize = size;
            }
        } else if (a == "--record-rate") {
            if (auto v = value("frames per second"))
                if (!parseIntIn(*v, 1, 120, o.recordRate))
                    problem =
                        "--record-rate needs a whole number from 1 to 120, not \"" + *v + "\"";
        } else if (a == "--record-samples") {
            if (auto v = value("a number of samples"))
                if (!parseIntIn(*v, 1, 16, o.recordSamples))
                    problem =
                        "--record-samples needs a whole number from 1 to 16, not \"" + *v + "\"";
        } else if (a == "--render-audio") {
            if (auto v = value("a sound name and a file")) {
                o.renderAudioName = *v;
                if (auto f = value("a file after the sound name")) o.renderAudioFile = *f;
            }
        } else {
            problem = "unknown option \"" + a + "\"";
        }
        if (!problem.empty()) {
            error = std::move(problem);
            return false;
        }
    }
    options = std::move(o);
    return true;
}

}  // namespace app
