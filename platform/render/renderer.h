#pragma once
// The renderer: the window (or an offscreen surface), the OpenGL ES 3.0
// context and everything drawn each frame.
//
//   std::string error;
//   auto renderer = platform::Renderer::create({.headless = true}, error);
//   if (!renderer) { /* print error, exit 1 */ }
//   world.adoptModule(std::move(renderer));
//
// Frame: in beginFrame the renderer keeps world.screen() at the drawable
// size (pixels) and, when no module reads window events (Input), reads them
// itself. In draw it draws every active camera (ascending depth), then the
// overlay (the user interface's canvases, see screen_overlay.h), then
// presents. What the interface does with the pointer and keys is the Ui
// module's (platform/ui/ui.h).
//
// The window and its presentation area: window.h.
//
// Headless: SDL's offscreen video driver with EGL (Mesa's software renderer
// where no GPU exists) and the same GL ES code; the frame is kept in an
// offscreen buffer that screenshot() and readScreen() read.
// Without `gpu` nothing is drawn at all (logic tests): cameras, canvases and
// the user interface still keep their sizes and take input.
//
// Frames nobody looks at: with setSkipFrameDraws(true) (a headless run whose
// pixels are read only at the end) draw() keeps sizes, counters and pools up
// to date but sends nothing to the GPU, so the frame behaves as a drawn one
// and costs almost nothing. Explicit drawing (renderCamera, blit, readPixels)
// still draws; requestFrameDraw() has the current frame drawn as usual (a
// recorder capturing the screen, the last frame before a screenshot).
//
// F11 and Alt+Enter toggle fullscreen on a window: the Ui module reads the
// keys and calls Window::toggleFullscreen(); without an Input module the renderer
// reads them from the window events itself.
//
// Once a renderer has been made, SDL's video and the GL driver stay loaded
// until the process ends (a driver unloaded mid-run leaves its allocations
// behind, and loading it again is slow).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/module.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/render_texture.h"
#include "platform/render/window.h"

namespace platform {

class Camera;
class ScreenOverlay;
class World;

struct RendererOptions {
    bool headless = false;
    bool gpu = true;
    int width = 540;  // window (or offscreen surface) size in pixels
    int height = 960;
    std::string title = "Brixolan";
    bool vsync = true;
    bool fullscreen = false;
    bool resizable = true;
    float letterboxAspect = 9.0f / 16.0f;
    // Threads of a software rasteriser (Mesa's llvmpipe), when that is what
    // draws and LP_NUM_THREADS does not say otherwise; 0 leaves the driver's
    // choice (one per core). A paced window needs few: waking many for every
    // frame costs more CPU than their work. GPU drivers ignore it.
    int softwareRasteriserThreads = 0;
    // Let the GL driver run GL calls on a thread of its own where it can
    // (Mesa's glthread; mesa_glthread in the environment still decides, and
    // once asked for, it stays for the process): the driver's work on each
    // draw then overlaps the preparation of the next ones instead of adding
    // to the calling thread.
    bool driverThread = true;
    // With a window: this share of the display's usable height (keeping the
    // letterbox shape, centred) instead of width × height; 0 keeps the size.
    float fitDisplayShare = 0.0f;
    // Keep the frame top row first, as a window system keeps its buffer:
    // presenting is then a plain copy of rows, where a frame kept from the
    // bottom needs a mirrored copy, which a software rasteriser draws as a
    // shaded pass over the whole window every frame. Unset: with a window.
    // What is drawn and read back is the same either way.
    std::optional<bool> frameRowsFromTop;
    // Draw each frame straight into the window's own buffer (headless: the
    // offscreen surface's) instead of into a frame of the renderer's that
    // presenting copies there. Where the window's buffer is itself a texture
    // that the system then composites (a web page's canvas), that copy is the
    // dearest pass of a frame. A window's frame can then be read back only
    // until it is presented, and nothing can sample the screen as a texture.
    // Frames with instanced points, which need a depth buffer, still take the
    // renderer's own frame.
    bool drawIntoWindow = false;
};

// Counters of the last drawn frame (tests and benchmarks). Sprites and
// particles count those sent to the GPU: none wholly outside the view.
struct FrameStats {
    int drawCalls = 0;
    int sprites = 0;
    int particles = 0;
    int points = 0;
    int glyphs = 0;
    int replacementGlyphs = 0;  // of the glyphs, those of characters no font has
    int cameras = 0;
    int canvases = 0;
    // Parts of tiled backdrops, and sprites, cut back where the interface over
    // them is fully opaque.
    int coveredCuts = 0;
    bool intoWindow = false;  // drawn straight into the window's buffer
};

class Renderer : public Module {
  public:
    // Opens the window or offscreen surface. On failure returns null and says
    // why in `error` (with no display and no headless option: a hint to use
    // --headless).
    [[nodiscard]] static std::unique_ptr<Renderer> create(const RendererOptions& options,
                                                          std::string& error);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    void beginFrame(World& world) override;
    void draw(World& world) override;

    [[nodiscard]] const RendererOptions& options() const;
    [[nodiscard]] bool hasGpu() const;
    // The window (or offscreen surface): size, presentation area, fullscreen.
    [[nodiscard]] Window& window();
    [[nodiscard]] const Window& window() const;

    // --- Last frame ------------------------------------------------------------
    // The last presented frame as an image (rows from the top).
    Image readScreen();
    // Writes the last presented frame as a PNG file.
    [[nodiscard]] bool screenshot(const std::filesystem::path& path, std::string& error);
    [[nodiscard]] const FrameStats& lastFrameStats() const;
    // Waits until the GPU has finished all drawing asked for (benchmarks).
    void finish();
    // Frames drawn by draw() so far (skipped ones not counted).
    [[nodiscard]] std::int64_t drawnFrames() const;

    // --- Skipping frame draws --------------------------------------------------
    void setSkipFrameDraws(bool skip);
    // The next draw() draws even while frame draws are skipped.
    void requestFrameDraw();

    // --- Sky -------------------------------------------------------------------
    // The scene's sky, used by cameras that clear with the sky and have no sky
    // of their own. Starts as defaultSkyMaterial().
    Material& skyMaterial();
    void setSkyMaterial(Material sky);

    // --- Cameras ---------------------------------------------------------------
    // Draws one camera into its target now (Camera::renderNow).
    void renderCamera(World& world, Camera& camera);

    // --- Render textures -------------------------------------------------------
    RenderTexture createRenderTexture(int width, int height, int depthBits, TextureFormat format);
    // One from the pool (a released one of the same description when there is
    // one); give it back with releaseTemporary. Pooled textures unused for a
    // few frames are freed.
    RenderTexture temporaryRenderTexture(int width, int height, int depthBits,
                                         TextureFormat format);
    void releaseTemporary(const RenderTexture& texture);
    // Every texture the pool holds, taken or not (tests, diagnostics).
    [[nodiscard]] std::vector<RenderTexture> pooledRenderTextures() const;
    // Copies `source` into `destination` (empty: the screen's offscreen frame),
    // stretching to fit; or draws it through pass `pass` of `material`, with
    // the source bound as "_MainTex".
    void blit(const RenderTexture& source, const RenderTexture& destination);
    void blit(const RenderTexture& source, const RenderTexture& destination,
              const Material& material, int pass);
    // The render texture that read-back reads from (empty: the screen's frame).
    [[nodiscard]] RenderTexture activeRenderTexture() const;
    void setActiveRenderTexture(RenderTexture texture);
    // Reads `rect` of the active render texture into `into` at (destX, destY)
    // (counted from the image's bottom-left, so a whole-frame read keeps the
    // picture upright), then the image is marked changed. False when the rect
    // leaves either picture.
    [[nodiscard]] bool readPixels(PixelRect rect, Image& into, int destX = 0, int destY = 0);
    // Read-back without waiting: starts copying `rect` of the active render
    // texture (8 bits a channel) into a buffer of the GPU's after the drawing
    // asked for so far, and returns at once with a ticket (0 when the rect
    // leaves the texture, the texture holds half floats, or nothing draws).
    // The drawing of the next frames overlaps the copy; finishReadPixels
    // collects it, waiting only for what is not done yet. Every ticket must
    // be finished, in any order.
    [[nodiscard]] std::uint64_t beginReadPixels(PixelRect rect);
    // Rows from the top, rect.width × rect.height × 4 bytes into `out`; false
    // (and `out` untouched) for an unknown ticket, a wrong size or a failed
    // map. Ends the read either way.
    [[nodiscard]] bool finishReadPixels(std::uint64_t ticket, std::span<std::uint8_t> out);

    // --- Overlay ---------------------------------------------------------------
    // What is drawn over the cameras (the user interface); held weakly, so
    // it may go before the renderer. Null: nothing.
    void setOverlay(std::weak_ptr<ScreenOverlay> overlay);
    // Draws the overlay over `target` now, laid out as on a window of the
    // target's size: what a recording of the screen shows over the camera.
    void drawOverlay(World& world, const RenderTexture& target);

  private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
