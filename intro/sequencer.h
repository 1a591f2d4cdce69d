#pragma once
// The intro's clock. On its first frame it starts the music of the audio
// source on its own object; every frame it adds the frame time to the clock
// and counts bars and beats at 77 beats per minute in four-beat bars. When
// the clock reaches the loop point it jumps the music back to the start of
// bar 60 and counts on from there, so the intro can run for as long as it
// stays on screen.
//
// The clock is the sum of the frame times, not the music's position: the two
// meet only at the start and at each loop jump. Readers get at most one beat
// of progress per frame, so a reader that compares with what it saw last sees
// every beat. The class-wide values keep their last state when the intro is
// left, until a sequencer starts again.

#include "intro/static_state.h"
#include "platform/core/component.h"

namespace platform {
class AudioSource;
}

namespace intro {

class Sequencer : public platform::Component {
  public:
    // --- Design names: kept as the game's design spells them ---
    // Seconds since the music started, advanced by the frame times.
    static float Time() { return time_; }
    // Beat within the bar, 1 to 4, once a sequencer has started.
    static int CurrentBeat() { return currentBeat_; }
    // Bar counted from 1.
    static int CurrentBar() { return currentBar_; }
    // Seconds per beat (60 / 77).
    static double BeatDuration() { return beatDuration_; }
    // Seconds per bar: the beat narrowed to float, times four.
    static float BarDuration() { return static_cast<float>(beatDuration_) * 4.0f; }
    // --- end of design names ---

    static constexpr int kBeatsPerBar = 4;
    // Clock time at which the music jumps back.
    static constexpr double kLoopPoint = 595.324;

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    // --- Design names: kept as the game's design spells them ---
    void SetBeats();

    platform::AudioSource* music = nullptr;
    int bpm = 0;
    int loopToBar = 0;
    // --- end of design names ---

    void LoopMusicTo(int loopToBar);

    static constexpr float& time_ = classState.time;
    static constexpr int& currentBeat_ = classState.currentBeat;
    static constexpr int& currentBar_ = classState.currentBar;
    static constexpr double& beatDuration_ = classState.beatDuration;
};

}  // namespace intro
