#pragma once
// The GPU side of the instanced points: their programs and three vertex
// streams used in turn. A point is drawn as a point sprite, one vertex that
// the rasteriser fills as a square, unless it is larger on screen than the
// driver draws sprites; those few are drawn as instanced quads instead.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/detail/gpu.h"

namespace platform::detail {

// One point as the point programs read it: centre, size in world units, colour.
struct PointInstance {
    float x, y, z, size;
    std::uint8_t c[4];
};
static_assert(sizeof(PointInstance) == 20);

// How one pass projects points, for sorting them into sprites and quads and
// for drawing them.
struct PointProjection {
    Mat4 view;
    Mat4 projection;              // with the target's row flip
    float viewportHeight = 0.0f;  // pixels

    // Pixels across a point of `size` world units: the projected diameter
    // of its quad. Points behind the eye give 0 or less.
    [[nodiscard]] float pixelsAcross(const PointInstance& p) const {
        // The eye-space depth, then the clip w of a projection whose last
        // row depends on depth only (perspective, orthographic, off-centre).
        const float ez = view[0][2] * p.x + view[1][2] * p.y + view[2][2] * p.z + view[3][2];
        const float w = projection[2][3] * ez + projection[3][3];
        return w > 0.0f ? p.size * pixelsPerUnit() / w : 0.0f;
    }
    [[nodiscard]] float pixelsPerUnit() const {
        return std::abs(projection[1][1]) * viewportHeight * 0.5f;
    }
};

class PointStreams {
  public:
    PointStreams() = default;
    ~PointStreams();
    PointStreams(const PointStreams&) = delete;
    PointStreams& operator=(const PointStreams&) = delete;

    [[nodiscard]] bool init(std::string& error);
    // Points larger than this many pixels across are drawn as quads.
    [[nodiscard]] float largestSprite() const { return largestSprite_; }

    // Room for up to `count` points of the next draw: sprites are written
    // from the front, quads from the back.
    std::span<PointInstance> beginWriting(std::size_t count);
    // Sends the first `sprites` and the last `quads` of the room to the
    // next stream.
    void finishWriting(std::size_t sprites, std::size_t quads);
    [[nodiscard]] bool empty() const { return sprites_ == 0 && quads_ == 0; }
    [[nodiscard]] std::size_t written() const { return sprites_ + quads_; }
    // Draws the points written last, with the blending and depth state
    // already set; returns the draw calls made.
    int draw(const PointProjection& projection);

  private:
    // By the time a stream comes round again its last draw is long done, so
    // writing it never waits for the GPU, and its storage is kept rather
    // than made afresh each frame.
    struct Stream {
        GLuint spriteVao = 0, quadVao = 0, buffer = 0;
        std::size_t capacity = 0;  // bytes; grows, never shrinks
    };
    struct Uniforms {
        GLint view = -1, projection = -1, pixelsPerUnit = -1, upSign = -1;
    };
    // Into the bound buffer at `offset` bytes, in pieces.
    static void upload(std::size_t offset, std::span<const PointInstance> points);
    static Uniforms uniformsOf(Program& program);
    static void setUniforms(const Uniforms& u, const PointProjection& projection);

    Program spriteProgram_;
    Program quadProgram_;
    Uniforms spriteUniforms_;
    Uniforms quadUniforms_;
    GLuint corners_ = 0;
    std::array<Stream, 3> streams_;
    std::size_t next_ = 0;
    // The stream written last and what it holds.
    Stream* current_ = nullptr;
    std::size_t room_ = 0, sprites_ = 0, quads_ = 0;
    // Where the points are gathered; kept so that filling it allocates
    // nothing once grown.
    std::vector<PointInstance> staging_;
    float largestSprite_ = 1.0f;
};

}  // namespace platform::detail
