#pragma once
// Pauses the game, as Escape does, when the window loses the focus or is
// minimised, or the app goes to the background: nothing goes on while the
// player is away. A pad pulled out mid-game pauses it too.

#include "frontend/pause_menu.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/input/input.h"

namespace app {

class PauseOnFocusLoss : public platform::Component {
  public:
    platform::Ref<frontend::PauseMenu> pause;

  protected:
    void onUpdate() override {
        const auto* input = world().module<platform::Input>();
        if (input && (input->focusLost() || input->padDisconnected()))
            if (auto* p = pause.get()) p->Pause();
    }
};

}  // namespace app
