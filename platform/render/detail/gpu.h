#pragma once
// GPU resources of the renderer: programs, the images' GPU copies, render
// targets and the streaming quad batch. Private to platform/render.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/detail/gl.h"
#include "platform/render/image.h"
#include "platform/render/render_texture.h"

namespace platform::detail {

class Program {
  public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    [[nodiscard]] bool build(const char* vertex, const char* fragment, std::string& error);
    [[nodiscard]] GLuint id() const { return id_; }
    // -1 when the program has no such uniform.
    GLint uniform(const std::string& name);
    void use() const { glUseProgram(id_); }

  private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

// Which square blocks of an image hold a pixel that is not fully clear, or
// border one (filtering reads a texel over): drawing may leave out the rest.
// The used blocks are also given as few disjoint rectangles, so that a thin
// line along either axis is one quad rather than one per block.
struct BlockMask {
    static constexpr int kBlock = 4;  // texels a side
    // Blocks [x0, x1) × [y0, y1), rows counted from the top.
    struct Rect {
        int x0, y0, x1, y1;
        bool operator==(const Rect&) const = default;
    };
    int across = 0, down = 0;
    std::vector<std::uint8_t> used;  // across × down, top row first
    std::vector<Rect> rects;         // covering exactly the used blocks
    bool at(int x, int y) const { return used[static_cast<std::size_t>(y * across + x)] != 0; }
    // Fills `rects` from `used`: the runs of each row, each joined to the
    // rectangle above it when that one spans the same blocks.
    void mergeRects();
};

// An axis-aligned box, x0 ≤ x1 and y0 ≤ y1, in whatever space its user says.
struct AxisBox {
    float x0 = 0.0f, y0 = 0.0f, x1 = 0.0f, y1 = 0.0f;
    [[nodiscard]] bool holds(const AxisBox& b) const {
        return b.x0 >= x0 && b.x1 <= x1 && b.y0 >= y0 && b.y1 <= y1;
    }
    [[nodiscard]] bool meets(const AxisBox& b) const {
        return b.x0 < x1 && b.x1 > x0 && b.y0 < y1 && b.y1 > y0;
    }
    bool operator==(const AxisBox&) const = default;
};

// Two rectangles of texels, [x0, x1) × [y0, y1) with rows counted from the
// top, where an image is fully opaque: one as wide as the opaque run of the
// middle row allows, one as tall as that of the middle column. Of a rounded
// box they make a cross that leaves out only the corners. An empty one has
// x0 == x1.
struct OpaqueBands {
    struct Rect {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool operator==(const Rect&) const = default;
    };
    int width = 0, height = 0;
    Rect wide, tall;
    bool operator==(const OpaqueBands&) const = default;
};
[[nodiscard]] OpaqueBands opaqueBandsOf(int width, int height, const std::uint8_t* rgba);

// GPU copies of images, refreshed when an image's pixels change and freed
// some frames after the last handle to the image is gone.
class TextureCache {
  public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    GLuint textureFor(const Image& image);
    // The same, telling too whether every pixel of the image is fully opaque
    // (checked once per change).
    GLuint textureFor(const Image& image, bool& opaque);
    // The image's block mask (worked out once per change); null for no pixels.
    const BlockMask* blocksOf(const Image& image);
    // The image's opaque bands (worked out once per change); null for no pixels.
    const OpaqueBands* opaqueBandsOf(const Image& image);
    void sweep();

  private:
    struct Entry {
        std::weak_ptr<Image::Data> owner;
        GLuint texture = 0;
        std::uint64_t version = ~0ull;
        std::uint64_t opacityVersion = ~0ull;
        bool opaque = false;
        std::uint64_t blocksVersion = ~0ull;
        BlockMask blocks;
        std::uint64_t bandsVersion = ~0ull;
        OpaqueBands bands;
    };
    Entry& entryFor(const std::shared_ptr<Image::Data>& data);
    static bool opaqueOf(Entry& e, const Image::Data& data);
    static void upload(Entry& e, const Image::Data& data);
    std::unordered_map<const Image::Data*, Entry> entries_;
};

// A framebuffer with a colour texture and an optional depth buffer. Only
// depth-tested drawing needs the depth buffer attached: the software
// rasteriser clears and fills a colour-only framebuffer much faster, so a
// target with depth also has one without, and a whole-target depth clear
// waits until something is drawn with depth.
struct Target {
    GLuint framebuffer = 0;
    GLuint colorFramebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
    bool halfFloat = false;
    bool depthClearPending = false;
    // Set for a pass that draws depth-tested: its drawing without depth goes
    // to the framebuffer with depth too, before and after. A software
    // rasteriser finishes all the work queued for a framebuffer when another
    // is bound (a pass over every pixel), so the pass stays one piece of work.
    bool keepDepthAttached = false;
    // Rows stored top first. The window's frame is kept this way: the window
    // system's own buffer runs from the top, so presenting it is a plain copy
    // rather than a drawn, mirrored one.
    bool upsideDown = false;

    // Where a rect given from the bottom (as GL counts) lies in the stored rows.
    [[nodiscard]] PixelRect stored(PixelRect r) const {
        if (upsideDown) r.y = height - r.y - r.height;
        return r;
    }
    // Applied after a projection, so that drawing lands in the stored rows.
    [[nodiscard]] Mat4 clipFlip() const {
        Mat4 m(1.0f);
        if (upsideDown) m[1][1] = -1.0f;
        return m;
    }
};
[[nodiscard]] bool createTarget(Target& t, int width, int height, int depthBits,
                                TextureFormat format, std::string& error);
void destroyTarget(Target& t);
// Binds the target for drawing that neither tests nor writes depth (with
// its depth buffer attached when keepDepthAttached is set).
void bindColorOnly(const Target& t);
// Binds the target with its depth buffer, doing the depth clear put off until now.
void bindWithDepth(Target& t);
// Clears the target's depth; `whole` when no scissor limits the clear, which may then wait.
void clearDepth(Target& t, bool whole);

// Targets of render textures, made on first use and freed when the last
// handle is gone.
class TargetCache {
  public:
    TargetCache() = default;
    ~TargetCache();
    TargetCache(const TargetCache&) = delete;
    TargetCache& operator=(const TargetCache&) = delete;

    // Null if the GPU refused to make it.
    Target* targetFor(const RenderTexture& texture);
    void sweep();

  private:
    struct Entry {
        std::weak_ptr<RenderTexture::Data> owner;
        Target target;
        bool failed = false;
    };
    std::unordered_map<const RenderTexture::Data*, Entry> entries_;
};

enum class Blend : std::uint8_t { Alpha, Additive, Opaque };

struct QuadVertex {
    float x, y, z;
    float u, v;
    std::uint8_t r, g, b, a;
};

// Streams textured, coloured quads; a change of texture or blending, or a
// full buffer, draws what has been collected.
class QuadBatch {
  public:
    QuadBatch() = default;
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    [[nodiscard]] bool init(std::string& error);
    void begin(const Mat4& viewProjection);
    // Corners in order: bottom left, bottom right, top right, top left.
    void add(GLuint texture, Blend blend, const QuadVertex (&corners)[4]);
    void flush();
    [[nodiscard]] int drawCalls() const { return drawCalls_; }
    void resetStats() { drawCalls_ = 0; }

  private:
    static constexpr int kMaxQuads = 8192;
    Program program_;
    GLint viewProjection_ = -1;
    GLuint vao_ = 0, vbo_ = 0, ibo_ = 0;
    std::vector<QuadVertex> vertices_;
    GLuint texture_ = 0;
    Blend blend_ = Blend::Alpha;
    int drawCalls_ = 0;
};

void applyBlend(Blend blend);

[[nodiscard]] std::uint8_t channelByte(float c);

}  // namespace platform::detail
