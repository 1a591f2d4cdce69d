/*
 * Turns the command line into an Options value and holds the help text. parseOptions takes one
 * option at a time from an ArgumentReader and offers it to the read functions in turn; each
 * returns true once it recognises the option, even when the value is bad, and the problem stays in
 * the reader. A read function may therefore store a value that was refused: the Options being
 * filled is local to parseOptions and reaches the caller only when no problem was recorded.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace app {
namespace {

// The end check refuses trailing characters: "12x" fails although 12 was read into `out`. Empty
// text, a leading space or plus sign, and numbers beyond 64 bits fail in from_chars itself.
bool parseInt(const std::string& text, std::int64_t& out) {
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

bool parseSeconds(const std::string& text, double& out) {
    std::size_t used = 0;
    // stod throws when there is no number or it is out of range, but it stops quietly at the first
    // character it cannot use: "0.5s" leaves `used` at 3 against a size of 4, which the test below
    // refuses.
    try {
        out = std::stod(text, &used);
    } catch (...) {
        return false;
    }
    return used == text.size() && std::isfinite(out) && out > 0.0 && out <= 1.0;
}

// "WxH" with both sides 1..8192.
bool parseSize(const std::string& text, std::pair<int, int>& out) {
    // Splits at the first x: "540x960" gives 540 and 960, while "1x2x3" leaves "2x3" for the
    // height, which parseInt refuses, as it does an empty side.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    std::int64_t w = 0, h = 0;
    if (!parseInt(text.substr(0, x), w) || !parseInt(text.substr(x + 1), h)) return false;
    // Checked while still 64 bits wide, so a huge number cannot wrap into the range when cast to
    // int.
    if (w < 1 || h < 1 || w > 8192 || h > 8192) return false;
    out = {static_cast<int>(w), static_cast<int>(h)};
    return true;
}

// Both bounds are inclusive and must fit in an int for the cast to keep the value. `out` is
// written only on success, so a refused value leaves what was there.
bool parseIntIn(const std::string& text, std::int64_t low, std::int64_t high, int& out) {
    std::int64_t n = 0;
    if (!parseInt(text, n) || n < low || n > high) return false;
    out = static_cast<int>(n);
    return true;
}

// Walks the arguments one option at a time; the first problem ends the reading.
class ArgumentReader {
  public:
    // Keeps a reference, and hands out references and pointers into the same vector, so `args`
    // must outlive the reader.
    explicit ArgumentReader(const std::vector<std::string>& args) : args_(args) {}

    [[nodiscard]] bool more() const { return next_ < args_.size() && problem_.empty(); }
    // The next option; its values follow through value().
    const std::string& option() {
        // There is no bounds check here: call this only after more() has returned true. The option
        // is remembered so that later problems can name it.
        option_ = &args_[next_++];
        return *option_;
    }
    // The option's next value, or null (and the problem set) when the
    // arguments end first.
    const std::string* value(const char* what) {
        if (next_ >= args_.size()) {
            fail(*option_ + " needs " + what);
            return nullptr;
        }
        // Taken whatever it looks like: in "--scene --mute" the scene is named "--mute" and the
        // sound stays on.
        return &args_[next_++];
    }
    // A value that must not be empty: an empty folder or file name would
    // quietly stand for the default (the user's own data folder, the
    // packaged levels, no script, no screenshot).
    const std::string* name(const char* what, const char* emptyProblem) {
        const std::string* v = value(what);
        // An empty name is still returned as a non-null pointer; it is the recorded problem that
        // makes parseOptions drop the result.
        if (v && v->empty()) fail(*option_ + " needs " + what + emptyProblem);
        return v;
    }
    void fail(std::string problem) {
        // The first problem is kept, so a later one cannot hide the cause.
        if (problem_.empty()) problem_ = std::move(problem);
    }
    // Fails with `needs` and the value quoted unless `ok`.
    void check(bool ok, const std::string& value, const char* needs) {
        if (!ok) fail(*option_ + " needs " + needs + ", not \"" + value + "\"");
    }
    [[nodiscard]] const std::string& problem() const { return problem_; }

  private:
    const std::vector<std::string>& args_;
    std::size_t next_ = 0;
    const std::string* option_ = nullptr;
    std::string problem_;
};

// Options that stand alone: true when `a` is one of them.
bool readSwitch(const std::string& a, Options& o) {
    // Each row ties a spelling to the flag it sets, so two spellings can share one flag, as --help
    // and -h do.
    static constexpr std::pair<const char*, bool Options::*> kSwitches[] = {
        {"--help", &Options::help},
        {"-h", &Options::help},
        {"--headless", &Options::headless},
        {"--mute", &Options::mute},
        {"--autoplay", &Options::autoplay},
        {"--verbose", &Options::verbose},
        {"--record", &Options::record},
        {"--supersample", &Options::supersample},
        {"--record-preview", &Options::recordPreview},
        {"--record-ui", &Options::recordUi},
    };
    for (const auto& [name, member] : kSwitches) {
        if (a != name) continue;
        o.*member = true;
        return true;
    }
    return false;
}

// Options that take a name: a scene, a level code, a folder or a file.
bool readName(ArgumentReader& in, const std::string& a, Options& o) {
    static constexpr const char* kEmptyName = ", not an empty name";
    static constexpr const char* kEmptyOne = ", not an empty one";
    // The texts are joined into one message, for example "--data-dir needs a folder, not an empty
    // name".
    static constexpr struct {
        const char* option;
        const char* what;
        const char* emptyProblem;
        std::string Options::*member;
    } kNames[] = {
        {"--scene", "a scene name", kEmptyOne, &Options::scene},
        {"--data-dir", "a folder", kEmptyName, &Options::dataDir},
        {"--input", "a file", kEmptyName, &Options::inputScript},
        {"--screenshot", "a file", kEmptyName, &Options::screenshot},
        {"--levels", "a file", kEmptyName, &Options::levelsFile},
        {"--level", "a level code", kEmptyOne, &Options::levelCode},
    };
    for (const auto& n : kNames) {
        if (a != n.option) continue;
        // A missing value leaves the field alone but still ends in true, since the option itself
        // was recognised.
        if (const std::string* v = in.name(n.what, n.emptyProblem)) o.*n.member = *v;
        return true;
    }
    return false;
}

// Options that take a number.
bool readNumber(ArgumentReader& in, const std::string& a, Options& o) {
    if (a == "--frames") {
        if (const std::string* v = in.value("a number of frames")) {
            std::int64_t n = 0;
            in.check(parseInt(*v, n) && n >= 0, *v, "a whole number >= 0");
            // 0 is a real choice, distinct from no option: the main loop then stops before its
            // first frame.
            o.frames = n;
        }
    } else if (a == "--dt") {
        if (const std::string* v = in.value("a frame time in seconds")) {
            double s = 0;
            in.check(parseSeconds(*v, s), *v, "seconds above 0 and at most 1");
            o.frameTime = s;
        }
    } else if (a == "--seed") {
        if (const std::string* v = in.value("a number")) {
            // The whole unsigned 64-bit range, as the random numbers take it.
            const char* end = v->data() + v->size();
            // parseInt would not do, as it stops at the signed maximum, 9223372036854775807.
            // Reading into an unsigned number also refuses a minus sign.
            const auto [p, ec] = std::from_chars(v->data(), end, o.seed);
            in.check(ec == std::errc() && p == end, *v,
                     "a whole number from 0 to 18446744073709551615");
            // Needed because 0 is a valid seed; without this flag the run seeds itself from
            // random_device.
            o.seedGiven = true;
        }
    } else if (a == "--fps") {
        if (const std::string* v = in.value("a number of frames a second")) {
            int n = 0;
            in.check(parseIntIn(*v, 0, 1000, n), *v, "a whole number from 0 to 1000");
            // Any value set here, 0 included, turns vsync off in setUpEngine; FramePacer then
            // treats a rate of 0 as unpaced.
            o.fps = n;
        }
    } else if (a == "--record-rate") {
        if (const std::string* v = in.value("frames per second"))
            in.check(parseIntIn(*v, 1, 120, o.recordRate), *v, "a whole number from 1 to 120");
    } else if (a == "--record-samples") {
        if (const std::string* v = in.value("a number of samples"))
            in.check(parseIntIn(*v, 1, 16, o.recordSamples), *v, "a whole number from 1 to 16");
    } else {
        return false;
    }
    return true;
}

// Options that take a size WxH.
bool readSize(ArgumentReader& in, const std::string& a, Options& o) {
    if (a != "--size" && a != "--record-size") return false;
    // Both options share one parse; the reference picks the field that receives the size.
    std::optional<std::pair<int, int>>& into = a == "--size" ? o.windowSize : o.recordSize;
    if (const std::string* v = in.value("a size WxH")) {
        std::pair<int, int> size;
        in.check(parseSize(*v, size), *v, "WIDTHxHEIGHT, each 1 to 8192");
        into = size;
    }
    return true;
}

// --render-audio NAME FILE.
bool readRenderAudio(ArgumentReader& in, const std::string& a, Options& o) {
    if (a != "--render-audio") return false;
    // The file is asked for only once the name is there, so each missing value gets its own
    // message.
    if (const std::string* v = in.value("a sound name and a file")) {
        o.renderAudioName = *v;
        if (const std::string* f = in.value("a file after the sound name")) o.renderAudioFile = *f;
    }
    return true;
}

}  // namespace

// The ranges in this text repeat the ones the read functions check, such as 1..120 for
// --record-rate, so change both together.
std::string usage() {
    return "Usage: brixolan [options]\n"
           "  --scene NAME           first scene: Intro (the default), Menu, Game, Level1,\n"
           "                         Level2, Start (the web page's), Editor (MY LEVELS)\n"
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
    ArgumentReader in(args);
    while (in.more()) {
        const std::string& a = in.option();
        // The chain stops at the first function that recognises the option, which matters because
        // reading a value moves the reader on. Only an option that all of them decline is unknown.
        if (!readSwitch(a, o) && !readName(in, a, o) && !readNumber(in, a, o) &&
            !readSize(in, a, o) && !readRenderAudio(in, a, o))
            in.fail("unknown option \"" + a + "\"");
    }
    // Reading does not stop at --help, so a bad option after it still ends here with an error. On
    // failure `options` is left untouched.
    if (!in.problem().empty()) {
        error = in.problem();
        return false;
    }
    options = std::move(o);
    return true;
}

}  // namespace app
