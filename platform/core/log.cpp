/*
 * Passes each message to the current capture, standard error and the attached file, as far as the
 * levels allow. The setters, attachFile() and the captures change one shared Sink, which write()
 * consults for every line.
 */
#include "platform/core/log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace platform::log {
namespace {

// The log is the one process-wide service: every part of the program writes to it.
struct Sink {
    Level minimum = Level::Info;
    Level stderrMinimum = Level::Warning;
    bool quiet = false;
    std::ofstream file;
    Capture* capture = nullptr;
};

Sink& sink() {
    static Sink s;
    return s;
}

const char* levelName(Level level) {
    switch (level) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void write(Level level, std::string_view message) {
    Sink& s = sink();
    // Captured before the level check, so a capture also sees lines that the minimum drops.
    if (s.capture) s.capture->lines_.emplace_back(message);
    if (level < s.minimum) return;
    // Both levels must be met: with the minimum at Info, lowering this one to Debug still shows no
    // debug lines.
    if (!s.quiet && level >= s.stderrMinimum)
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), int(message.size()), message.data());
    if (s.file.is_open()) {
        const std::time_t now = std::time(nullptr);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
        s.file << stamp << " [" << levelName(level) << "] " << message << '\n';
        // Flushed line by line, so what was logged is already out of the stream's buffer if the
        // process dies.
        s.file.flush();
    }
}

void setMinimumLevel(Level level) {
    sink().minimum = level;
}
void setStderrLevel(Level level) {
    sink().stderrMinimum = level;
}
void setQuiet(bool quiet) {
    sink().quiet = quiet;
}

bool attachFile(const std::filesystem::path& path) {
    Sink& s = sink();
    // Opening a stream that is already open fails, so the old file is closed first.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

// Captures nest: the newest takes the lines and the outer one gets none meanwhile. They must end
// in reverse order, as each puts back the one before it.
Capture::Capture() : previous_(sink().capture) {
    sink().capture = this;
}
Capture::~Capture() {
    sink().capture = previous_;
}

bool Capture::contains(std::string_view text) const {
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace platform::log
