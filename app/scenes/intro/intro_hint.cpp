#include "app/scenes/intro/intro_hint.h"

#include <algorithm>
#include <cmath>

#include "platform/core/world.h"

namespace app {

void IntroHint::onStart() {
    shownFor_ = 0.0f;
    if (platform::TextLabel* text = label.get()) {
        text->color.a = 0.0f;
        text->visible = false;
    }
}

void IntroHint::onUpdate() {
    platform::TextLabel* text = label.get();
    if (!text) return;
    // Real time: the hint does not wait on the game's time scale.
    shownFor_ += world().clock().unscaledDeltaTime();
    const float visible = std::clamp((shownFor_ - delay) / fadeIn, 0.0f, 1.0f);
    const float breathing = 0.75f + 0.25f * std::cos((shownFor_ - delay - fadeIn) * 2.5f);
    text->color.a = visible * (visible < 1.0f ? 1.0f : breathing);
    // Nothing to draw until it starts to show.
    text->visible = visible > 0.0f;
}

}  // namespace app
