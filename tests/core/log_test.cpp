// Diagnostic lines go to the log file; standard error shows them only when
// asked to (a verbose run), warnings and errors always.

#include "platform/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

namespace log = platform::log;

// The tests write through one shared log, so the fixture attaches a file in a temporary folder and
// puts the log back afterwards.
class LogSinks : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(log::attachFile(dir_ / "brixolan.log")); }
    void TearDown() override {
        // Runs before folder_ is destroyed, so the log lets go of the file while its folder still
        // exists.
        EXPECT_TRUE(log::attachFile({}));
        // The verbose test lowers this level to Debug; without the reset later tests would inherit
        // it.
        log::setStderrLevel(log::Level::Warning);
    }
    // Called while the file is still attached, so lines must have been written out by the time a
    // test looks.
    std::string fileText() const {
        std::ifstream in(dir_ / "brixolan.log");
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // Must stay declared before dir_, which is initialised from it in declaration order.
    TempFolder folder_;
    const std::filesystem::path dir_ = folder_.path;
};

TEST_F(LogSinks, DiagnosticsGoToTheFileButNotToStandardError) {
    ::testing::internal::CaptureStderr();
    log::info("Shoot at 1.5");
    log::warning("no audio device");
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("Shoot at"), std::string::npos);
    EXPECT_NE(err.find("no audio device"), std::string::npos);
    EXPECT_NE(fileText().find("[info] Shoot at 1.5"), std::string::npos);
    EXPECT_NE(fileText().find("[warning] no audio device"), std::string::npos);
}

TEST_F(LogSinks, AVerboseRunShowsDiagnosticsOnStandardErrorToo) {
    log::setStderrLevel(log::Level::Debug);
    ::testing::internal::CaptureStderr();
    log::info("Shoot at 2");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("[info] Shoot at 2"),
              std::string::npos);
}

}  // namespace
