#include "platform/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/detail/renderer_impl.h"
#include "platform/render/detail/shaders.h"
#include "platform/render/drawable.h"
#include "platform/render/screen_overlay.h"

namespace platform {

namespace {

Image makeDot() {
    constexpr int n = 32;
    std::vector<std::uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const float dx = (x + 0.5f) / n * 2.0f - 1.0f;
            const float dy = (y + 0.5f) / n * 2.0f - 1.0f;
            const float d = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            const float a = std::clamp((1.0f - d) * 2.0f, 0.0f, 1.0f);
            std::uint8_t* p = &px[(y * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = detail::channelByte(a * a);
        }
    }
    return Image::fromPixels(n, n, std::move(px), "particle dot");
}

}  // namespace

// --- GPU state -------------------------------------------------------------------

bool detail::GpuState::init(std::string& error) {
    using namespace shaders;
    const std::string skyFragment = std::string(kSkyShading) + kSkyFragmentMain;
    if (!quads.init(error) || !points.init(error) ||
        !sky.build(kSkyVertex, skyFragment.c_str(), error) || !skyPainter.init(error) ||
        !blit.build(kFullscreenVertex, kBlitFragment, error) ||
        !resolveAccumulate.build(kFullscreenVertex, kResolveAccumulateFragment, error) ||
        !resolveReduce.build(kFullscreenVertex, kResolveReduceFragment, error))
        return false;

    glGenVertexArrays(1, &emptyVao);

    const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    fonts.initGpu();
    dot = makeDot();
    return true;
}

detail::GpuState::~GpuState() {
    for (PixelRead& read : pixelReads) glDeleteBuffers(1, &read.buffer);
    destroyTarget(screen);
    glDeleteTextures(1, &white);
    glDeleteVertexArrays(1, &emptyVao);
}

// --- Creation --------------------------------------------------------------------

Renderer::Impl::~Impl() {
    if (context) SDL_GL_MakeCurrent(window.handle(), context);
    gpu.reset();
    if (context) SDL_GL_DeleteContext(context);
    // The window goes after its context; SDL's video and the GL driver stay
    // loaded (see create()).
}

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

std::unique_ptr<Renderer> Renderer::create(const RendererOptions& options, std::string& error) {
    RendererOptions sized = options;
    sized.width = std::max(1, options.width);
    sized.height = std::max(1, options.height);
    auto impl = std::make_unique<Impl>(sized);
    if (!options.gpu) return std::unique_ptr<Renderer>(new Renderer(std::move(impl)));

    if (options.headless) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Read when the driver makes its screen, so it must be set before.
    if (options.softwareRasteriserThreads > 0)
        setenv("LP_NUM_THREADS", std::to_string(options.softwareRasteriserThreads).c_str(), 0);
    if (options.driverThread) setenv("mesa_glthread", "true", 0);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot open a display (") + SDL_GetError() +
                "); run with --headless to render offscreen";
        return nullptr;
    }
    impl->videoInitialised = true;
    // Once loaded, the GL driver stays for the rest of the process: unloading
    // it leaves its allocations behind (false leak reports), and the next
    // renderer (tests make many) would pay for loading it again.
    SDL_GL_LoadLibrary(nullptr);
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool offscreenDriver =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (!options.headless && offscreenDriver) {
        error = "no display available; run with --headless to render offscreen";
        return nullptr;
    }

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    if (!impl->window.open(impl->options, error)) return nullptr;
    impl->context = SDL_GL_CreateContext(impl->window.handle());
    if (!impl->context) {
        error = std::string("cannot create an OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(impl->window.handle(), impl->context);
    if (!options.headless) SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

    impl->gpu = std::make_unique<detail::GpuState>();
    if (!impl->gpu->init(error)) return nullptr;
    if (!impl->gpu->fonts.hasTrueType(FontStyle::Regular))
        log::warning("no TrueType font found: text uses the built-in line font");
    auto renderer = std::unique_ptr<Renderer>(new Renderer(std::move(impl)));
    renderer->impl_->refreshSize();
    return renderer;
}

// --- Window ----------------------------------------------------------------------

void Renderer::Impl::refreshSize() {
    window.measure();
    const int w = window.screenWidth(), h = window.screenHeight();
    if (!gpu || (gpu->screen.width == w && gpu->screen.height == h)) return;
    detail::destroyTarget(gpu->screen);
    if (screenIsWindow()) {
        // The window's own framebuffer (name 0), whose buffers the window owns.
        gpu->screen.width = w;
        gpu->screen.height = h;
        return;
    }
    std::string error;
    if (!detail::createTarget(gpu->screen, w, h, 24, TextureFormat::Rgba8, error))
        log::error("cannot make the frame buffer: " + error);
    gpu->screen.upsideDown = options.frameRowsFromTop.value_or(window.shown());
}

void Renderer::Impl::updateScreenSize(World& world) {
    updateScreenSize(world, world.findActiveComponents<Camera>());
}

void Renderer::Impl::updateScreenSize(World& world, const std::vector<Camera*>& cameras) {
    refreshSize();
    const int w = window.screenWidth(), h = window.screenHeight();
    world.screen() = {w, h};
    const PixelRect letterbox = window.presentationArea();
    for (Camera* c : cameras) c->setScreenArea(letterbox);
    if (const auto o = overlay.lock()) o->place(world, letterbox, {0, 0, w, h});
}

bool Renderer::Impl::drawsIntoWindow() const {
    // A headless renderer's window is the offscreen driver's surface.
    return options.drawIntoWindow && window.handle();
}

bool Renderer::Impl::screenIsWindow() const {
    return drawsIntoWindow() && !screenNeedsDepth;
}

void Renderer::Impl::chooseScreen(const std::vector<Drawable*>& drawables) {
    if (!drawsIntoWindow()) return;
    // Depth-tested points need a depth buffer, which the window's buffer has
    // not (a page would clear one every frame): frames with points are drawn
    // into a frame of the renderer's and copied into the window.
    const bool points = std::any_of(drawables.begin(), drawables.end(), [](const Drawable* d) {
        return d->drawableKind() == Drawable::Kind::InstancedPoint;
    });
    if (points == screenNeedsDepth) return;
    screenNeedsDepth = points;
    detail::destroyTarget(gpu->screen);
    refreshSize();
}

void Renderer::Impl::present() {
    if (!gpu) return;
    // The window's own framebuffer is drawn into directly.
    if (window.shown() && !screenIsWindow()) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, gpu->screen.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // A frame kept top row first, as the window's buffer is, goes through
        // a mirrored blit, which is a straight copy of rows.
        const detail::Target& s = gpu->screen;
        const int top = s.upsideDown ? s.height : 0;
        glBlitFramebuffer(0, 0, s.width, s.height, 0, top, s.width, s.height - top,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glFlush();  // as in finish()
    if (window.shown()) window.swap();
}

const RendererOptions& Renderer::options() const {
    return impl_->options;
}
bool Renderer::hasGpu() const {
    return impl_->gpu != nullptr;
}
Window& Renderer::window() {
    return impl_->window;
}
const Window& Renderer::window() const {
    return impl_->window;
}
const FrameStats& Renderer::lastFrameStats() const {
    return impl_->stats;
}

void Renderer::finish() {
    if (!impl_->gpu) return;
    // Hands the last commands to the driver's thread first (where it has one),
    // so that they run there while this thread waits.
    glFlush();
    glFinish();
}
std::int64_t Renderer::drawnFrames() const {
    return impl_->drawnFrames;
}
void Renderer::setSkipFrameDraws(bool skip) {
    impl_->skipFrameDraws = skip;
}
void Renderer::requestFrameDraw() {
    impl_->frameDrawRequested = true;
}
Material& Renderer::skyMaterial() {
    return impl_->sky;
}
void Renderer::setSkyMaterial(Material sky) {
    impl_->sky = std::move(sky);
}

// --- Frame -----------------------------------------------------------------------

void Renderer::beginFrame(World& world) {
    if (impl_->window.handle() && !world.windowEventsRead()) impl_->window.readOwnEvents(world);
    impl_->updateScreenSize(world);
}

void Renderer::draw(World& world) {
    Impl& r = *impl_;
    ++r.frame;
    // Cameras are collected once for the whole draw (and the overlay's
    // canvases once, when it is placed).
    std::vector<Camera*> cameras = world.findActiveComponents<Camera>();
    r.updateScreenSize(world, cameras);
    if (!r.gpu) {
        r.stats = {};
        return;
    }
    detail::GpuState& g = *r.gpu;
    const bool skip = r.skipFrameDraws && !r.frameDrawRequested;
    r.frameDrawRequested = false;
    if (skip) {
        // Nothing reaches the GPU; what ages with frames still ages, and
        // lastFrameStats() keeps describing the last frame drawn.
        r.agePool();
        return;
    }
    ++r.drawnFrames;
    r.stats = {};
    g.fonts.beginFrame();
    g.quads.resetStats();
    const std::vector<Drawable*> drawables = r.collectDrawables(world);
    r.chooseScreen(drawables);
    r.stats.intoWindow = r.screenIsWindow();

    std::erase_if(cameras, [](const Camera* c) { return !c->isActiveAndEnabled(); });
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    // The frame starts black, unless the first camera on the screen fills all of it anyway.
    const auto firstOnScreen = std::find_if(cameras.begin(), cameras.end(),
                                            [](const Camera* c) { return !c->targetTexture(); });
    const bool covered =
        firstOnScreen != cameras.end() &&
        ((*firstOnScreen)->clear == CameraClear::Color ||
         (*firstOnScreen)->clear == CameraClear::Sky) &&
        r.window.presentationArea() == PixelRect{0, 0, g.screen.width, g.screen.height};
    if (!covered) {
        detail::bindColorOnly(g.screen);
        glViewport(0, 0, g.screen.width, g.screen.height);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClearDepthf(1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        detail::clearDepth(g.screen, true);
    }

    // The overlay is painted first, so that the cameras can leave out what it covers.
    r.paintOverlay(g.screen);
    for (Camera* c : cameras) r.drawCamera(world, *c, drawables);
    r.stats.cameras = static_cast<int>(cameras.size());

    r.drawPaintedOverlay();
    r.stats.drawCalls += g.quads.drawCalls();
    r.present();

    if (r.frame % 120 == 0) {
        g.textures.sweep();
        g.targets.sweep();
    }
    r.agePool();
}

void Renderer::renderCamera(World& world, Camera& camera) {
    if (!impl_->gpu) return;
    impl_->drawCamera(world, camera, impl_->collectDrawables(world));
}

void Renderer::setOverlay(std::weak_ptr<ScreenOverlay> overlay) {
    impl_->overlay = std::move(overlay);
}

}  // namespace platform
