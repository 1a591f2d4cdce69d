#pragma once
// The generated looks and sounds the scenes share, made once per world (see
// platform/core/made_values.h) and found ready when a scene is built again.
// Each one has a name here, so that a scene asking for it and the list made
// ahead behind the intro (app::prepareSceneLooks) mean the same value.

#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/core/world.h"
#include "platform/render/image.h"

namespace app::made_looks {

// The shape and colours of a rounded interface box (sprites::roundedBox).
struct Box {
    int width = 0;
    int height = 0;
    float radius = 0.0f;
    platform::Rgba fill;
    platform::Rgba border;
    float borderWidth = 0.0f;

    [[nodiscard]] std::string name() const;
    [[nodiscard]] platform::Image make() const;
};

platform::Image box(platform::World& world, const Box& shape);
void prepareBox(platform::World& world, const Box& shape);

// Boxes and pictures of the menus and the kept interface.
[[nodiscard]] Box buttonBox(platform::Vec2 size);
[[nodiscard]] Box panelBox(platform::Vec2 size, platform::Rgba titleColor);
[[nodiscard]] Box spinnerSquare();
// The plate under the menu's title; its fill's alpha keeps text on it
// readable over the brightest sky.
[[nodiscard]] Box titlePlate();
platform::Image circuit(platform::World& world);
platform::Image ring(platform::World& world);
enum class Icon { Previous, Play, Stop, Next, Speaker, MuteCross };
platform::Image icon(platform::World& world, Icon which);
platform::AudioClip click(platform::World& world);
const std::vector<platform::AudioClip>& musicPlaylist(platform::World& world);

// Starts making the menus' looks, sounds and music on worker threads.
void prepareMenuLooks(platform::World& world);

}  // namespace app::made_looks
