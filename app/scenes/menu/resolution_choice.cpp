#include "app/scenes/menu/resolution_choice.h"

#include "platform/core/settings_store.h"
#include "platform/render/page_resolution.h"

namespace app {

namespace {

constexpr const char* kKey = "Resolution";  // 1: sharp, else balanced
constexpr float kBalancedCap = 2.0f;

}  // namespace

bool sharpResolution(platform::World& world) {
    return world.settings().getInt(kKey) == 1;
}

void setSharpResolution(platform::World& world, bool sharp) {
    (void)world.settings().setInt(kKey, sharp ? 1 : 0);  // a refused write is logged by the store
    applyResolution(world);
}

void applyResolution(platform::World& world) {
    platform::setPagePixelDensityCap(sharpResolution(world) ? 0.0f : kBalancedCap);
}

std::string resolutionCaption(bool sharp) {
    return sharp ? "RESOLUTION: SHARP" : "RESOLUTION: BALANCED";
}

}  // namespace app
