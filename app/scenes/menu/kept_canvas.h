#pragma once
// The interface that lives across scenes: a canvas tagged "Canvas" with its
// keeper, above every scene's own canvas, holding the sound panel and the
// settings switch that shows and hides it. Every scene that offers the sound
// panel builds one; the first built stays and later copies go on arrival.
// So no other canvas may carry the tag "Canvas": met first, it would be kept
// instead of this one and the sound panel would be lost. A scene's own
// buttons go on an untagged canvas of its own.

#include "frontend/scene_flow.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace app {

platform::GameObject& buildKeptCanvas(platform::World& world);

// The settings switch of the kept canvas, or null when there is none.
[[nodiscard]] frontend::options* keptSoundSwitch(const platform::World& world);
// Shows or hides the sound panel (through its switch, so it stays in step).
void toggleSoundPanel(const platform::World& world);
// Hides the sound panel if it shows.
void closeSoundPanel(const platform::World& world);

// Closes the sound panel when its object is deactivated or its scene goes,
// so that a panel opened from the menu or the pause panel never lingers over
// the next screen.
class ClosesSoundPanel : public platform::Component {
  public:
    ClosesSoundPanel() { disableFrameCalls(); }

  protected:
    void onDisable() override { closeSoundPanel(world()); }
};

}  // namespace app
