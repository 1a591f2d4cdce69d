/*
 * Encodes generated pictures to PNG and checks the bytes from two sides: stb_image has to give
 * back the source pixels, and a walk over the chunks checks their CRCs, their order and the zlib
 * stream inside. Pictures are described by per-pixel fill functions, which makeImage turns into
 * RGBA images. The same cases also go through a reused encoder, whose output has to match
 * encodePng, and a last test bounds the size of a flat picture.
 */
#include <gtest/gtest.h>
#include <libdeflate.h>
#include <stb_image.h>

#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/render/render_texture.h"

namespace platform {
namespace {

// The name becomes the suffix of the test's name, so GoogleTest needs it unique among the
// instantiated cases and free of spaces and punctuation.
struct PngCase {
    std::string name;
    int width;
    int height;
    std::function<void(int x, int y, std::uint8_t* px)> fill;
};

Image makeImage(const PngCase& c) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(c.width) * c.height * 4);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) c.fill(x, y, &px[(y * c.width + x) * 4]);
    return Image::fromPixels(c.width, c.height, std::move(px));
}

std::uint32_t bigEndian(const std::uint8_t* p) {
    // Each high byte is widened before its shift, as a byte of 0x80 or more promoted to int would
    // overflow at << 24. Bytes 00 00 01 02 give 258.
    return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

class PngEncoding : public ::testing::TestWithParam<PngCase> {};

// The file decodes to the same pixels, and every checksum a strict reader
// verifies (chunk CRCs, the zlib stream's Adler-32) is right.
TEST_P(PngEncoding, DecodesToTheSamePixelsWithValidChecksums) {
    const Image image = makeImage(GetParam());
    const std::vector<std::uint8_t> png = encodePng(image);
    ASSERT_GT(png.size(), 8u);

    int w = 0, h = 0, n = 0;
    // Asking for 4 channels gives RGBA whatever the file stores, so the result can be compared
    // byte for byte.
    unsigned char* decoded =
        stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 4);
    ASSERT_NE(decoded, nullptr) << stbi_failure_reason();
    EXPECT_EQ(w, image.width());
    EXPECT_EQ(h, image.height());
    EXPECT_TRUE(std::equal(image.pixels().begin(), image.pixels().end(), decoded));
    stbi_image_free(decoded);

    std::vector<std::uint8_t> idat;
    std::vector<std::string> chunks;
    // A chunk is length, type, data and CRC, 12 bytes besides the data. IHDR at 8 with 13 bytes of
    // data puts the next chunk at 8 + 12 + 13 = 33.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = bigEndian(&png[at]);
        // Fatal, because a wrong length would send the reads below past the buffer's end.
        ASSERT_LE(at + 12 + length, png.size());
        chunks.emplace_back(reinterpret_cast<const char*>(&png[at + 4]), 4);
        // The CRC covers the type and the data but not the length field, hence length + 4 bytes.
        EXPECT_EQ(libdeflate_crc32(0, &png[at + 4], length + 4), bigEndian(&png[at + 8 + length]))
            << chunks.back();
        if (chunks.back() == "IDAT") idat.insert(idat.end(), &png[at + 8], &png[at + 8 + length]);
        at += 12 + length;
    }
    EXPECT_EQ(chunks, (std::vector<std::string>{"IHDR", "IDAT", "IEND"}));
    // One filter byte precedes each row: 700 × 5 pixels give 5 × 2801 = 14005 bytes.
    const std::size_t rawSize = static_cast<std::size_t>(image.height()) * (image.width() * 4 + 1);
    std::vector<std::uint8_t> raw(rawSize);
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    std::size_t got = 0;
    // The decompressor verifies the Adler-32 itself and fails if the output exceeds raw; a shorter
    // output succeeds and shows only in got.
    EXPECT_EQ(libdeflate_zlib_decompress(d, idat.data(), idat.size(), raw.data(), raw.size(), &got),
              LIBDEFLATE_SUCCESS);
    libdeflate_free_decompressor(d);
    EXPECT_EQ(got, rawSize);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PngEncoding,
    ::testing::Values(
        PngCase{"OnePixel", 1, 1,
                [](int, int, std::uint8_t* p) { std::memcpy(p, "\x10\x20\x30\x40", 4); }},
        PngCase{"FlatColour", 64, 48,
                [](int, int, std::uint8_t* p) { std::memcpy(p, "\x12\x34\x56\xff", 4); }},
        // Runs far longer than one deflate match, ending mid-row.
        PngCase{"LongRunsAndEdges", 700, 5,
                [](int x, int y, std::uint8_t* p) {
                    // The edge moves one pixel right per row, from 301 in row 0 to 305 in row 4.
                    const std::uint8_t v = x < 301 + y ? 200 : 10;
                    p[0] = v, p[1] = v, p[2] = 255 - v, p[3] = 255;
                }},
        PngCase{"HorizontalGradient", 300, 4,
                [](int x, int, std::uint8_t* p) {
                    p[0] = static_cast<std::uint8_t>(x), p[1] = 0, p[2] = 0, p[3] = 255;
                }},
        PngCase{"Noise", 37, 23,
                [](int x, int y, std::uint8_t* p) {
                    // Seeding from the position makes the noise repeatable and independent of the
                    // order in which pixels are filled.
                    std::mt19937 rng(static_cast<unsigned>(x * 1000 + y));
                    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(rng());
                }}),
    [](const ::testing::TestParamInfo<PngCase>& info) { return info.param.name; });

// One encoder kept for pictures of changing sizes (larger, smaller, larger
// again) gives each the very bytes of a fresh encoding.
TEST_P(PngEncoding, AKeptEncoderGivesTheSameBytesAsAFreshOne) {
    const Image image = makeImage(GetParam());
    const Image large = makeImage({"", 300, 200, [](int x, int y, std::uint8_t* p) {
                                       p[0] = static_cast<std::uint8_t>(x ^ y), p[1] = 7,
                                       p[2] = static_cast<std::uint8_t>(y), p[3] = 255;
                                   }});
    PngEncoder encoder;
    // The second round meets whatever state both sizes left behind.
    for (const Image* picture : {&large, &image, &large, &image})
        EXPECT_EQ(encoder.encode(picture->width(), picture->height(), picture->pixels()),
                  encodePng(*picture));
}

TEST(PngEncodingSize, FlatPicturesComeOutSmall) {
    const Image flat = makeImage(
        {"", 1080, 1920, [](int, int, std::uint8_t* p) { std::memcpy(p, "\x20\x20\x40\xff", 4); }});
    // A fiftieth of the 8,294,400 raw bytes, which is 165,888.
    EXPECT_LT(encodePng(flat).size(), 1080u * 1920u * 4u / 50u);
}

}  // namespace
}  // namespace platform
