#pragma once
// Diagnostic log with levels. Every line at or above the minimum level goes
// to the attached file; standard error shows only warnings and errors unless
// its level is lowered (a verbose run), so diagnostics stay out of a
// player's terminal.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::log {

enum class Level { Debug, Info, Warning, Error };

void write(Level level, std::string_view message);
inline void debug(std::string_view m) {
    write(Level::Debug, m);
}
inline void info(std::string_view m) {
    write(Level::Info, m);
}
inline void warning(std::string_view m) {
    write(Level::Warning, m);
}
inline void error(std::string_view m) {
    write(Level::Error, m);
}

// Lines below this level are dropped (default Info).
void setMinimumLevel(Level level);
// Lines below this level are not shown on standard error (default Warning).
void setStderrLevel(Level level);
// Also append every line to this file; an empty path detaches the file.
[[nodiscard]] bool attachFile(const std::filesystem::path& path);
// Silences standard error (tests that provoke errors on purpose).
void setQuiet(bool quiet);

// Tests observe the log through a capture: every line written while it lives
// is kept in `lines`.
class Capture {
  public:
    Capture();
    ~Capture();
    Capture(const Capture&) = delete;
    Capture& operator=(const Capture&) = delete;
    [[nodiscard]] const std::vector<std::string>& lines() const { return lines_; }
    [[nodiscard]] bool contains(std::string_view text) const;

  private:
    friend void write(Level, std::string_view);
    std::vector<std::string> lines_;
    Capture* previous_;
};

}  // namespace platform::log
