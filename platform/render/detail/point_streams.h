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

    [[nodiscard]] float pixelsPerUnit() const {
        return std::abs(projection[1][1]) * viewportHeight * 0.5f;
    }

    enum class Route { Sprite, Quad, None };
    // How a point is drawn. A sprite is one vertex, and a GPU may drop a
    // point whose vertex lies outside the view, however much of its disc
    // reaches in (the rule of OpenGL ES; Mesa draws it): so a point whose
    // centre is beside the view but whose disc reaches into it goes as a
    // quad, as does one larger on screen than `largestSprite`. Points wholly
    // outside the view or behind the eye are left out.
    [[nodiscard]] Route route(const PointInstance& p, float largestSprite) const {
        // Asked of every point of a frame: the products are written out and
        // only the rows used are made, summed as glm sums them.
        const Vec4 at(p.x, p.y, p.z, 1.0f);
        const Vec4 eye(rowTimes(view, 0, at), rowTimes(view, 1, at), rowTimes(view, 2, at),
                       rowTimes(view, 3, at));
        const struct {
            float x, y, w;
        } clip{rowTimes(projection, 0, eye), rowTimes(projection, 1, eye),
               rowTimes(projection, 3, eye)};
        if (clip.w <= 0.0f) return Route::None;
        const float radius = 0.5f * p.size;
        const float reachX = clip.w + std::abs(projection[0][0]) * radius;
        const float reachY = clip.w + std::abs(projection[1][1]) * radius;
        if (std::abs(clip.x) > reachX || std::abs(clip.y) > reachY) return Route::None;
        if (std::abs(clip.x) > clip.w || std::abs(clip.y) > clip.w) return Route::Quad;
        return p.size * pixelsPerUnit() / clip.w > largestSprite ? Route::Quad : Route::Sprite;
    }

  private:
    // Row `row` of m times v.
    [[nodiscard]] static float rowTimes(const Mat4& m, int row, const Vec4& v) {
        return (m[0][row] * v.x + m[1][row] * v.y) + (m[2][row] * v.z + m[3][row] * v.w);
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
