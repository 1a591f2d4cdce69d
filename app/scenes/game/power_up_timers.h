#pragma once
// The time the paddle's timed power-ups have left, as two small bars under
// the HUD: the gun's, and a width change's until the paddle starts back to
// its default width (green when wider, red when narrower). Each bar shows
// with its power-up's icon while it runs and is emptied and hidden when it
// ends.

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/image.h"

namespace platform {
class GameObject;
class RectTransform;
class UiImage;
}  // namespace platform

namespace app {

class PowerUpTimers : public platform::Component {
  public:
    struct Bar {
        // The bar's object (icon, track and fill below it), shown while it runs.
        platform::ObjectRef root;
        platform::Ref<platform::UiImage> icon;
        platform::Ref<platform::RectTransform> fill;
        platform::Ref<platform::UiImage> fillImage;
    };
    Bar gun, width;
    // Full length of a bar's fill, reference pixels.
    float fillLength = 300.0f;
    // Seconds a full bar stands for.
    float gunSeconds = 10.0f;
    platform::Image widerIcon, narrowerIcon;
    platform::Rgba gunColor{1.0f, 0.72f, 0.35f, 1.0f};
    platform::Rgba widerColor{0.45f, 0.95f, 0.55f, 1.0f};
    platform::Rgba narrowerColor{1.0f, 0.36f, 0.42f, 1.0f};

    // The share of a bar that `left` of `full` seconds fills, 0 to 1.
    [[nodiscard]] static float share(float left, float full);

  protected:
    void onLateUpdate() override;

  private:
    void show(Bar& bar, float share);
};

}  // namespace app
