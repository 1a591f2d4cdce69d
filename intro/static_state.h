#pragma once
// Every class-wide value of the intro (the beat clock, the shared particle
// list, and what the choreography keeps between frames) lives in one struct.
// The classes name their statics as references into it, so
// resetStaticState() resets all of them by assigning a fresh struct: a new
// static added here cannot be forgotten by a reset, by a test fixture or by a
// scene set-up. Only the class that names a field touches it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "intro/gravity.h"
#include "intro/title.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace intro {

class Planetesimal;

struct ClassState {
    // Sequencer
    float time = 0.0f;
    int currentBeat = 0;
    int currentBar = 0;
    double beatDuration = 0.0;
    // Space
    std::vector<platform::Ref<Planetesimal>> planetesimals;
    // Gravity
    std::uint64_t gravityListChanges = 0;
    // AnimationManager
    std::optional<Title> openingTitlesMusic;
    std::optional<Title> partOneTitlesPartNumber;
    std::optional<Title> partOneTitlesPartName;
    std::optional<Title> partTwoTitlesPartNumber;
    std::optional<Title> partTwoTitlesPartName;
    int currentAnimationBar = 0;
    int currentAnimationBeat = 0;
    std::shared_ptr<std::vector<Gravity::ForceVector>> sharedForces;
    std::size_t sharedForcesHolders = 0;
    std::uint64_t sharedForcesSeenChanges = 0;
    // TwinGalaxyAnimation
    struct TwinGalaxy {
        float t = 0.0f;
        float normalizedT = 0.0f;
        float radius = 0.0f;
        float radialOffset = 0.0f;
        float radian = 0.0f;
        float rotationSpeed = 0.0f;
        platform::Vec3 orbit{0.0f};
        platform::Vec3 offset{0.0f};
        std::vector<platform::Vec3> targets{platform::Vec3{0.0f}};
        float force = 0.0f;
    } twinGalaxy;
};

inline ClassState classState;

// Sets every class-wide value of the intro back to its value at program
// start and empties the particle list.
inline void resetStaticState() {
    classState = ClassState{};
}

}  // namespace intro
