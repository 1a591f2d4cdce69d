#pragma once
// The scene "Start", the first scene of the web page: the title, "TAP TO
// START" and the best score. A browser lets a page start its sound only from
// a player's gesture, so the intro, whose music is part of it, waits for that
// tap: letting go of it (touch, button or key) loads the intro from its
// beginning.

#include "platform/core/component.h"
#include "platform/core/world.h"

namespace app {

// Loads "Intro" in the frame where the last held key, button or touch is let go.
class StartOnRelease : public platform::Component {
  protected:
    void onUpdate() override;

  private:
    bool held_ = false;
};

void buildStartScene(platform::World& world);

}  // namespace app
