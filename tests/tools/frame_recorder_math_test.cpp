// The recorder's pure parts: jitter, projections, sizes and names.

#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "tools/frame_recorder.h"

namespace tools {
namespace {

using platform::Camera;
using platform::Mat4;
using platform::Vec2;
using Resolution = FrameRecorder::Resolution;

TEST(FrameRecorderJitter, RunsThroughTheHaltonTable) {
    struct Row {
        float x, y;
    };
    // Each value is the sample number with its digits mirrored behind the point, in base 2 for x
    // and base 3 for y. Sample 6 is 110 in base 2, so x is 0.011, or 3/8; in base 3 it is 20, so y
    // is 0.02, or 2/9.
    const Row table[16] = {
        {0, 0},
        {1 / 2.f, 1 / 3.f},
        {1 / 4.f, 2 / 3.f},
        {3 / 4.f, 1 / 9.f},
        {1 / 8.f, 4 / 9.f},
        {5 / 8.f, 7 / 9.f},
        {3 / 8.f, 2 / 9.f},
        {7 / 8.f, 5 / 9.f},
        {1 / 16.f, 8 / 9.f},
        {9 / 16.f, 1 / 27.f},
        {5 / 16.f, 10 / 27.f},
        {13 / 16.f, 19 / 27.f},
        {3 / 16.f, 4 / 27.f},
        {11 / 16.f, 13 / 27.f},
        {7 / 16.f, 22 / 27.f},
        {15 / 16.f, 7 / 27.f},
    };
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(FrameRecorder::HaltonSeq(i, 2), table[i].x, 1e-6f) << "sample " << i;
        EXPECT_NEAR(FrameRecorder::HaltonSeq(i, 3), table[i].y, 1e-6f) << "sample " << i;
    }
}

class FrameRecorderProjection : public ::testing::Test {
  protected:
    // A camera drawing into a 200 × 100 target (aspect 2), near 0.3, far 1000.
    Camera& camera(bool orthographic) {
        Camera& c = world.createObject("Camera").addComponent<Camera>();
        // The texture data is filled in by hand, so these tests need no renderer; the target's
        // size gives both the aspect and the pixel size that offsets are measured in.
        auto data = std::make_shared<platform::RenderTexture::Data>();
        data->width = 200;
        data->height = 100;
        c.setTargetTexture(platform::RenderTexture(data));
        c.orthographic = orthographic;
        // Half the height of the view, so the box is 10 units high and, at aspect 2, 20 wide.
        c.orthographicSize = 5.0f;
        c.fieldOfView = 60.0f;
        c.nearClip = 0.3f;
        c.farClip = 1000.0f;
        return c;
    }
    // Expected values are written row by row as on paper, while Mat4 is indexed by column first,
    // hence the swapped indices.
    static void expectMatrix(const Mat4& m, const float (&rows)[4][4]) {
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
                EXPECT_NEAR(m[col][row], rows[row][col], 1e-5f) << "row " << row << " col " << col;
    }
    // Owns the camera objects, so a reference from camera() is good only while the fixture lives.
    platform::World world;
};

TEST_F(FrameRecorderProjection, PerspectiveShiftedByOffsetPixels) {
    const Camera& c = camera(false);
    // tan 30° = 0.57735, half width 1.15470; 0.5 px of 200 and 0.25 px of 100
    // move the frustum by 0.5 / 100 and 0.25 / 50 of its half size.
    const float n = 0.3f, f = 1000.0f;
    // The scales are 1 / 1.15470 and 1 / 0.57735. The shift sits in the third column, where it is
    // multiplied by depth and then cancelled by the division by w = -z, so the picture moves by
    // the same part of a pixel at every distance.
    const float expected[4][4] = {
        {0.8660254f, 0, 0.005f, 0},
        {0, 1.7320508f, 0.005f, 0},
        {0, 0, -(f + n) / (f - n), -(n * 2 * f) / (f - n)},
        {0, 0, -1, 0},
    };
    expectMatrix(FrameRecorder::GetPerspProjectionMatrix(c, {0.5f, 0.25f}), expected);
    // Unshifted, it is the camera's own projection.
    const Mat4 own = c.automaticProjection();
    const Mat4 plain = FrameRecorder::GetPerspProjectionMatrix(c, {0, 0});
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) EXPECT_NEAR(plain[col][row], own[col][row], 1e-5f);
}

TEST_F(FrameRecorderProjection, OrthographicShiftedByOffsetPixels) {
    const Camera& c = camera(true);
    // Half height 5, half width 10: the box runs from -9.95 to 10.05 and
    // from -4.975 to 5.025.
    const float n = 0.3f, f = 1000.0f;
    // Here w stays 1, so the shift belongs in the last column: -(10.05 - 9.95) / 20 and -(5.025 -
    // 4.975) / 10 are both -0.005. The scales are 2 / 20 and 2 / 10.
    const float expected[4][4] = {
        {0.1f, 0, 0, -0.005f},
        {0, 0.2f, 0, -0.005f},
        {0, 0, -2 / (f - n), -(f + n) / (f - n)},
        {0, 0, 0, 1},
    };
    expectMatrix(FrameRecorder::GetOrthoProjectionMatrix(c, {0.5f, 0.25f}), expected);
    const Mat4 own = c.automaticProjection();
    // With no offset the box is centred again, so both shifts vanish and the camera's own matrix
    // must come back.
    const Mat4 plain = FrameRecorder::GetOrthoProjectionMatrix(c, {0, 0});
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) EXPECT_NEAR(plain[col][row], own[col][row], 1e-6f);
}

TEST(FrameRecorderResolution, ScalesWithTruncation) {
    const Resolution full(1920, 1080);
    EXPECT_EQ(2.0f * full, Resolution(3840, 2160));
    // 1.5 becomes 1 and 2.5 becomes 2; rounding to nearest would make the first one 2.
    EXPECT_EQ(0.5f * Resolution(3, 5), Resolution(1, 2));
    EXPECT_EQ(full.Width(), 1920);
    EXPECT_EQ(full.Height(), 1080);
    EXPECT_EQ(full.Size(), Vec2(1920.0f, 1080.0f));
}

TEST(FrameRecorderOutputTexture, IsKeptWhileItsSizeMatches) {
    platform::Texture2D texture;
    FrameRecorder::FormatOutputTexture(texture, {4, 3});
    ASSERT_EQ(texture.width(), 4);
    ASSERT_EQ(texture.height(), 3);
    // The copy still refers to the same texture, which lets sameAs tell below whether a call kept
    // it or made a new one.
    const platform::Texture2D first = texture;
    FrameRecorder::FormatOutputTexture(texture, {4, 3});
    EXPECT_TRUE(texture.sameAs(first));
    // 3 × 4 has as many pixels as 4 × 3, so this passes only if width and height are compared
    // rather than the amount of data.
    FrameRecorder::FormatOutputTexture(texture, {3, 4});
    EXPECT_FALSE(texture.sameAs(first));
    EXPECT_EQ(texture.width(), 3);
    // Four bytes for each of the 12 pixels, 48 in all.
    EXPECT_EQ(texture.pixels().size(), 3u * 4u * 4u);
}

TEST(FrameRecorderNames, FolderAndFiles) {
    // The last field is padded to four digits and the others to two, so 5 becomes 0005 below and
    // names sort by time.
    EXPECT_EQ(FrameRecorder::folderName({2024, 3, 5, 14, 7, 9, 1234}), "2024-03-05-14-07-09-1234");
    EXPECT_EQ(FrameRecorder::folderName({2026, 12, 31, 0, 0, 0, 5}), "2026-12-31-00-00-00-0005");
    EXPECT_EQ(FrameRecorder::frameFileName(0), "Frame-000000.png");
    EXPECT_EQ(FrameRecorder::frameFileName(42), "Frame-000042.png");
    // The last number that fills exactly six digits. Up to here sorting by name gives frame order;
    // Frame-1000000 would sort before this one.
    EXPECT_EQ(FrameRecorder::frameFileName(999999), "Frame-999999.png");
    EXPECT_EQ(FrameRecorder::frameFileName(1000000), "Frame-1000000.png");  // padded, never cut
}

}  // namespace
}  // namespace tools
