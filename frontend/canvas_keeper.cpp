/*
 * Both keepers run the same tag check as soon as they are created.
 */
#include "frontend/canvas_keeper.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace frontend {

bool keepFirstTagged(platform::GameObject& self, std::string_view tag) {
    platform::World& world = self.world();
    for (platform::GameObject* other : world.findActiveWithTag(tag)) {
        // An object with the tag that is not yet kept doesn't count, so within one scene the copy
        // whose onCreate runs first stays.
        if (other == &self || !other->keptAcrossSceneLoads()) continue;
        world.remove(self);
        self.keepAcrossSceneLoads();
        return false;
    }
    self.keepAcrossSceneLoads();
    return true;
}

void DontDestroyTHIS::onCreate() {
    keepFirstTagged(gameObject(), game::tag::kCanvas);
}

void Jexs::DontDestroyTHIS::onCreate() {
    keepFirstTagged(gameObject(), game::tag::kCanvas);
}

}  // namespace frontend
