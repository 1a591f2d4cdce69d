#pragma once
// The intro's hint that any key, click or touch goes on to the menu: hidden
// for the first seconds, so the opening plays undisturbed, then fading in
// and breathing gently.

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/text_label.h"

namespace app {

class IntroHint : public platform::Component {
  public:
    platform::Ref<platform::TextLabel> label;
    // Seconds before the hint starts to show, and of its fade-in.
    float delay = 4.0f;
    float fadeIn = 1.0f;

    static constexpr const char* kText = "Tap or press any key";

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    float shownFor_ = 0.0f;
};

}  // namespace app
