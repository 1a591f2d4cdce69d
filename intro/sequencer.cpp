#include "intro/sequencer.h"

#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace intro {

void Sequencer::onStart() {
    bpm = 77;
    beatDuration_ = 60.0 / bpm;
    loopToBar = 60;

    music = gameObject().getComponent<platform::AudioSource>();
    if (!music) throw platform::MissingReference("the sequencer's object has no audio source");
    music->setTime(0.0f);
    music->play();

    time_ = 0.0f;
    currentBar_ = 1;
    currentBeat_ = 1;
}

void Sequencer::onUpdate() {
    // The application's first two frames carry the start-up's long frame times.
    const auto frame = world().clock().frameCount();
    if (frame != 1 && frame != 2) time_ += world().clock().deltaTime();
    SetBeats();
    LoopMusicTo(loopToBar);
}

void Sequencer::SetBeats() {
    const int beatsSoFar = currentBeat_ + currentBar_ * kBeatsPerBar - kBeatsPerBar;
    const double endOfBeat = beatDuration_ * beatsSoFar;
    // One beat per frame at most: readers see every beat.
    if (endOfBeat < static_cast<double>(time_)) {
        if (currentBeat_ <= kBeatsPerBar - 1) {
            ++currentBeat_;
        } else {
            currentBeat_ = 1;
            ++currentBar_;
        }
    }
}

void Sequencer::LoopMusicTo(int bar) {
    if (static_cast<double>(time_) < kLoopPoint) return;
    music->setTime(static_cast<float>((bar - 1) * kBeatsPerBar * beatDuration_));
    // The clock takes over where the source says it is.
    time_ = music->time();
    music->play();
    currentBar_ = bar;
    currentBeat_ = 1;
}

}  // namespace intro
