#pragma once
// A sprite that grows and fades over its lifetime, then removes its object:
// the flash left where a brick broke.

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/sprite.h"

namespace game {

class FlashEffect : public platform::Component {
  public:
    float lifetime = 0.3f;
    float startSize = 0.2f;
    float endSize = 0.9f;

  protected:
    void onStart() override {
        sprite_ = gameObject().getComponent<platform::Sprite>();
        world().remove(gameObject(), lifetime);
        apply();
    }
    void onUpdate() override {
        age_ += world().clock().deltaTime();
        apply();
    }

  private:
    void apply() {
        if (!sprite_) return;
        const float t = lifetime > 0.0f ? std::min(1.0f, age_ / lifetime) : 1.0f;
        const float size = startSize + (endSize - startSize) * t;
        sprite_->size = {size, size};
        sprite_->tint.a = 1.0f - t;
    }

    platform::Sprite* sprite_ = nullptr;
    float age_ = 0.0f;
};

}  // namespace game
