#include "frontend/dont_detroy_music.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace frontend {

void DontDetroyMusic::onCreate() {
    platform::GameObject& self = gameObject();
    // Counting alone would remove every one of two copies made in the same
    // scene; the one already kept is the first, and it stays.
    bool anotherKept = false;
    for (platform::GameObject* o : world().findActiveWithTag(kTag))
        if (o != &self && o->keptAcrossSceneLoads()) anotherKept = true;
    if (anotherKept) {
        world().remove(self);
        return;
    }
    self.keepAcrossSceneLoads();
}

}  // namespace frontend
