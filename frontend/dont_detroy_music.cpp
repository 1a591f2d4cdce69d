/*
 * Applies the shared keeper check to objects tagged as music.
 */
#include "frontend/dont_detroy_music.h"

#include "frontend/canvas_keeper.h"

namespace frontend {

void DontDetroyMusic::onCreate() {
    keepFirstTagged(gameObject(), game::tag::kMusic);
}

}  // namespace frontend
