#pragma once
// Sounds that tell the player what just happened in play.
//
// ContactSound sits on a wall or the death wall and plays its source when a
// ball bounces off it or falls into it. FeedbackSounds listens to the game's
// events and plays a caught power-up (buffs and debuffs apart) and a cleared
// level; the end panels sound on their own (EndPanel), a lost last ball
// sounds with its other cues (LostBallCue).

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/physics/contact_listener.h"

namespace platform {
class AudioSource;
}
namespace play {
class Collectable;
}

namespace app {

class ContactSound : public platform::Component, public platform::ContactListener2D {
  public:
    ContactSound() { disableFrameCalls(); }
    platform::Ref<platform::AudioSource> sound;

  protected:
    void onContact(const platform::Collision2D& collision) override;
    void onTriggerEnter(platform::Collider2D& other) override;

  private:
    void playFor(const platform::GameObject& other);
};

class FeedbackSounds : public platform::Component {
  public:
    FeedbackSounds() { disableFrameCalls(); }

    platform::Ref<platform::AudioSource> buff, debuff, levelCleared;
    // Names of the power-up templates that count as debuffs.
    std::vector<std::string> debuffNames;

  protected:
    void onEnable() override;
    void onDisable() override;

  private:
    void onCaught(play::Collectable& caught);
    void onLevelLoaded();
    static void play(const platform::Ref<platform::AudioSource>& source);

    int shownLevel_ = -1;
};

}  // namespace app
