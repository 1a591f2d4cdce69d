// PNG encoding: every row uses the "Up" filter (areas that repeat the row
// above become zeros) and libdeflate's fastest level packs the result. A
// recorded 1080 × 1920 frame of play comes to about 76 KB in about 25 ms of
// one core, which is why the frame recorder encodes on worker threads.

#include <libdeflate.h>

#include <cstring>
#include <memory>
#include <new>

#include "platform/render/render_texture.h"

namespace platform {

namespace {

struct CompressorDeleter {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

void putBigEndian(std::uint8_t* at, std::uint32_t v) {
    at[0] = static_cast<std::uint8_t>(v >> 24);
    at[1] = static_cast<std::uint8_t>(v >> 16);
    at[2] = static_cast<std::uint8_t>(v >> 8);
    at[3] = static_cast<std::uint8_t>(v);
}

// Completes the chunk at `chunk` whose `length` data bytes are already written
// after its 8-byte head (length and type); returns the end of the chunk.
std::uint8_t* closeChunk(std::uint8_t* chunk, const char (&type)[5], std::size_t length) {
    putBigEndian(chunk, static_cast<std::uint32_t>(length));
    std::memcpy(chunk + 4, type, 4);
    putBigEndian(chunk + 8 + length, libdeflate_crc32(0, chunk + 4, length + 4));
    return chunk + 8 + length + 4;
}

std::vector<std::uint8_t> encode(int w, int h, std::span<const std::uint8_t> rgba) {
    const std::size_t width = static_cast<std::size_t>(w);
    const std::size_t height = static_cast<std::size_t>(h);
    const std::size_t rowBytes = width * 4;
    const std::size_t filteredSize = height * (rowBytes + 1);

    // Filtered rows: a filter-type byte (2, Up) and each byte minus the one above.
    const std::uint8_t* pixels = rgba.data();
    // Left uninitialised: every byte is written below.
    const std::unique_ptr<std::uint8_t[]> filtered(new std::uint8_t[filteredSize]);
    for (std::size_t y = 0; y < height; ++y) {
        std::uint8_t* row = &filtered[y * (rowBytes + 1)];
        const std::uint8_t* source = pixels + y * rowBytes;
        row[0] = 2;
        if (y == 0) {
            std::memcpy(row + 1, source, rowBytes);
        } else {
            const std::uint8_t* above = source - rowBytes;
            for (std::size_t i = 0; i < rowBytes; ++i)
                row[1 + i] = static_cast<std::uint8_t>(source[i] - above[i]);
        }
    }

    const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(
        libdeflate_alloc_compressor(1));
    if (!compressor) return {};
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), filteredSize);
    // The signature, IHDR, the head and CRC of IDAT, and IEND around the stream.
    const std::size_t capacity = 8 + 25 + 12 + bound + 12;
    // Left uninitialised too; only the written bytes are copied out.
    const std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[capacity]);
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::memcpy(buffer.get(), kSignature, 8);

    std::uint8_t* chunk = buffer.get() + 8;
    std::uint8_t* head = chunk + 8;
    putBigEndian(head, static_cast<std::uint32_t>(width));
    putBigEndian(head + 4, static_cast<std::uint32_t>(height));
    head[8] = 8;   // bits per channel
    head[9] = 6;   // RGBA
    head[10] = 0;  // deflate
    head[11] = 0;  // adaptive filtering
    head[12] = 0;  // not interlaced
    chunk = closeChunk(chunk, "IHDR", 13);

    const std::size_t packed =
        libdeflate_zlib_compress(compressor.get(), filtered.get(), filteredSize, chunk + 8, bound);
    if (packed == 0) return {};
    chunk = closeChunk(chunk, "IDAT", packed);
    chunk = closeChunk(chunk, "IEND", 0);
    return std::vector<std::uint8_t>(buffer.get(), chunk);
}

}  // namespace

std::vector<std::uint8_t> encodePng(int width, int height, std::span<const std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return {};
    try {
        return encode(width, height, rgba);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

std::vector<std::uint8_t> encodePng(const Image& image) {
    if (image.empty()) return {};
    return encodePng(image.width(), image.height(), image.pixels());
}

}  // namespace platform
