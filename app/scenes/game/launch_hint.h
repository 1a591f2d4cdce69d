#pragma once
// A pulsing hint over the playfield while the ball waits on the paddle.

#include <cmath>

#include "game/game_manager.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/ui/text_label.h"

namespace app {

class LaunchHint : public platform::Component {
  public:
    platform::Ref<platform::TextLabel> label;

  protected:
    void onUpdate() override {
        platform::TextLabel* text = label.get();
        const game::GameManager* gm = game::GameManager::Instance();
        if (!text || !gm) return;
        text->visible = !gm->isGAmeStarted && !gm->isPlayOver();
        const float t = world().clock().unscaledTime();
        text->color.a = 0.55f + 0.45f * std::sin(t * 4.0f);
    }
};

}  // namespace app
