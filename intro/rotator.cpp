/*
 * Turns the object from the current noise sample and only then advances t, so the first frame
 * reads the noise at 0.
 */
#include "intro/rotator.h"

#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace intro {

void Rotator::Initialize(float newSpeed, float newRotationMagnitude) {
    speed = newSpeed;
    rotationMagnitude = newRotationMagnitude;
}

void Rotator::onStart() {
    t = 0.0f;
    noise = 0.0f;
    rotationMagnitude = 8.0f;
}

void Rotator::onUpdate() {
    const platform::Clock& clock = world().clock();
    // Noise of about 0..1, centred so the object turns both ways.
    noise = rotationMagnitude * (platform::perlinNoise(0.0f, t) - 0.5f);
    // A noise sample of 0.75 at magnitude 8 gives 8 * 0.25 = 2 degrees per second.
    const float angle = noise * clock.smoothDeltaTime();
    transform().rotateLocal({angle, angle, angle});
    t += speed * clock.deltaTime();
}

}  // namespace intro
