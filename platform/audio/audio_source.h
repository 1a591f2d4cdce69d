#pragma once
// Audio sources: the component that plays clips from a scene object.
//
// Playback state lives in the source and is read back exactly as set: a
// source reports that it plays from the moment play() is called, before any
// sample has been mixed. The Audio module of the world advances positions (by
// mixing for a device, by the frame clock without one). In a world without an
// Audio module a source keeps its state but its position never moves.
//
// A source that stops being active and enabled (its object deactivated or
// removed, or the component disabled) falls silent: playback and its one-shots
// stop and the position returns to 0. When it becomes active and enabled
// again, a source with playOnCreate starts again from the start.

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"

namespace platform {

namespace detail {
struct SourceState;
}

class AudioSource : public Component {
  public:
    AudioSource();
    explicit AudioSource(AudioClip clip, bool playOnCreate = false);
    ~AudioSource() override;

    [[nodiscard]] const AudioClip& clip() const;
    // Changing the clip stops playback and rewinds to 0; one-shots go on.
    void setClip(AudioClip clip);

    // Starts the clip from its start; restarts it if it already plays. If
    // setTime() was called since the last play() or stop(), playback starts
    // (or goes on) from that position instead, so `setTime(t); play();`
    // plays from t. Does nothing without a clip.
    void play();
    // Stops the clip and this source's one-shots; the position returns to 0.
    void stop();
    // True from play() until stop(), until the clip has reached its end
    // (never while looping), or until the source falls silent. One-shots do
    // not count.
    [[nodiscard]] bool isPlaying() const;

    // Playback position in seconds, 0 .. length. Setting it while playing
    // jumps there at once; setting it while stopped chooses where the next
    // play() starts. Values outside the clip are clamped.
    [[nodiscard]] float time() const;
    void setTime(float seconds);

    // Muted sources play on (the position runs) but are not heard.
    [[nodiscard]] bool mute() const;
    void setMute(bool mute);
    // Loudness 0..1; values outside are clamped.
    [[nodiscard]] float volume() const;
    void setVolume(float volume);
    // A looping clip starts again from 0 at its end and never stops by itself.
    [[nodiscard]] bool loop() const;
    void setLoop(bool loop);
    // Starts playing whenever the source becomes active and enabled (first at creation).
    [[nodiscard]] bool playOnCreate() const;
    void setPlayOnCreate(bool play);

    // Plays a clip (by default the source's own) once over whatever the source
    // plays, so the same effect can overlap itself. Follows the source's
    // volume and mute, scaled by `volumeScale` (0..1); ended by stop().
    void playOneShot(float volumeScale = 1.0f);
    void playOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    // Plays the source's clip once at its present volume (silent while
    // muted) from the audio module itself, so the sound finishes even when the
    // source or its scene goes at once: a button's click before a scene load.
    // stop() does not end it.
    void playDetached(float volumeScale = 1.0f);
    // One-shots of this source still sounding.
    [[nodiscard]] int oneShotCount() const;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void attachToMixer();
    std::shared_ptr<detail::SourceState> state_;
};

}  // namespace platform
