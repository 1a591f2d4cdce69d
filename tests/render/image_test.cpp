/*
 * Checks that an image is a shared handle to RGBA bytes, four to a pixel, and that its buffer
 * always fits its size. A PNG round trip through stb_image then confirms that encoding keeps the
 * bytes.
 */
#include "platform/render/image.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include "platform/render/render_texture.h"

namespace platform {
namespace {

TEST(Image, PixelsRunFromTheTopLeftAndCopiesShareThem) {
    Image img =
        Image::fromPixels(2, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}, "tiles");
    EXPECT_EQ(img.width(), 2);
    EXPECT_EQ(img.name(), "tiles");
    // Pixel (1, 0) starts at byte 4 and pixel (0, 1) at byte 2 × 4 = 8.
    EXPECT_EQ(img.pixel(1, 0), rgbaFromBytes(5, 6, 7, 8));
    EXPECT_EQ(img.pixel(0, 1), rgbaFromBytes(9, 10, 11, 12));
    EXPECT_EQ(img.pixel(2, 0), (Rgba{0, 0, 0, 0}));  // outside
    Image copy = img;
    const auto versionBefore = img.data()->version;
    copy.setPixel(0, 0, {1, 0, 0, 1});
    EXPECT_EQ(img.pixel(0, 0), (Rgba{1, 0, 0, 1}));
    EXPECT_GT(img.data()->version, versionBefore);  // the GPU copy will be refreshed
    EXPECT_TRUE(img.sameAs(copy));
    // Equal bytes in a separate buffer are not the same image: sameAs compares identity, not
    // contents.
    EXPECT_FALSE(img.sameAs(Image::fromPixels(2, 2, img.pixels())));
}

// Two bytes grow to 2 × 2 × 4 = 16, and forty are cut to 4. One zero side is enough to make an
// image empty.
TEST(Image, WrongSizedBuffersArePaddedOrCut) {
    EXPECT_EQ(Image::fromPixels(2, 2, {255, 255}).pixels().size(), 16u);
    EXPECT_EQ(Image::fromPixels(1, 1, std::vector<std::uint8_t>(40, 7)).pixels().size(), 4u);
    EXPECT_TRUE(Image().empty());
    EXPECT_TRUE(Image::blank(0, 5).empty());
}

TEST(Image, PngEncodingDecodesToTheSamePixels) {
    std::vector<std::uint8_t> px;
    // Red runs from 0 to 200, different in each pixel, so swapped pixels or rows would show.
    for (int i = 0; i < 3 * 2; ++i) px.insert(px.end(), {std::uint8_t(i * 40), 0, 255, 128});
    const std::vector<std::uint8_t> png = encodePng(Image::fromPixels(3, 2, px));
    ASSERT_FALSE(png.empty());
    int w = 0, h = 0, n = 0;
    unsigned char* decoded =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(std::vector<std::uint8_t>(decoded, decoded + px.size()), px);
    stbi_image_free(decoded);
    EXPECT_TRUE(encodePng(Image()).empty());
}

}  // namespace
}  // namespace platform
