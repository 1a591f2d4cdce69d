#include "frontend/pause_menu.h"

#include "frontend/keyboard_focus.h"
#include "frontend/scene_flow.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"

namespace frontend {

void PauseMenu::onStart() {
    world().clock().setTimeScale(1.0f);
}

void PauseMenu::onUpdate() {
    // Runs while the time scale is 0 too, so Escape also ends a pause.
    auto* input = world().module<platform::Input>();
    if (!input) return;
    const bool start = input->padPressed(platform::PadButton::Start);
    const bool back = input->keyPressed(platform::Key::Escape);
    if (!start && !back) return;
    // A panel over the pause panel (its dim covers the pause button too), or
    // an end panel, has these presses.
    if (KeyboardFocus::panelTakesBack(world(), pauseMenu.get())) return;
    // A pad's Start acts as the on-screen pause button (its B is Escape).
    if (back) input->claimKeyPress(platform::Key::Escape);
    TogglePause();
}

void PauseMenu::PauseMenuButton() {
    TogglePause();
}

void PauseMenu::Pause() {
    if (!paused) TogglePause();
}

void PauseMenu::PlayEnded() {
    if (paused) Resume();
    playEnded_ = true;
    if (platform::GameObject* button = pauseButton.get()) button->setActive(false);
}

void PauseMenu::TogglePause() {
    if (playEnded_) return;
    if (!paused) {
        world().clock().setTimeScale(0.0f);
        pauseMenu->setActive(true);
        paused = true;
        if (auto* renderer = world().module<platform::Renderer>())
            renderer->window().resetPointerImage();
        if (onPause) onPause();
    } else {
        world().clock().setTimeScale(1.0f);
        pauseMenu->setActive(false);
        paused = false;
    }
}

void PauseMenu::Resume() {
    world().clock().setTimeScale(1.0f);
    paused = false;
    pauseMenu->setActive(false);
}

void PauseMenu::MainMenu() {
    // Nothing in the menu sets the time scale back; left at 0 the menu's
    // start delay and every scaled animation there would stand still.
    world().clock().setTimeScale(1.0f);
    world().loadScene(menuScene);
}

void PauseMenu::Quit() {
    world().requestQuit();
}

}  // namespace frontend
