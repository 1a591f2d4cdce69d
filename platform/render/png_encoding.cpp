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

// Each byte of `row` minus the byte above it, modulo 256, eight at a time:
// the high bit of every byte is set on the left and cleared on the right, so
// no borrow crosses into the next byte, and the true high bit is put back.
void subtractRow(std::uint8_t* out, const std::uint8_t* row, const std::uint8_t* above,
                 std::size_t bytes) {
    constexpr std::uint64_t kHigh = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= bytes; i += 8) {
        std::uint64_t a = 0, b = 0;
        std::memcpy(&a, row + i, 8);
        std::memcpy(&b, above + i, 8);
        const std::uint64_t d = ((a | kHigh) - (b & ~kHigh)) ^ ((a ^ ~b) & kHigh);
        std::memcpy(out + i, &d, 8);
    }
    for (; i < bytes; ++i) out[i] = static_cast<std::uint8_t>(row[i] - above[i]);
}

}  // namespace

struct PngEncoder::Scratch {
    std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor;
    std::vector<std::uint8_t> filtered;
    std::vector<std::uint8_t> buffer;
};

PngEncoder::PngEncoder() noexcept = default;
PngEncoder::~PngEncoder() = default;

std::vector<std::uint8_t> PngEncoder::encode(int w, int h, std::span<const std::uint8_t> rgba) {
    if (w <= 0 || h <= 0 ||
        rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
        return {};
    try {
        if (!scratch_) scratch_ = std::make_unique<Scratch>();
        Scratch& s = *scratch_;
        const std::size_t width = static_cast<std::size_t>(w);
        const std::size_t height = static_cast<std::size_t>(h);
        const std::size_t rowBytes = width * 4;
        const std::size_t filteredSize = height * (rowBytes + 1);

        // Filtered rows: a filter-type byte (2, Up) and each byte minus the one above.
        const std::uint8_t* pixels = rgba.data();
        if (s.filtered.size() < filteredSize) s.filtered.resize(filteredSize);
        for (std::size_t y = 0; y < height; ++y) {
            std::uint8_t* row = &s.filtered[y * (rowBytes + 1)];
            const std::uint8_t* source = pixels + y * rowBytes;
            row[0] = 2;
            if (y == 0)
                std::memcpy(row + 1, source, rowBytes);
            else
                subtractRow(row + 1, source, source - rowBytes, rowBytes);
        }

        if (!s.compressor) s.compressor.reset(libdeflate_alloc_compressor(1));
        if (!s.compressor) return {};
        const std::size_t bound = libdeflate_zlib_compress_bound(s.compressor.get(), filteredSize);
        // The signature, IHDR, the head and CRC of IDAT, and IEND around the stream.
        const std::size_t capacity = 8 + 25 + 12 + bound + 12;
        if (s.buffer.size() < capacity) s.buffer.resize(capacity);
        std::uint8_t* const start = s.buffer.data();
        static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        std::memcpy(start, kSignature, 8);

        std::uint8_t* chunk = start + 8;
        std::uint8_t* head = chunk + 8;
        putBigEndian(head, static_cast<std::uint32_t>(width));
        putBigEndian(head + 4, static_cast<std::uint32_t>(height));
        head[8] = 8;   // bits per channel
        head[9] = 6;   // RGBA
        head[10] = 0;  // deflate
        head[11] = 0;  // adaptive filtering
        head[12] = 0;  // not interlaced
        chunk = closeChunk(chunk, "IHDR", 13);

        const std::size_t packed = libdeflate_zlib_compress(s.compressor.get(), s.filtered.data(),
                                                            filteredSize, chunk + 8, bound);
        if (packed == 0) return {};
        chunk = closeChunk(chunk, "IDAT", packed);
        chunk = closeChunk(chunk, "IEND", 0);
        return std::vector<std::uint8_t>(start, chunk);
    } catch (const std::bad_alloc&) {
        return {};
    }
}

std::vector<std::uint8_t> encodePng(int width, int height, std::span<const std::uint8_t> rgba) {
    return PngEncoder().encode(width, height, rgba);
}

std::vector<std::uint8_t> encodePng(const Image& image) {
    if (image.empty()) return {};
    return encodePng(image.width(), image.height(), image.pixels());
}

}  // namespace platform
