// The recorder's output stage: frames written whole and in order by any
// number of workers, and a failed write that ends the writing there.

#include "tools/frame_writer.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

// Directory iteration has no set order, so the names are sorted before they are compared.
// Subfolders are listed too, so a stray "gone" folder would also show up.
std::vector<std::string> files(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder))
        out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Frame i is 40 × 30 pixels of grey level i.
FrameWriter::Frame frameOf(FrameWriter& writer, const fs::path& path, int i) {
    // 4800 bytes, four per pixel. The fill sets alpha to i as well, so frame 0 is fully
    // transparent black.
    std::vector<std::uint8_t> rgba = writer.buffer(40 * 30 * 4);
    std::fill(rgba.begin(), rgba.end(), static_cast<std::uint8_t>(i));
    return {path, 40, 30, std::move(rgba)};
}

struct WriterCase {
    const char* name;
    int threads;
    int failingFrame;  // -1: none
};

class FrameWriterOrder : public ::testing::TestWithParam<WriterCase> {};

TEST_P(FrameWriterOrder, WritesTheFramesBeforeAFailureAndNoneAfter) {
    const WriterCase& c = GetParam();
    TempFolder tmp;
    FrameWriter writer(c.threads);
    EXPECT_EQ(writer.threads(), c.threads);
    constexpr int kFrames = 12;
    std::vector<std::string> expected;
    for (int i = 0; i < kFrames; ++i) {
        // Counting from 100 keeps each number at three digits (100 to 111), so the sorted names
        // are also in frame order.
        const std::string name = "Frame-" + std::to_string(100 + i) + ".png";
        // A folder that does not exist: that frame's write fails.
        const fs::path folder = i == c.failingFrame ? tmp.path / "gone" : tmp.path;
        writer.submit(frameOf(writer, folder / name, i));
        // With failingFrame 5 this expects Frame-100 to Frame-104. Frames 6 to 11 are still
        // submitted, to a folder that exists, and must leave no file.
        if (c.failingFrame < 0 || i < c.failingFrame) expected.push_back(name);
    }
    // Workers may still hold frames until this returns, so the folder, the count and the fault are
    // read only afterwards.
    writer.finish();
    EXPECT_EQ(files(tmp.path), expected);
    EXPECT_EQ(writer.framesWritten(), static_cast<int>(expected.size()));
    // The expected names are an unbroken run from frame 0, so index i is also the grey level. When
    // frame 0 fails, the loop has nothing to check.
    for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load((tmp.path / expected[i]).c_str(), &w, &h, &n, 4);
        ASSERT_NE(px, nullptr) << expected[i];
        EXPECT_EQ(w, 40);
        EXPECT_EQ(px[0], i) << expected[i];
        stbi_image_free(px);
    }
    if (c.failingFrame < 0) {
        EXPECT_FALSE(writer.fault());
    } else {
        // An assertion that stops the test, because the lines below dereference the fault.
        ASSERT_TRUE(writer.fault());
        const std::string failing = "Frame-" + std::to_string(100 + c.failingFrame) + ".png";
        EXPECT_NE(writer.fault()->find("cannot write"), std::string::npos) << *writer.fault();
        // The fault must name the first frame that failed, such as Frame-105.png for case 5, not a
        // later one.
        EXPECT_NE(writer.fault()->find(failing), std::string::npos) << *writer.fault();
    }
}

INSTANTIATE_TEST_SUITE_P(Workers, FrameWriterOrder,
                         ::testing::Values(WriterCase{"OnTheCallersThread", 0, -1},
                                           WriterCase{"FourWorkers", 4, -1},
                                           WriterCase{"FailureOnTheCallersThread", 0, 5},
                                           WriterCase{"FailureWithFourWorkers", 4, 5},
                                           WriterCase{"FirstFrameFails", 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tools
