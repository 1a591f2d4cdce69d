// brixolan --record ending on a fault, in a child process: a file-size limit,
// an address-space limit, a full disk, SIGKILL as frames appear, and SIGTERM.
// However a recording ends, every Frame file present is a whole PNG, the
// frames present are the first n without a gap, and a fault ends the program
// with status 1; a stop signal ends it with status 0 and every captured frame.
// And what --record-ui adds: the HUD over the camera.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stb_image.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// What a recording left in its folder.
struct Recording {
    int frames = 0;       // Frame-NNNNNN.png files
    int whole = 0;        // of those, PNGs that decode at the recorded size
    bool gapFree = true;  // they are Frame-000000 .. Frame-(frames - 1)
    int partial = 0;      // anything else
};

Recording inspect(const fs::path& base, int width, int height) {
    Recording out;
    const std::regex frameName(R"(Frame-(\d{6,})\.png)");
    std::set<int> numbers;
    for (const auto& folder : fs::directory_iterator(base)) {
        if (!folder.is_directory() || folder.path().filename() == "a") continue;
        for (const auto& e : fs::directory_iterator(folder.path())) {
            std::smatch m;
            const std::string name = e.path().filename().string();
            if (!std::regex_match(name, m, frameName)) {
                ++out.partial;
                continue;
            }
            ++out.frames;
            numbers.insert(std::stoi(m[1]));
            int w = 0, h = 0, n = 0;
            unsigned char* px = stbi_load(e.path().c_str(), &w, &h, &n, 4);
            if (px && w == width && h == height) ++out.whole;
            stbi_image_free(px);
        }
    }
    out.gapFree = numbers.empty() || (*numbers.begin() == 0 &&
                                      *numbers.rbegin() + 1 == static_cast<int>(numbers.size()));
    return out;
}

std::vector<std::string> recordArguments(const fs::path& base, const std::string& size, int frames,
                                         std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {BRIXOLAN_EXECUTABLE,
                                     "--headless",
                                     "--scene",
                                     "Game",
                                     "--autoplay",
                                     "--seed",
                                     "7",
                                     "--record",
                                     "--record-size",
                                     size,
                                     "--record-samples",
                                     "1",
                                     "--frames",
                                     std::to_string(frames),
                                     "--data-dir",
                                     (base / "a" / "b").string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

// Runs the game in a child: `limit` first (in the child), stderr to `log`.
pid_t startGame(const std::vector<std::string>& args, const fs::path& log,
                const std::function<void()>& limit = {}) {
    return forkChild([&] {
        if (limit) limit();
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) ::dup2(fd, 2);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        return 127;
    });
}

int linesContaining(const fs::path& log, const std::string& text) {
    std::ifstream in(log);
    int n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

void setLimit(int resource, rlim_t bytes) {
    const rlimit limit{bytes, bytes};
    ::setrlimit(resource, &limit);
}

// The pixel at (x, y) from the top left of the last frame recorded under `base`.
std::array<int, 3> lastFramePixel(const fs::path& base, int x, int y) {
    fs::path last;
    for (const auto& folder : fs::directory_iterator(base))
        if (folder.is_directory() && folder.path().filename() != "a")
            for (const auto& e : fs::directory_iterator(folder.path()))
                if (e.path().filename().string() > last.filename().string()) last = e.path();
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(last.c_str(), &w, &h, &n, 3);
    if (!px || x >= w || y >= h) {
        stbi_image_free(px);
        return {-1, -1, -1};
    }
    const unsigned char* p = px + (y * w + x) * 3;
    const std::array<int, 3> out{p[0], p[1], p[2]};
    stbi_image_free(px);
    return out;
}

TEST(RecordUi, TheHudsPauseButtonIsRecordedOverTheCameraOnlyWithRecordUi) {
    for (const bool ui : {false, true}) {
        TempFolder tmp;
        std::vector<std::string> extra = {"--record-samples", "2"};
        if (ui) extra.emplace_back("--record-ui");
        auto args = recordArguments(tmp.path, "108x192", 3, extra);
        ASSERT_EQ(waitChild(startGame(args, tmp.path / "stderr.txt")), 0);
        // The light pause button at the right end of the HUD bar: over the
        // camera's dark blue field and wall when the interface is recorded.
        const std::array<int, 3> button = lastFramePixel(tmp.path, 95, 14);
        ASSERT_GE(button[0], 0);
        if (ui)
            EXPECT_GT(button[0] + button[1] + button[2], 3 * 180) << "with --record-ui";
        else
            EXPECT_LT(button[0] + button[1] + button[2], 3 * 120) << "without --record-ui";
    }
}

struct LimitCase {
    const char* name;
    std::string size;
    std::vector<std::string> extra;
    std::function<void()> limit;
    std::string logged;
    // Frames that may land before the fault: how far a recording gets under
    // an address limit depends on how many threads the machine's cores give
    // the GL driver and the encoder.
    int framesBeforeFault = 0;
};

class RecordingUnderALimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(RecordingUnderALimit, LogsOnceExitsOneAndLeavesOnlyWholeFrames) {
    const LimitCase& c = GetParam();
    if (std::string(c.name) == "AddressSpace" && kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit";
    TempFolder tmp;
    const fs::path log = tmp.path / "stderr.txt";
    const pid_t child = startGame(recordArguments(tmp.path, c.size, 6, c.extra), log, c.limit);
    EXPECT_EQ(waitChild(child), 1);
    EXPECT_EQ(linesContaining(log, "Frame recorder: "), 1);
    EXPECT_EQ(linesContaining(log, c.logged), 1);
    const int side = std::stoi(c.size);
    const Recording r = inspect(tmp.path, side, std::stoi(c.size.substr(c.size.find('x') + 1)));
    EXPECT_LE(r.frames, c.framesBeforeFault);
    EXPECT_EQ(r.whole, r.frames);
    EXPECT_TRUE(r.gapFree);
    EXPECT_EQ(r.partial, 0);
}

INSTANTIATE_TEST_SUITE_P(Faults, RecordingUnderALimit,
                         ::testing::Values(
                             // Every frame of play at this size is larger than 20 KB.
                             LimitCase{"FileSize",
                                       "1080x1920",
                                       {},
                                       [] {
                                           ::signal(SIGXFSZ, SIG_IGN);
                                           setLimit(RLIMIT_FSIZE, 20480);
                                       },
                                       "File too large"},
                             // Four render textures of 16384 × 16384 do not fit in 6 GB.
                             LimitCase{"AddressSpace",
                                       "8192x8192",
                                       {"--supersample"},
                                       [] { setLimit(RLIMIT_AS, rlim_t{6} << 30); },
                                       "Frame recorder: ",
                                       5}),
                         [](const auto& info) { return std::string(info.param.name); });

// A mount namespace of this process's own, with a 1 MB tmpfs on `folder`;
// false where the system allows neither (not root, no user namespaces).
bool mountSmallDisk(const fs::path& folder) {
    if (::unshare(CLONE_NEWNS) != 0) {
        const uid_t uid = ::getuid();
        const gid_t gid = ::getgid();
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        std::ofstream("/proc/self/setgroups") << "deny";
        std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
        std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") == 0;
}

TEST(RecordingOnAFullDisk, StopsWithTheFramesThatFitAndExitsOne) {
    TempFolder tmp;
    const fs::path disk = tmp.path / "disk";
    fs::create_directory(disk);
    // The namespace is the test process's own: forked, so the runner keeps its mounts.
    const pid_t tester = forkChild([&] {
        if (!mountSmallDisk(disk)) return 77;
        const fs::path log = tmp.path / "stderr.txt";
        const int status = waitChild(startGame(recordArguments(disk, "1080x1920", 120), log));
        const Recording r = inspect(disk, 1080, 1920);
        const bool ok = status == 1 && r.frames > 0 && r.frames < 120 && r.whole == r.frames &&
                        r.gapFree && r.partial == 0 &&
                        linesContaining(log, "Frame recorder: ") == 1 &&
                        linesContaining(log, "No space left on device") == 1;
        if (!ok)
            std::fprintf(stderr, "status %d, %d frames, %d whole, gap-free %d, %d partial\n",
                         status, r.frames, r.whole, r.gapFree, r.partial);
        return ok ? 0 : 1;
    });
    const int result = waitChild(tester);
    if (result == 77) GTEST_SKIP() << "cannot mount a small tmpfs here";
    EXPECT_EQ(result, 0);
}

// Blocks until `count` files of frames have been created in the recording
// folder under `base` (under their own names or partial ones; the moment a
// frame's bytes start to go out) or the child's stderr closes; returns how
// many were (more than `count` when they came together). What the child
// writes to stderr meanwhile goes to `errText`.
int waitForFrames(const fs::path& base, int count, int childErr, std::string& errText) {
    const int watch = ::inotify_init1(IN_CLOEXEC);
    if (watch < 0) return 0;
    ::inotify_add_watch(watch, base.c_str(), IN_CREATE);
    int frames = 0;
    alignas(inotify_event) char buffer[8192];
    while (frames < count) {
        pollfd fds[2] = {{watch, POLLIN, 0}, {childErr, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        if (fds[1].revents) {
            char text[512];
            const ssize_t n = ::read(childErr, text, sizeof text);
            if (n <= 0) break;  // the child is gone
            errText.append(text, static_cast<std::size_t>(n));
        }
        if (!(fds[0].revents & POLLIN)) continue;
        const ssize_t n = ::read(watch, buffer, sizeof buffer);
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            const std::string name = e->len ? e->name : "";
            if ((e->mask & IN_CREATE) && (e->mask & IN_ISDIR) && name != "a")
                ::inotify_add_watch(watch, (base / name).c_str(), IN_CREATE);
            else if ((e->mask & IN_CREATE) && name.find("Frame-") != std::string::npos)
                ++frames;
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
    ::close(watch);
    return frames;
}

// A recording of (nearly) endless play in a child whose stderr is `err`.
pid_t startEndlessRecording(const fs::path& base, int (&err)[2],
                            std::vector<std::string> extra = {}) {
    return forkChild([&] {
        ::dup2(err[1], 2);
        ::close(err[0]);
        std::vector<std::string> args = recordArguments(base, "540x960", 100000, extra);
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        return 127;
    });
}

TEST(RecordingStopped, BySignalWritesEveryFrameItCaptured) {
    TempFolder tmp;
    int err[2];
    ASSERT_EQ(::pipe(err), 0);
    const pid_t child = startEndlessRecording(tmp.path, err, {"--verbose"});
    ::close(err[1]);
    std::string errText;
    ASSERT_GE(waitForFrames(tmp.path, 5, err[0], errText), 5);
    ::kill(child, SIGTERM);
    char text[512];
    for (ssize_t n; (n = ::read(err[0], text, sizeof text)) > 0;)
        errText.append(text, static_cast<std::size_t>(n));
    ::close(err[0]);
    EXPECT_EQ(waitChild(child), 0);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(errText, m, std::regex(R"(Recorded (\d+) of (\d+) frames)")))
        << errText;
    EXPECT_EQ(m[1], m[2]);
    const Recording r = inspect(tmp.path, 540, 960);
    EXPECT_EQ(r.frames, std::stoi(m[1]));
    EXPECT_GE(r.frames, 4);
    EXPECT_EQ(r.whole, r.frames);
    EXPECT_TRUE(r.gapFree);
    EXPECT_EQ(r.partial, 0);
}

TEST(RecordingKilled, AsAFrameIsWrittenEveryFramePresentIsWhole) {
    for (int round = 0; round < 3; ++round) {
        TempFolder tmp;
        int err[2];
        ASSERT_EQ(::pipe(err), 0);
        const pid_t child = startEndlessRecording(tmp.path, err);
        ::close(err[1]);
        std::string errText;
        const int appeared = waitForFrames(tmp.path, 5 + 3 * round, err[0], errText);
        ::kill(child, SIGKILL);
        waitChild(child);
        ::close(err[0]);
        ASSERT_GE(appeared, 5 + 3 * round) << "the recording ended before it was killed";
        const Recording r = inspect(tmp.path, 540, 960);
        // The frames before the one being written when the kill came.
        EXPECT_GE(r.frames, appeared - 1) << "round " << round;
        EXPECT_EQ(r.whole, r.frames) << "round " << round;
        EXPECT_TRUE(r.gapFree) << "round " << round;
    }
}

}  // namespace
