#pragma once
// Keeps the music object (tag "Music") across scene loads. The first music
// object the player meets stays for the rest of the run; a copy that arrives
// later, or a second one in the same first scene, removes itself at the end
// of the frame in which it was created, so the music never restarts.

#include "game/names.h"
#include "platform/core/component.h"

namespace frontend {

class DontDetroyMusic : public platform::Component {
  public:
    DontDetroyMusic() { disableFrameCalls(); }

  protected:
    void onCreate() override;
};

}  // namespace frontend
