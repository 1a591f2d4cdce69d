#include "frontend/scene_flow.h"

#include "platform/core/world.h"
#include "platform/input/input.h"

namespace frontend {

void introToMenu::onUpdate() {
    const auto* input = world().module<platform::Input>();
    if (input && input->anyKeyOrButtonHeld()) world().loadScene(kMenuScene);
}

void Menu::Play() {
    startSequence(StartPlay(), "StartPlay");
}

platform::Sequence Menu::StartPlay() {
    pingSFx->play();
    co_await platform::waitSeconds(2.0f);
    world().loadScene(kGameScene);
}

void Menu::Quit() {
    pingSFx->play();
    world().requestQuit();
}

void Menu::BacktoMenu() {
    playClickThroughLoad(pingSFx);
    world().loadScene(kMenuScene);
}

void levelswitcher::Level1() {
    world().loadScene(kLevel1Scene);
}

void levelswitcher::Level2() {
    world().loadScene(kLevel2Scene);
}

void options::Settings() {
    Soundmenu->setActive(!soundMenu);
    soundMenu = !soundMenu;
}

void options::menu() {
    world().loadScene(kMenuScene);
}

void playClickThroughLoad(const platform::Ref<platform::AudioSource>& click) {
    if (click) click->playDetached();
}

}  // namespace frontend
