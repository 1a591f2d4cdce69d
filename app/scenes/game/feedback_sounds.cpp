#include "app/scenes/game/feedback_sounds.h"

#include <algorithm>

#include "game/brick.h"
#include "game/bricks_manager.h"
#include "game/game_manager.h"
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
    game::GameManager::OnLiveLost.add(this, &FeedbackSounds::onLiveLost);
    game::Brick::OnBrickDestruction.add(this, &FeedbackSounds::onBrickDestruction);
}

void FeedbackSounds::onDisable() {
    play::Collectable::OnCaught.remove(this, &FeedbackSounds::onCaught);
    game::GameManager::OnLiveLost.remove(this, &FeedbackSounds::onLiveLost);
    game::Brick::OnBrickDestruction.remove(this, &FeedbackSounds::onBrickDestruction);
}

void FeedbackSounds::onCaught(play::Collectable& caught) {
    const bool bad = std::find(debuffNames.begin(), debuffNames.end(),
                               caught.gameObject().name()) != debuffNames.end();
    play(bad ? debuff : buff);
}

void FeedbackSounds::onLiveLost(int) {
    play(lifeLost);
}

void FeedbackSounds::onBrickDestruction(game::Brick&) {
    const auto* bricks = game::BricksManager::Instance();
    if (!bricks || !bricks->RemainingBricks.empty() || game::GameManager::playIsOver()) return;
    // The last level's end is the victory panel's to sound.
    const bool last = bricks->CurrentLevel + 1 >= static_cast<int>(bricks->LevelsData.size());
    if (!last) play(levelCleared);
}

void FeedbackSounds::play(const platform::Ref<platform::AudioSource>& source) {
    if (auto* s = source.get()) s->playOneShot();
}

}  // namespace app
