#include "app/scenes/game/pause_panel.h"

#include "app/in_browser.h"
#include "app/scenes/menu/kept_canvas.h"
#include "app/scenes/menu/made_looks.h"
#include "app/scenes/menu/menu_style.h"
#include "frontend/keyboard_focus.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace app {

namespace S = menu_style;
using platform::GameObject;
using platform::Ref;

namespace {
// 44 CSS pixels and a little more on a phone 390 pixels wide, where a
// reference pixel is 0.36 of one.
constexpr float kPauseButtonSide = 124.0f;
}  // namespace

frontend::PauseMenu& buildPause(platform::World& world, const char* menuCaption) {
    GameObject& controller = world.createObject("PauseController");
    auto& pause = controller.addComponent<frontend::PauseMenu>();
    const Ref<platform::AudioSource> clickSound(
        controller.addComponent<platform::AudioSource>(made_looks::click(world)));
    const Ref<frontend::PauseMenu> p(pause);
    const auto click = [clickSound] { clickSound->play(); };

    const S::WindowCanvas frame = S::windowCanvas(world, "PauseCanvas");
    GameObject& canvas = frame.canvas;
    canvas.getComponent<platform::Canvas>()->sortOrder = 5;

    // Square, at the right end of the HUD bar, beside both rows of its texts:
    // out of the way of the bricks and of the thumbs that steer at the bottom.
    S::button(frame.field, "PauseButton", "II", {1.0f, 1.0f}, {-88.0f, -158.0f}, S::kText,
              [click, p] {
                  click();
                  p->PauseMenuButton();
              },
              {kPauseButtonSide, kPauseButtonSide});

    GameObject& panel =
        S::panel(canvas, "PausePanel", "PAUSED", {860, kInBrowser ? 810.0f : 1000.0f}, S::kAccent);
    GameObject& box = S::boxOf(panel);
    platform::World* w = &world;
    S::button(box, "ResumeButton", "RESUME", {0.5f, 1.0f}, {0.0f, -300.0f}, S::kAccent, [click, p] {
        click();
        p->Resume();
    });
    S::button(box, "SoundButton", "SOUND", {0.5f, 1.0f}, {0.0f, -490.0f}, S::kText, [click, w] {
        click();
        toggleSoundPanel(*w);
    });
    S::button(box, "MainMenuButton", menuCaption, {0.5f, 1.0f}, {0.0f, -680.0f}, S::kWarm,
              [clickSound, p] {
                  frontend::playClickThroughLoad(clickSound);
                  p->MainMenu();
              });
    if (!kInBrowser)
        S::button(box, "QuitButton", "QUIT", {0.5f, 1.0f}, {0.0f, -870.0f}, S::kDanger,
                  [p] { p->Quit(); });
    panel.addComponent<frontend::KeyboardFocus>().priority = 1;
    panel.addComponent<ClosesSoundPanel>();
    pause.pauseMenu = &panel;
    return pause;
}

void preparePauseLooks(platform::World& world) {
    made_looks::prepareBox(world, made_looks::buttonBox({kPauseButtonSide, kPauseButtonSide}));
    made_looks::prepareBox(world, made_looks::panelBox({860, 1000}, S::kAccent));
}

}  // namespace app
