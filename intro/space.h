#pragma once
// The intro's particles, in the order the choreography made them. The
// choreography appends to the list; a planetesimal that goes (with its scene)
// takes itself out, so no entry ever refers to a particle that is gone, and a
// fresh visit of the intro starts from an empty list.

#include <vector>

#include "intro/static_state.h"
#include "platform/core/ref.h"

namespace intro {

class Planetesimal;

struct Space {
    Space() = delete;

    // --- Design names: kept as the game's design spells them ---
    static constexpr std::vector<platform::Ref<Planetesimal>>& planetesimals =
        classState.planetesimals;
    // --- end of design names ---
};

}  // namespace intro
