#pragma once
// Bare scenes wired like the game's own: an intro with its way out, a menu
// with its click sound, level switcher and settings switch, a game with its
// pause controller and panel, and the two level scenes.

#include "assets/sounds/game_sounds.h"
#include "frontend/pause_menu.h"
#include "frontend/scene_flow.h"
#include "frontend_world.h"
#include "platform/audio/audio_source.h"

namespace testing_frontend {

class FlowWorld : public FrontendWorld {
  public:
    void SetUp() override {
        FrontendWorld::SetUp();
        auto& s = world.scenes();
        s.add("Intro", [this](platform::World& w) {
            ++builds;
            w.createObject("IntroFlow").addComponent<frontend::introToMenu>();
        });
        s.add("Menu", [this](platform::World& w) {
            ++builds;
            platform::GameObject& o = w.createObject("MenuFlow");
            auto& menu = o.addComponent<frontend::Menu>();
            menu.pingSFx = &o.addComponent<platform::AudioSource>(sounds::menuClick());
            o.addComponent<frontend::levelswitcher>();
            auto& settings = o.addComponent<frontend::options>();
            platform::GameObject& panel = w.createObject("SoundPanel", &o);
            panel.setActive(false);
            settings.Soundmenu = &panel;
        });
        for (const char* name : {"Game", "Level1", "Level2"}) {
            s.add(name, [this](platform::World& w) {
                ++builds;
                platform::GameObject& o = w.createObject("PauseFlow");
                auto& pause = o.addComponent<frontend::PauseMenu>();
                platform::GameObject& panel = w.createObject("PausePanel", &o);
                panel.setActive(false);
                pause.pauseMenu = &panel;
            });
        }
    }

    template <class T>
    T& the() {
        auto found = world.findActiveComponents<T>();
        if (found.empty()) throw std::runtime_error("no such component in the scene");
        return *found.front();
    }
    // Scenes built so far (a reload counts).
    int builds = 0;

    void enter(const char* name) {
        ASSERT_TRUE(world.loadSceneNow(name));
        frames(1);
    }
};

}  // namespace testing_frontend
