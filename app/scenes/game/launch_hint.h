#pragma once
// A pulsing hint over the playfield while the ball waits on the paddle. It
// names what the player used last: a touch, the keyboard or a pad.

#include <cmath>
#include <string>

#include "game/game_manager.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/text_label.h"
#include "play/paddle.h"

namespace app {

[[nodiscard]] inline std::string launchHintText(platform::InputDevice device, bool drag) {
    switch (device) {
        case platform::InputDevice::Keyboard:
            return "PRESS SPACE TO LAUNCH\nhold Left or Right to steer";
        case platform::InputDevice::Pad:
            return "PRESS A TO LAUNCH\nsteer with the stick or the d-pad";
        case platform::InputDevice::Touch:
            break;
    }
    return drag ? "TAP TO LAUNCH\ndrag to steer"
                : "TAP TO LAUNCH\nhold the left or right half to steer";
}

class LaunchHint : public platform::Component {
  public:
    platform::Ref<platform::TextLabel> label;
    platform::Ref<play::Paddle> paddle;  // its steering mode, for the wording

  protected:
    void onUpdate() override {
        platform::TextLabel* text = label.get();
        const game::GameManager* gm = game::GameManager::Instance();
        if (!text || !gm) return;
        text->visible = !gm->isGAmeStarted && !gm->isPlayOver();
        if (!text->visible) return;
        const float t = world().clock().unscaledTime();
        text->color.a = 0.55f + 0.45f * std::sin(t * 4.0f);
        const auto* input = world().module<platform::Input>();
        const play::Paddle* p = paddle.get();
        std::string wording =
            launchHintText(input ? input->lastDevice() : platform::InputDevice::Touch,
                           p && p->steering == play::Paddle::Steering::Drag);
        if (wording != text->text()) text->setText(std::move(wording));
    }
};

}  // namespace app
