#pragma once
// What the player sees in the menu between the Play click and the game: the
// screen darkens over the start delay, so the wait reads as the game coming.
//
//   auto& fade = o.addComponent<StartFade>();
//   fade.veil = &veilImage;   // a full-screen image, alpha 0 until begin()
//   fade.begin();
//   fade.cancel();             // the start called off: light again

#include <algorithm>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/ui/ui_image.h"

namespace app {

class StartFade : public platform::Component {
  public:
    platform::Ref<platform::UiImage> veil;
    // As long as the menu's start delay, on the same scaled time.
    float seconds = 2.0f;
    // The darkest the veil gets.
    float maxAlpha = 0.85f;

    // Starts darkening; a second call (Play pressed again) changes nothing.
    void begin() { running_ = true; }
    // The start was called off: the menu shows as before.
    void cancel() {
        running_ = false;
        elapsed_ = 0.0f;
        if (auto* image = veil.get()) image->color.a = 0.0f;
    }
    [[nodiscard]] bool running() const { return running_; }

  protected:
    void onUpdate() override {
        auto* image = veil.get();
        if (!running_ || !image) return;
        elapsed_ += world().clock().deltaTime();
        image->color.a = maxAlpha * std::min(1.0f, elapsed_ / seconds);
    }

  private:
    bool running_ = false;
    float elapsed_ = 0.0f;
};

}  // namespace app
