#pragma once
// The renderer's private state, shared by its implementation files.

#include <SDL.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/detail/font.h"
#include "platform/render/detail/gpu.h"
#include "platform/render/detail/point_streams.h"
#include "platform/render/detail/sky_painter.h"
#include "platform/render/renderer.h"
#include "platform/render/window.h"

namespace platform {

class Drawable;
class ScreenOverlay;

namespace detail {

// Everything that lives on the GPU; made and destroyed with the context current.
struct GpuState {
    QuadBatch quads;
    PointStreams points;
    Program sky;
    SkyPainter skyPainter;
    Program blit;
    Program resolveAccumulate;
    Program resolveReduce;
    GLuint emptyVao = 0;
    GLuint white = 0;
    TextureCache textures;
    TargetCache targets;
    Target screen;
    FontSystem fonts;
    Image dot;  // default particle: a soft round spot
    // Pixel-pack buffers of the reads started and not yet collected, and
    // collected ones kept for reuse.
    struct PixelRead {
        GLuint buffer = 0;
        std::size_t capacity = 0;
        std::uint64_t ticket = 0;  // 0: free
        int width = 0;
        int height = 0;
        bool upsideDown = false;
    };
    std::vector<PixelRead> pixelReads;

    [[nodiscard]] bool init(std::string& error);
    ~GpuState();
};

// The overlay of one frame, painted before the cameras draw so that they can
// leave out what it will cover: its quads in the target's pixels (origin
// bottom left), and the whole pixels where they are fully opaque, whatever
// lies beneath.
struct OverlayFrame {
    struct Quad {
        GLuint texture;
        QuadVertex corners[4];
    };
    std::vector<Quad> quads;
    std::vector<AxisBox> opaque;
    const Target* target = nullptr;  // what it was painted for
    void clear() {
        quads.clear();
        opaque.clear();
        target = nullptr;
    }
};

struct PooledTexture {
    RenderTexture texture;
    std::int64_t lastUsedFrame = 0;
};

}  // namespace detail

struct Renderer::Impl {
    explicit Impl(const RendererOptions& o) : options(o), window(options) {}

    RendererOptions options;
    Window window;
    SDL_GLContext context = nullptr;
    bool videoInitialised = false;
    std::unique_ptr<detail::GpuState> gpu;

    Material sky = defaultSkyMaterial();
    FrameStats stats;
    std::int64_t frame = 0;
    std::int64_t drawnFrames = 0;
    bool skipFrameDraws = false;
    bool frameDrawRequested = false;

    std::vector<detail::PooledTexture> pool;
    RenderTexture active;
    std::uint64_t nextTextureId = 1;
    std::uint64_t nextReadTicket = 1;

    std::weak_ptr<ScreenOverlay> overlay;

    ~Impl();

    // renderer.cpp
    void refreshSize();
    void updateScreenSize(World& world);
    void updateScreenSize(World& world, const std::vector<Camera*>& cameras);
    // Whether frames may be drawn straight into the window's buffer (the
    // screen target is then the window's framebuffer).
    [[nodiscard]] bool drawsIntoWindow() const;
    // The screen target for a frame of these drawables.
    void chooseScreen(const std::vector<Drawable*>& drawables);
    // Whether the screen target is the window's framebuffer now.
    [[nodiscard]] bool screenIsWindow() const;
    bool screenNeedsDepth = false;
    void present();

    // render_scene.cpp
    // What every pass of one camera's drawing shares.
    struct CameraPass {
        Camera* camera;
        detail::Target* target;
        bool wholeTarget;  // the camera's area covers all of the target
        Mat4 view;
        Mat4 projection;
        Mat4 transparentProjection;
        PixelRect rows;  // the camera's area in the target's stored rows
        // Where the overlay painted for this target will cover everything
        // drawn: boxes in the pass's clip space (after the flip of stored rows).
        std::vector<detail::AxisBox> covered;
    };
    void drawCamera(World& world, Camera& camera, const std::vector<Drawable*>& drawables);
    CameraPass beginCameraPass(Camera& camera, detail::Target& target);
    void clearCamera(Camera& camera, const CameraPass& pass);
    void drawBatches(const CameraPass& pass, const std::vector<Drawable*>& drawables);
    std::vector<Drawable*> collectDrawables(World& world) const;

    // render_points.cpp
    // Lists the pass's points as sprites or quads; false when there are none.
    bool gatherPoints(const CameraPass& pass, const std::vector<Drawable*>& drawables);
    // Draws the points listed last, depth tested.
    void drawPoints(const CameraPass& pass);

    // render_overlay.cpp
    detail::OverlayFrame overlayFrame;
    // Paints the overlay into overlayFrame, for `target`.
    void paintOverlay(detail::Target& target);
    // Draws what paintOverlay() painted, and forgets it.
    void drawPaintedOverlay();
    // Lays the overlay out for `target`'s size, paints it there, and lays it
    // out for the window again.
    void drawOverlayOn(World& world, detail::Target& target);

    // render_textures.cpp
    detail::Target* targetOf(const RenderTexture& texture);
    void agePool();
};

}  // namespace platform
