/*
 * Zeroes the four beat-clock values and empties the particle list, then calls reset on
 * AnimationManager and TwinGalaxyAnimation.
 */
#include "intro/static_state.h"

#include "intro/animation_manager.h"
#include "intro/planetesimal.h"
#include "intro/sequencer.h"
#include "intro/space.h"
#include "intro/twin_galaxy_animation.h"

namespace intro {

void resetStaticState() {
    Sequencer::time_ = 0.0f;
    Sequencer::currentBeat_ = 0;
    Sequencer::currentBar_ = 0;
    Sequencer::beatDuration_ = 0.0;
    Space::planetesimals.clear();
    AnimationManager::reset();
    TwinGalaxyAnimation::reset();
}

}  // namespace intro
