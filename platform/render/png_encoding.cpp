// PNG encoding built for speed rather than size: frame capture writes one
// full-size image per frame on the main thread, and general-purpose deflate
// (even at its fastest level) costs more than rendering the frame.
//
// Every row uses the "Up" filter, so areas that repeat the row above become
// zeros; the deflate stream is a single block of fixed Huffman codes whose
// only matches copy from 4 bytes back (one RGBA pixel), which turns runs of
// zeros and of equal pixels into a few bits per 258 bytes. Busy pictures come
// out near their raw size, flat ones (the game) small.

#include <libdeflate.h>

#include <array>
#include <cstring>
#include <memory>

#include "platform/render/render_texture.h"

namespace platform {

namespace {

constexpr std::uint32_t reverseBits(std::uint32_t code, int length) {
    std::uint32_t out = 0;
    for (int i = 0; i < length; ++i) out |= ((code >> i) & 1u) << (length - 1 - i);
    return out;
}

struct Code {
    std::uint32_t bits = 0;  // in stream order (least significant bit first)
    std::uint32_t length = 0;
};

// The fixed literal/length code of a symbol 0..287.
constexpr Code fixedLiteral(int symbol) {
    if (symbol < 144) return {reverseBits(0x30 + symbol, 8), 8};
    if (symbol < 256) return {reverseBits(0x190 + (symbol - 144), 9), 9};
    if (symbol < 280) return {reverseBits(symbol - 256, 7), 7};
    return {reverseBits(0xC0 + (symbol - 280), 8), 8};
}

constexpr std::array<Code, 256> kLiterals = [] {
    std::array<Code, 256> t{};
    for (int i = 0; i < 256; ++i) t[i] = fixedLiteral(i);
    return t;
}();

constexpr int kMinMatch = 3;
constexpr int kMaxMatch = 258;
constexpr int kDistance = 4;

// Length symbol, its extra bits and distance code 3 (distance 4, no extra
// bits) as one group of bits for every match length 3..258.
constexpr std::array<Code, kMaxMatch + 1> kMatches = [] {
    constexpr int base[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                              31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    constexpr int extra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                               2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    std::array<Code, kMaxMatch + 1> t{};
    for (int length = kMinMatch; length <= kMaxMatch; ++length) {
        int i = 28;
        while (base[i] > length) --i;
        const Code symbol = fixedLiteral(257 + i);
        const std::uint32_t distanceCode = reverseBits(3, 5);
        std::uint32_t bits = symbol.bits;
        std::uint32_t used = symbol.length;
        bits |= static_cast<std::uint32_t>(length - base[i]) << used;
        used += extra[i];
        bits |= distanceCode << used;
        used += 5;
        t[length] = {bits, used};
    }
    return t;
}();

class BitWriter {
  public:
    explicit BitWriter(std::uint8_t* out) : out_(out) {}
    void put(std::uint32_t bits, std::uint32_t length) {
        buffer_ |= static_cast<std::uint64_t>(bits) << count_;
        count_ += length;
        if (count_ >= 32) {
            const auto word = static_cast<std::uint32_t>(buffer_);
            std::memcpy(out_, &word, 4);  // little-endian: stream order
            out_ += 4;
            buffer_ >>= 32;
            count_ -= 32;
        }
    }
    // Pads to a whole byte; returns the end of the written bytes.
    std::uint8_t* finish() {
        while (count_ > 0) {
            *out_++ = static_cast<std::uint8_t>(buffer_);
            buffer_ >>= 8;
            count_ = count_ > 8 ? count_ - 8 : 0;
        }
        return out_;
    }

  private:
    std::uint8_t* out_;
    std::uint64_t buffer_ = 0;
    std::uint32_t count_ = 0;
};

std::uint64_t load64(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}

// How many bytes from `at` repeat the bytes 4 before them, at most `limit`.
std::size_t repeatLength(const std::uint8_t* data, std::size_t at, std::size_t limit) {
    std::size_t n = 0;
    while (n + 8 <= limit) {
        const std::uint64_t diff = load64(data + at + n) ^ load64(data + at + n - kDistance);
        if (diff) return n + static_cast<std::size_t>(__builtin_ctzll(diff) / 8);
        n += 8;
    }
    while (n < limit && data[at + n] == data[at + n - kDistance]) ++n;
    return n;
}

// Deflate (one fixed-code block) of `data` into `out`; returns the end.
std::uint8_t* deflateFixed(const std::uint8_t* data, std::size_t size, std::uint8_t* out) {
    BitWriter w(out);
    w.put(1, 1);  // last block
    w.put(1, 2);  // fixed Huffman codes
    std::size_t p = 0;
    for (; p < size && p < kDistance; ++p)
        w.put(kLiterals[data[p]].bits, kLiterals[data[p]].length);
    while (p < size) {
        const std::size_t limit = std::min<std::size_t>(kMaxMatch, size - p);
        const std::size_t run = data[p] == data[p - kDistance] ? repeatLength(data, p, limit) : 0;
        if (run >= kMinMatch) {
            w.put(kMatches[run].bits, kMatches[run].length);
            p += run;
        } else {
            w.put(kLiterals[data[p]].bits, kLiterals[data[p]].length);
            ++p;
        }
    }
    w.put(0, 7);  // end of block
    return w.finish();
}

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

}  // namespace

std::vector<std::uint8_t> encodePng(const Image& image) {
    std::vector<std::uint8_t> out;
    if (image.empty()) return out;
    const std::size_t width = static_cast<std::size_t>(image.width());
    const std::size_t height = static_cast<std::size_t>(image.height());
    const std::size_t rowBytes = width * 4;
    const std::size_t filteredSize = height * (rowBytes + 1);

    // Filtered rows: a filter-type byte (2, Up) and each byte minus the one above.
    const std::uint8_t* pixels = image.pixels().data();
    const auto filtered = std::make_unique_for_overwrite<std::uint8_t[]>(filteredSize);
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

    // Worst case: every byte a 9-bit literal, plus the signature and chunks.
    const std::size_t capacity = 8 + 25 + 12 + 2 + filteredSize + filteredSize / 8 + 16 + 12;
    const auto buffer = std::make_unique_for_overwrite<std::uint8_t[]>(capacity);
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::memcpy(buffer.get(), kSignature, 8);

    std::uint8_t* chunk = buffer.get() + 8;
    std::uint8_t* h = chunk + 8;
    putBigEndian(h, static_cast<std::uint32_t>(width));
    putBigEndian(h + 4, static_cast<std::uint32_t>(height));
    h[8] = 8;   // bits per channel
    h[9] = 6;   // RGBA
    h[10] = 0;  // deflate
    h[11] = 0;  // adaptive filtering
    h[12] = 0;  // not interlaced
    chunk = closeChunk(chunk, "IHDR", 13);

    std::uint8_t* z = chunk + 8;
    z[0] = 0x78;  // zlib: deflate, 32 KiB window
    z[1] = 0x01;  // no dictionary, fastest level
    std::uint8_t* end = deflateFixed(filtered.get(), filteredSize, z + 2);
    putBigEndian(end, libdeflate_adler32(1, filtered.get(), filteredSize));
    chunk = closeChunk(chunk, "IDAT", static_cast<std::size_t>(end + 4 - z));
    chunk = closeChunk(chunk, "IEND", 0);

    out.assign(buffer.get(), chunk);
    return out;
}

}  // namespace platform
