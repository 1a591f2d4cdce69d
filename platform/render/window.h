#pragma once
// The window the renderer draws into (or, headless, the size of its
// offscreen surface) and how a frame is presented in it.
//
//   Window& w = renderer.window();
//   w.toggleFullscreen();           // what F11 and Alt+Enter do
//   const PixelRect area = w.presentationArea();
//
// Presentation area: the playfield keeps its portrait shape. Cameras that
// draw to the screen and canvases that fit the letterbox use the largest
// centred rectangle of RendererOptions::letterboxAspect (width / height)
// inside the window; the rest is black. letterboxAspect 0 uses the whole
// window. The window's size is measured at the start of each frame and again
// before drawing.

#include <string>

#include "platform/render/render_texture.h"

struct SDL_Window;

namespace platform {

struct RendererOptions;
class World;

class Window {
  public:
    // Drawable size in pixels.
    [[nodiscard]] int screenWidth() const { return width_; }
    [[nodiscard]] int screenHeight() const { return height_; }
    // The letterboxed presentation area in window pixels, origin bottom left.
    [[nodiscard]] PixelRect presentationArea() const { return letterbox_; }
    // Refresh rate of the display the window is on, in hertz; 0 when unknown
    // (headless, or a display that does not tell).
    [[nodiscard]] int displayRefreshRate() const;

    [[nodiscard]] bool fullscreen() const { return fullscreen_; }
    void setFullscreen(bool on);
    void toggleFullscreen();
    // Resizes the window (or the offscreen surface).
    void resize(int width, int height);
    // Back to the system's own pointer image (arrow, hot spot 0,0).
    void resetPointerImage();
    [[nodiscard]] int pointerImageResets() const { return pointerImageResets_; }

    // --- Used by the renderer ------------------------------------------------
    // Opens the window (none headless without a GPU); false and why in `error`.
    // The options' width and height are set to the window's.
    [[nodiscard]] bool open(RendererOptions& options, std::string& error);
    // A window of the system's (not the offscreen driver's).
    [[nodiscard]] bool shown() const { return handle_ && !headless_; }
    // Measures the drawable size and the presentation area again.
    void measure();
    // Reads the window system's events when no module does: quitting, and
    // the fullscreen keys.
    void readOwnEvents(World& world);
    // Shows the frame drawn into the window's own buffer.
    void swap();
    [[nodiscard]] SDL_Window* handle() const { return handle_; }

    explicit Window(const RendererOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

  private:
    SDL_Window* handle_ = nullptr;
    bool headless_ = true;
    float letterboxAspect_ = 0.0f;
    int width_ = 0;
    int height_ = 0;
    PixelRect letterbox_;
    bool fullscreen_ = false;
    int pointerImageResets_ = 0;
};

}  // namespace platform
