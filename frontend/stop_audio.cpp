/*
 * Gathers the active sources once, at creation, stops them and schedules its own removal; sources
 * that start playing later are left alone.
 */
#include "frontend/stop_audio.h"

#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace frontend {

void stopAudio::onCreate() {
    for (platform::AudioSource* s : world().findActiveComponents<platform::AudioSource>())
        sources.emplace_back(s);
    StopAllAudio();
    world().remove(gameObject(), kLifetimeSeconds);
}

void stopAudio::StopAllAudio() {
    for (const auto& s : sources)
        if (s) s->stop();
}

}  // namespace frontend
