#pragma once
// Desktop keys for a panel of buttons: Up/Down (or Tab, Shift+Tab) move the
// focus over the panel's active buttons, Enter (or Space) presses the focused
// one, and Escape calls onBack. The focused button shows its hover colour
// and the focus ring (focus_ring.h). A pad's d-pad, A and B are these keys.
//
//   auto& keys = panel.addComponent<frontend::KeyboardFocus>();
//   keys.priority = 1;                       // a sub-panel over the main one
//   keys.onBack = [&panel] { panel.setActive(false); };
//
// Of the panels that are active at once, only those with the highest
// priority listen, so a sub-panel takes the keys from the panel below it.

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

  protected:
    void onUpdate() override;
    void onDisable() override;

  private:
    [[nodiscard]] bool outranked() const;
    void moveFocus(int step);
    platform::Ref<platform::Button> focused_;
};

}  // namespace frontend
