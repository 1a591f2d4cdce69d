#pragma once
// The game scene's pause: Escape (a phone's Back, a pad's B), the on-screen
// pause button or a pad's Start toggles it; while paused the time scale is 0
// and the pause panel shows. Escape goes to the topmost panel first: while a
// panel over the pause panel (or any other panel that acts on Back, see
// KeyboardFocus) shows, the press is that panel's, and the pause stays as it is.
//
//   auto& pause = o.addComponent<frontend::PauseMenu>();
//   pause.pauseMenu = &panel;             // inactive until paused
//   pauseButton.onClick = [p = platform::Ref(pause)] { p->PauseMenuButton(); };
//
// Code that must stop the game for the player (the window losing focus, a
// phone call) calls Pause(): it pauses when running and leaves a pause as it is.
// Once the game is over (an end panel shows) PlayEnded() puts the pause away
// for good: the button hides and nothing pauses any more.

#include <functional>

#include "game/names.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace frontend {

class PauseMenu : public platform::Component {
  public:
    // --- Design names: kept as the game's design spells them ---
    // The pause panel.
    platform::ObjectRef pauseMenu;
    // True while the game is paused.
    bool paused = false;

    // The on-screen pause button: toggles the pause.
    void PauseMenuButton();
    void Resume();
    // Loads menuScene, with the time scale back at 1 so that it runs.
    void MainMenu();
    void Quit();
    // --- end of design names ---

    // The on-screen pause button, hidden once play has ended; optional.
    platform::ObjectRef pauseButton;
    // Called each time the game pauses: the player has stepped away (or the
    // app is going to the background), so what must last is made durable.
    std::function<void()> onPause;

    // Pauses unless already paused.
    void Pause();
    // The game is over: ends a pause and allows none from now on.
    void PlayEnded();
    [[nodiscard]] bool playEnded() const { return playEnded_; }
    // Where MainMenu() leads: "Menu", or the scene that started a game of the
    // player's own levels.
    const char* menuScene = game::scene::kMenu;

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    void TogglePause();
    bool playEnded_ = false;
};

}  // namespace frontend
