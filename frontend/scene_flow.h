#pragma once
// The small components that move the player between scenes: the intro's way
// out, the menu's buttons, the level switcher and the settings switch. Their
// operations are called by buttons set up in the scenes.
//
//   auto& menu = o.addComponent<frontend::Menu>();
//   menu.pingSFx = &o.addComponent<platform::AudioSource>(sounds::menuClick());
//   playButton.onClick = [m = platform::Ref(menu)] { m->Play(); };

#include "game/names.h"
#include "platform/audio/audio_source.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

namespace frontend {

// On the intro scene: any key or mouse button held goes on to the menu.
class introToMenu : public platform::Component {
  protected:
    void onUpdate() override;
};

class Menu : public platform::Component {
  public:
    // --- Design names: kept as the game's design spells them ---
    // Click sound of the menu's buttons.
    platform::Ref<platform::AudioSource> pingSFx;

    // The click, then "Game" 2 seconds of game time later.
    void Play();
    // The click, then the application ends at once (the click may not be heard).
    void Quit();
    // The click, then "Menu". The click is played so that the load does not cut it.
    void BacktoMenu();
    // --- end of design names ---

    // Calls off a start that Play() began; false when none was under way.
    bool CancelPlay();
    [[nodiscard]] bool starting() const { return starting_; }

  private:
    // --- Design names: kept as the game's design spells them ---
    platform::Sequence StartPlay();
    // --- end of design names ---

    bool starting_ = false;
};

class levelswitcher : public platform::Component {
  public:
    levelswitcher() { disableFrameCalls(); }

    // --- Design names: kept as the game's design spells them ---
    void Level1();
    void Level2();
    // --- end of design names ---
};

// The settings button's switch: shows and hides the sound panel alternately.
class options : public platform::Component {
  public:
    options() { disableFrameCalls(); }

    // --- Design names: kept as the game's design spells them ---
    platform::ObjectRef Soundmenu;

    // The first press shows the panel, whatever state it was in.
    void Settings();
    void menu();
    // --- end of design names ---

    // Whether the last press showed the panel.
    [[nodiscard]] bool showsSoundMenu() const { return soundMenu; }

  private:
    // --- Design names: kept as the game's design spells them ---
    bool soundMenu = false;
    // --- end of design names ---
};

// Plays a button click that lasts beyond a scene load started right after it.
void playClickThroughLoad(const platform::Ref<platform::AudioSource>& click);

}  // namespace frontend
