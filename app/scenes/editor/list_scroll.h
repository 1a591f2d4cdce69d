#pragma once
// The rows of MY LEVELS as a list that scrolls a whole row at a time, so a
// row is never cut at the list's edge: a drag moves it a row for every row's
// height the finger travels (a drag that starts on a row ends that row's
// press, see UiElement::scrolls), and each notch of the mouse wheel a row.

#include "app/scenes/editor/editor_controller.h"
#include "platform/core/ref.h"
#include "platform/ui/ui_element.h"

namespace app {

class ListScroll : public platform::UiElement {
  public:
    // The distance between rows, in reference pixels.
    float rowStep = 160.0f;
    platform::Ref<EditorController> controller;

    [[nodiscard]] bool interactive() const override { return true; }
    [[nodiscard]] bool scrolls() const override { return true; }
    void pointerDown(const platform::UiPointer& p) override;
    void pointerDrag(const platform::UiPointer& p) override;
    void scrollWheel(float steps) override;

  private:
    float dragStartY_ = 0.0f;
    int dragStartFirst_ = 0;
    float wheelRest_ = 0.0f;  // notches short of a whole one, from precise wheels
};

}  // namespace app
