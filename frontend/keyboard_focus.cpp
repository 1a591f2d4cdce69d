/*
 * Turns key presses into focus moves, clicks and Back calls for the buttons under one panel. Each
 * frame onUpdate first gives way to active panels of higher priority; moveFocus then lists the
 * usable buttons afresh and shifts the hover look and ring from the old button to the new one.
 */
#include "frontend/keyboard_focus.h"

#include <algorithm>
#include <vector>

#include "frontend/focus_ring.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"

namespace frontend {

namespace {

std::vector<platform::Button*> activeButtons(const platform::GameObject& root) {
    std::vector<platform::Button*> out;
    for (platform::Button* b : root.getComponentsInChildren<platform::Button>())
        if (b->isActiveAndEnabled() && b->interactable) out.push_back(b);
    return out;
}

void showFocus(platform::Button& b, bool on) {
    if (on) {
        b.pointerEnter({});
        focus_ring::show(b);
    } else {
        b.pointerExit({});
        focus_ring::hide(b);
    }
}

}  // namespace

bool KeyboardFocus::outranked() const {
    // The comparison is strict, so panels of equal priority all listen.
    for (const KeyboardFocus* other : world().findActiveComponents<KeyboardFocus>())
        if (other != this && other->isActiveAndEnabled() && other->priority > priority) return true;
    return false;
}

bool KeyboardFocus::panelTakesBack(const platform::World& world,
                                   const platform::GameObject* except) {
    for (const KeyboardFocus* f : world.findActiveComponents<KeyboardFocus>())
        if (f->onBack && f->isActiveAndEnabled() && &f->gameObject() != except) return true;
    return false;
}

void KeyboardFocus::onUpdate() {
    auto* input = world().module<platform::Input>();
    if (!input || outranked()) return;
    using platform::Key;
    const bool shift = input->keyHeld(Key::LeftShift) || input->keyHeld(Key::RightShift);
    if (input->keyPressed(Key::Down) || (input->keyPressed(Key::Tab) && !shift)) moveFocus(1);
    if (input->keyPressed(Key::Up) || (input->keyPressed(Key::Tab) && shift)) moveFocus(-1);
    if (input->keyPressed(Key::Enter) || input->keyPressed(Key::Space)) {
        // A focused button that has been switched off since is not clicked.
        if (platform::Button* b = focused_.get(); b && b->isActiveAndEnabled()) b->click();
    }
    if (input->keyPressed(Key::Escape) && onBack) {
        // Claimed before the callback runs, since onBack may uncover a panel that updates later in
        // this frame.
        input->claimKeyPress(Key::Escape);
        onBack();
    }
}

void KeyboardFocus::moveFocus(int step) {
    const auto buttons = activeButtons(gameObject());
    if (buttons.empty()) return;
    platform::Button* current = focused_.get();
    // With no focus yet, or a focused button no longer usable, the search fails: a step of 1 then
    // starts at the first button, -1 at the last.
    auto it = std::find(buttons.begin(), buttons.end(), current);
    std::size_t next = 0;
    if (it != buttons.end()) {
        const auto n = static_cast<long>(buttons.size());
        // Adding n keeps the remainder from going negative: with 3 buttons, -1 from index 0 gives
        // (0 - 1 + 3) % 3 = 2.
        next = static_cast<std::size_t>(((it - buttons.begin()) + step + n) % n);
    } else if (step < 0) {
        next = buttons.size() - 1;
    }
    if (current) showFocus(*current, false);
    focused_ = buttons[next];
    showFocus(*buttons[next], true);
}

void KeyboardFocus::onDisable() {
    if (platform::Button* b = focused_.get()) showFocus(*b, false);
    // A reopened panel starts with nothing focused.
    focused_ = {};
}

}  // namespace frontend
