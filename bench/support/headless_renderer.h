#pragma once
// Adds a headless renderer of `width` × `height` pixels to a benchmark's
// world, with the interface module that places and draws its canvases. A
// renderer that cannot be made ends the benchmark: there is nothing to time.

#include <cstdlib>
#include <string>
#include <utility>

#include "platform/core/world.h"
#include "platform/render/renderer.h"
#include "platform/ui/ui.h"

inline platform::Renderer& addHeadlessRenderer(platform::World& world, int width, int height,
                                               bool gpu = true) {
    platform::RendererOptions options;
    options.headless = true;
    options.width = width;
    options.height = height;
    options.gpu = gpu;
    std::string error;
    auto made = platform::Renderer::create(options, error);
    if (!made) std::abort();
    platform::Renderer& renderer = world.adoptModule(std::move(made));
    world.addModule<platform::Ui>();
    return renderer;
}
