/*
 * Turns input and button presses into scene loads. Starting play is a flag plus a named sequence
 * that clicks, waits and then loads, so it can be called off during the wait; the other operations
 * act at once.
 */
#include "frontend/scene_flow.h"

#include <utility>

#include "platform/core/world.h"
#include "platform/input/input.h"

namespace frontend {

void introToMenu::onUpdate() {
    const auto* input = world().module<platform::Input>();
    if (input && input->anyKeyOrButtonHeld()) world().loadScene(game::scene::kMenu);
}

void Menu::Play() {
    starting_ = true;
    startSequence(StartPlay(), "StartPlay");
}

bool Menu::CancelPlay() {
    // Clears the flag and tests its old value in one step, so a second call returns false and
    // stops nothing.
    if (!std::exchange(starting_, false)) return false;
    stopSequences("StartPlay");
    return true;
}

platform::Sequence Menu::StartPlay() {
    pingSFx->play();
    // The wait is the time in which CancelPlay() can still stop the load.
    co_await platform::waitSeconds(2.0f);
    world().loadScene(game::scene::kGame);
}

void Menu::Quit() {
    pingSFx->play();
    world().requestQuit();
}

void Menu::BacktoMenu() {
    playClickThroughLoad(pingSFx);
    world().loadScene(game::scene::kMenu);
}

void levelswitcher::Level1() {
    world().loadScene(game::scene::kLevel1);
}

void levelswitcher::Level2() {
    world().loadScene(game::scene::kLevel2);
}

void options::Settings() {
    Soundmenu->setActive(!soundMenu);
    soundMenu = !soundMenu;
}

void options::menu() {
    world().loadScene(game::scene::kMenu);
}

void playClickThroughLoad(const platform::Ref<platform::AudioSource>& click) {
    if (click) click->playDetached();
}

}  // namespace frontend
