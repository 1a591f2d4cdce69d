#pragma once
// Desktop keys for a panel of buttons: Up/Down (or Tab, Shift+Tab) move the
// focus over the panel's active buttons, Enter (or Space) presses the focused
// one, and Back (Escape, which a phone's Back button arrives as) calls
// onBack. The focused button shows its hover colour and the focus ring
// (focus_ring.h). A pad's d-pad, A and B are these keys.
//
//   auto& keys = panel.addComponent<frontend::KeyboardFocus>();
//   keys.priority = 1;                       // a sub-panel over the main one
//   keys.onBack = [&panel] { panel.setActive(false); };
//
// Of the panels that are active at once, only those with the highest
// priority listen, so a sub-panel takes the keys from the panel below it.
// A Back press acts once: the panel that acts on it claims it, so the panel
// it uncovers (or the pause, see PauseMenu) does not act on it in the same frame.

#include <functional>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class Button;
}

namespace frontend {

class KeyboardFocus : public platform::Component {
  public:
    int priority = 0;
    std::function<void()> onBack;

    // The focused button, or null before the first Up/Down/Tab.
    [[nodiscard]] platform::Button* focused() const { return focused_.get(); }

    // An active panel other than `except` would act on Back.
    [[nodiscard]] static bool panelTakesBack(const platform::World& world,
                                             const platform::GameObject* except = nullptr);

  protected:
    void onUpdate() override;
    void onDisable() override;

  private:
    [[nodiscard]] bool outranked() const;
    void moveFocus(int step);
    platform::Ref<platform::Button> focused_;
};

}  // namespace frontend
