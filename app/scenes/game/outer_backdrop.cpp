/*
 * Surrounds the field with four still sprites that share one backdrop image. Their rectangles are
 * worked out from the layout's field and wall sizes, then each becomes an object of its own in the
 * world.
 */
#include "app/scenes/game/outer_backdrop.h"

#include "app/scenes/game/game_layout.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite.h"

namespace app {

void addOuterBackdrop(platform::World& world, const GameLooks& looks) {
    namespace L = layout;
    using platform::Vec2;
    const float outerX = L::kFieldRight + L::kWallThickness;
    const float outerTop = L::kFieldTop + L::kWallThickness;
    const float bottom = -L::kCameraHalfHeight;
    struct Band {
        const char* name;
        Vec2 min, max;
    };
    // The side bands run the full height and take the corners; top and bottom fit between them, so
    // no two overlap.
    const Band bands[] = {
        {"BackdropLeft", {-outerX - kBackdropReach, -kBackdropReach}, {-outerX, kBackdropReach}},
        {"BackdropRight", {outerX, -kBackdropReach}, {outerX + kBackdropReach, kBackdropReach}},
        {"BackdropTop", {-outerX, outerTop}, {outerX, kBackdropReach}},
        {"BackdropBottom", {-outerX, -kBackdropReach}, {outerX, bottom}},
    };
    for (const Band& b : bands) {
        platform::GameObject& o = world.createObject(b.name);
        // Corners become centre and size: were outerX 6, the left band would span -46 to -6,
        // centre -26, width 40.
        const Vec2 centre = (b.min + b.max) * 0.5f;
        o.transform().setPosition({centre.x, centre.y, 0.0f});
        o.addComponent<platform::Sprite>(looks.backdrop, b.max - b.min).order = -3;
    }
}

}  // namespace app
