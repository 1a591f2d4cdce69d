#include "app/scenes/game/feedback_sounds.h"

#include <algorithm>

#include "game/bricks_manager.h"
#include "game/names.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "play/collectable.h"

namespace app {

void ContactSound::onContact(const platform::Collision2D& collision) {
    playFor(collision.other);
}

void ContactSound::onTriggerEnter(platform::Collider2D& other) {
    playFor(other.gameObject());
}

void ContactSound::playFor(const platform::GameObject& other) {
    if (!other.compareTag(game::tag::kBall)) return;
    // One-shots, so that two balls at once are both heard.
    if (auto* s = sound.get()) s->playOneShot();
}

void FeedbackSounds::onEnable() {
    play::Collectable::OnCaught.add(this, &FeedbackSounds::onCaught);
    game::BricksManager::OnLevelLoaded.add(this, &FeedbackSounds::onLevelLoaded);
}

void FeedbackSounds::onDisable() {
    play::Collectable::OnCaught.remove(this, &FeedbackSounds::onCaught);
    game::BricksManager::OnLevelLoaded.remove(this, &FeedbackSounds::onLevelLoaded);
}

void FeedbackSounds::onCaught(play::Collectable& caught) {
    const bool bad = std::find(debuffNames.begin(), debuffNames.end(),
                               caught.gameObject().name()) != debuffNames.end();
    play(bad ? debuff : buff);
}

void FeedbackSounds::onLevelLoaded() {
    // A later level than the one laid out before is a cleared one; the same
    // level again follows a lost life. (Asked here rather than on the last
    // brick, whose handlers may run before or after the level's change.) The
    // last level's end lays out nothing: the victory panel sounds it.
    const int level = game::BricksManager::globalLevel;
    const bool cleared = shownLevel_ >= 0 && level > shownLevel_;
    shownLevel_ = level;
    if (cleared) play(levelCleared);
}

void FeedbackSounds::play(const platform::Ref<platform::AudioSource>& source) {
    if (auto* s = source.get()) s->playOneShot();
}

}  // namespace app
