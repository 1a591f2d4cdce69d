/*
 * Creates the SDL window, tracks its drawable size and derives the centred letterbox from it. The
 * constructor only copies options and open() makes the window; the stored size and letterbox then
 * follow the real drawable once measure() runs. Sizing, fullscreen setters and the pointer reset
 * check shown(), so in headless mode they touch no SDL window.
 */
#include "platform/render/window.h"

#include <SDL.h>

#include <algorithm>

#include "platform/core/world.h"
#include "platform/render/renderer.h"
#include "platform/render/window_fit.h"

namespace platform {

namespace {

// Compares shapes to decide which side gets the bars. For 1920 by 1080 and aspect 0.5625 the
// window is wider, so w is 608 and the result is {656, 0, 608, 1080}. A zero aspect or an empty
// window returns the whole window, which also avoids dividing by zero.
PixelRect letterboxIn(int width, int height, float aspect) {
    if (aspect <= 0.0f || width <= 0 || height <= 0) return {0, 0, width, height};
    const float windowAspect = static_cast<float>(width) / static_cast<float>(height);
    if (windowAspect > aspect) {
        const int w = std::max(1, static_cast<int>(height * aspect + 0.5f));
        return {(width - w) / 2, 0, w, height};
    }
    const int h = std::max(1, static_cast<int>(width / aspect + 0.5f));
    return {0, (height - h) / 2, width, h};
}

}  // namespace

Window::Window(const RendererOptions& options)
    : headless_(options.headless),
      letterboxAspect_(options.letterboxAspect),
      width_(options.width),
      height_(options.height),
      letterbox_(letterboxIn(width_, height_, letterboxAspect_)) {}

Window::~Window() {
    if (handle_) SDL_DestroyWindow(handle_);
}

bool Window::open(RendererOptions& options, std::string& error) {
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (!options.headless) {
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    int x = SDL_WINDOWPOS_CENTERED, y = SDL_WINDOWPOS_CENTERED;
    SDL_Rect usable;
    // If the display's bounds can't be read, the requested size stays and SDL centres the window.
    if (!options.headless && options.fitDisplayShare > 0.0f &&
        SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const WindowPlace p = fitWindow({usable.x, usable.y, usable.w, usable.h},
                                        options.letterboxAspect, options.fitDisplayShare);
        x = p.x;
        y = p.y;
        // Written back so the caller sees the fitted size; width_ and height_ keep the
        // constructor's values until measure().
        options.width = p.width;
        options.height = p.height;
    }
    handle_ = SDL_CreateWindow(options.title.c_str(), x, y, options.width, options.height, flags);
    if (!handle_) {
        error = std::string("cannot create the window: ") + SDL_GetError() +
                (options.headless ? "" : "; run with --headless to render offscreen");
        return false;
    }
    fullscreen_ = options.fullscreen && !options.headless;
    return true;
}

void Window::measure() {
    // Starting from the stored size lets a headless window keep what resize() set.
    int w = width_, h = height_;
    if (shown()) SDL_GL_GetDrawableSize(handle_, &w, &h);
    // At least one pixel each way, so a minimised window still gives a usable area.
    width_ = std::max(1, w);
    height_ = std::max(1, h);
    letterbox_ = letterboxIn(width_, height_, letterboxAspect_);
}

void Window::readOwnEvents(World& world) {
    SDL_Event e;
    // Drains the whole SDL queue, so events taken here are gone for any other reader.
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) world.requestQuit();
        // Key repeats are ignored, otherwise holding F11 would keep flipping the mode.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            if (e.key.keysym.sym == SDLK_F11 ||
                (alt && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))) {
                fullscreen_ = !fullscreen_;
                SDL_SetWindowFullscreen(handle_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
            }
        }
    }
}

void Window::swap() {
    SDL_GL_SwapWindow(handle_);
}

int Window::displayRefreshRate() const {
    if (!shown()) return 0;
    SDL_DisplayMode mode;
    if (SDL_GetWindowDisplayMode(handle_, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void Window::setFullscreen(bool on) {
    if (!shown() || on == fullscreen_) return;
    fullscreen_ = on;
    SDL_SetWindowFullscreen(handle_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::toggleFullscreen() {
    setFullscreen(!fullscreen_);
}

void Window::resetPointerImage() {
    // Counted even without a shown window, so the count reflects requests rather than cursor
    // changes.
    ++pointerImageResets_;
    if (shown()) {
        SDL_SetCursor(SDL_GetDefaultCursor());
        SDL_ShowCursor(SDL_ENABLE);
    }
}

void Window::resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    if (shown()) {
        // SDL takes window units here, which can differ from drawable pixels on high-DPI displays,
        // so width_ and height_ are left to measure().
        SDL_SetWindowSize(handle_, width, height);
    } else {
        // The letterbox keeps its old shape until the next measure().
        width_ = width;
        height_ = height;
    }
}

}  // namespace platform
