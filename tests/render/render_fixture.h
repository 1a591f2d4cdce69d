#pragma once
// A world with an injected-only Input and a headless renderer, stepped with
// a fixed frame time.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/render.h"
#include "platform/ui/interface.h"

namespace platform::testing {

struct HeadlessWorld {
    explicit HeadlessWorld(int width = 108, int height = 192, float letterboxAspect = 9.0f / 16.0f,
                           bool gpu = true, std::optional<bool> frameRowsFromTop = std::nullopt,
                           bool drawIntoWindow = false) {
        world.clock().setFixedFrameTime(1.0 / 60.0);
        input = &world.addModule<Input>(Input::Source::InjectedOnly);
        RendererOptions options;
        options.headless = true;
        options.gpu = gpu;
        options.width = width;
        options.height = height;
        options.letterboxAspect = letterboxAspect;
        options.frameRowsFromTop = frameRowsFromTop;
        options.drawIntoWindow = drawIntoWindow;
        std::string error;
        auto r = Renderer::create(options, error);
        if (!r) {
            ADD_FAILURE() << "no headless renderer: " << error;
            return;
        }
        renderer = &world.adoptModule(std::move(r));
        ui = &world.addModule<Ui>();
    }

    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.runFrame(1.0 / 60.0);
    }

    // An orthographic camera at (0, 0, 10) looking at the origin, 5 units up
    // and down from the centre, clearing to black.
    Camera& addCamera(Rgba background = {0, 0, 0, 1}) {
        GameObject& o = world.createObject("Camera");
        o.transform().setPosition({0.0f, 0.0f, 10.0f});
        Camera& c = o.addComponent<Camera>();
        c.backgroundColor = background;
        return c;
    }

    // A camera at (0, 0, 10), 1 unit up and down, drawing into `target`.
    Camera& addTextureCamera(const RenderTexture& target) {
        GameObject& o = world.createObject("SideCamera");
        o.transform().setPosition({0.0f, 0.0f, 10.0f});
        Camera& c = o.addComponent<Camera>();
        c.orthographicSize = 1.0f;
        c.setTargetTexture(target);
        return c;
    }

    // A canvas with one opaque blue badge near the top left (20 × 10 pixels
    // of a 108-wide frame).
    void addInterfaceBadge() {
        GameObject& canvas = world.createObject("Canvas");
        canvas.addComponent<Canvas>();
        GameObject& badge = world.createObject("Badge", &canvas);
        badge.addComponent<RectTransform>().place({0.0f, 1.0f}, {120.0f, -80.0f}, {200.0f, 100.0f});
        badge.addComponent<UiImage>(Rgba{0.2f, 0.4f, 1.0f, 1.0f});
    }

    // The pixel at (x, y) from the bottom left of the last frame.
    Rgba pixel(int x, int y) {
        const Image screen = renderer->readScreen();
        return screen.pixel(x, screen.height() - 1 - y);
    }

    World world;
    Input* input = nullptr;
    Ui* ui = nullptr;
    Renderer* renderer = nullptr;
};

// A 2 × 2 image with each colour in its own corner, so that any mirroring shows.
inline Image corners() {
    const std::uint8_t colours[4][4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    std::vector<std::uint8_t> px;
    for (int i = 0; i < 4; ++i) px.insert(px.end(), colours[i], colours[i] + 4);
    Image img = Image::fromPixels(2, 2, std::move(px));
    img.setFilter(TextureFilter::Nearest);
    return img;
}

inline ::testing::AssertionResult near(Rgba a, Rgba b, float tolerance = 2.5f / 255.0f) {
    const bool ok = std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
                    std::abs(a.b - b.b) <= tolerance && std::abs(a.a - b.a) <= tolerance;
    if (ok) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs (" << b.r << ", "
           << b.g << ", " << b.b << ", " << b.a << ")";
}

}  // namespace platform::testing
