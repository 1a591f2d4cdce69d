#include "app/scenes/game/pause_panel.h"

#include <functional>
#include <utility>

#include "app/in_browser.h"
#include "app/scenes/game/leave_confirm.h"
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

constexpr platform::Vec2 kQuestionBox{860.0f, 720.0f};
// 44 CSS pixels and a little more on a phone 390 pixels wide, where a
// reference pixel is 0.36 of one.
constexpr float kPauseButtonSide = 124.0f;

// `action` after the click of a button.
std::function<void()> afterClick(const Ref<platform::AudioSource>& clickSound,
                                 std::function<void()> action) {
    return [clickSound, action = std::move(action)] {
        clickSound->play();
        action();
    };
}

// "Leave this game?" over the pause panel and its button; Back is Stay.
LeaveConfirm& buildLeaveQuestion(GameObject& canvas, const Ref<platform::AudioSource>& clickSound) {
    GameObject& question =
        S::panel(canvas, "LeavePanel", "Leave this game?", kQuestionBox, S::kWarm);
    GameObject& box = S::boxOf(question);
    box.getComponentInChildren<platform::TextLabel>()->fontSize = 80.0f;
    auto& confirm = question.addComponent<LeaveConfirm>();
    confirm.question = &question;
    const Ref<LeaveConfirm> c(confirm);
    S::button(box, "LeaveButton", "LEAVE", {0.5f, 1.0f}, {0.0f, -320.0f}, S::kDanger,
              [c] { c->leave(); });
    S::button(box, "StayButton", "STAY", {0.5f, 1.0f}, {0.0f, -510.0f}, S::kAccent,
              afterClick(clickSound, [c] { c->stay(); }));
    auto& keys = question.addComponent<frontend::KeyboardFocus>();
    keys.priority = 2;  // over the pause panel
    keys.onBack = [c] { c->stay(); };
    return confirm;
}

// The panel's buttons that stay in the game: Resume and Sound.
void addStayingButtons(GameObject& box, const Ref<frontend::PauseMenu>& p,
                       const Ref<platform::AudioSource>& clickSound) {
    platform::World* w = &box.world();
    S::button(box, "ResumeButton", "RESUME", {0.5f, 1.0f}, {0.0f, -300.0f}, S::kAccent,
              afterClick(clickSound, [p] { p->Resume(); }));
    S::button(box, "SoundButton", "SOUND", {0.5f, 1.0f}, {0.0f, -490.0f}, S::kText,
              afterClick(clickSound, [w] { toggleSoundPanel(*w); }));
}

// Square, at the right end of the HUD bar, beside both rows of its texts:
// out of the way of the bricks and of the thumbs that steer at the bottom.
// Over the pause panel's backdrop, so that a second tap resumes: in a frame
// of the field's own made after the panel.
platform::Button& addPauseButton(GameObject& canvas, const Ref<frontend::PauseMenu>& p,
                                 const Ref<platform::AudioSource>& clickSound) {
    GameObject& overPanel = canvas.world().createObject("Field", &canvas);
    overPanel.addComponent<platform::RectTransform>().place({0.5f, 0.5f}, {0.0f, 0.0f},
                                                            {1080, 1920});
    return S::button(overPanel, "PauseButton", "II", {1.0f, 1.0f}, {-88.0f, -158.0f}, S::kText,
                     afterClick(clickSound, [p] { p->PauseMenuButton(); }),
                     {kPauseButtonSide, kPauseButtonSide});
}

// The panel's buttons that leave the game, each asking `leave` first: the
// way back to the menu, and Quit where a program can quit.
void addLeavingButtons(GameObject& box, const char* menuCaption, const Ref<frontend::PauseMenu>& p,
                       const Ref<LeaveConfirm>& leave,
                       const Ref<platform::AudioSource>& clickSound) {
    S::button(box, "MainMenuButton", menuCaption, {0.5f, 1.0f}, {0.0f, -680.0f}, S::kWarm,
              afterClick(clickSound, [clickSound, leave, p] {
                  leave->ask([clickSound, p] {
                      frontend::playClickThroughLoad(clickSound);
                      p->MainMenu();
                  });
              }));
    if (!kInBrowser)
        S::button(box, "QuitButton", "QUIT", {0.5f, 1.0f}, {0.0f, -870.0f}, S::kDanger,
                  afterClick(clickSound, [leave, p] { leave->ask([p] { p->Quit(); }); }));
}

}  // namespace

frontend::PauseMenu& buildPause(platform::World& world, const char* menuCaption,
                                bool askBeforeLeaving) {
    GameObject& controller = world.createObject("PauseController");
    auto& pause = controller.addComponent<frontend::PauseMenu>();
    const Ref<platform::AudioSource> clickSound(
        controller.addComponent<platform::AudioSource>(made_looks::click(world)));
    const Ref<frontend::PauseMenu> p(pause);

    const S::WindowCanvas frame = S::windowCanvas(world, "PauseCanvas");
    GameObject& canvas = frame.canvas;
    canvas.getComponent<platform::Canvas>()->sortOrder = 5;

    GameObject& panel =
        S::panel(canvas, "PausePanel", "PAUSED", {860, kInBrowser ? 810.0f : 1000.0f}, S::kAccent);
    GameObject& box = S::boxOf(panel);
    addStayingButtons(box, p, clickSound);
    platform::Button& pauseButton = addPauseButton(canvas, p, clickSound);
    // Made after the button, so that it covers the button too.
    const Ref<LeaveConfirm> leave(buildLeaveQuestion(canvas, clickSound));
    leave->askFirst = askBeforeLeaving;
    addLeavingButtons(box, menuCaption, p, leave, clickSound);

    panel.addComponent<frontend::KeyboardFocus>().priority = 1;
    panel.addComponent<ClosesSoundPanel>();
    pause.pauseMenu = &panel;
    pause.pauseButton = &pauseButton.gameObject();
    return pause;
}

void preparePauseLooks(platform::World& world) {
    made_looks::prepareBox(world, made_looks::buttonBox({kPauseButtonSide, kPauseButtonSide}));
    made_looks::prepareBox(world, made_looks::panelBox({860, 1000}, S::kAccent));
    made_looks::prepareBox(world, made_looks::panelBox(kQuestionBox, S::kWarm));
}

}  // namespace app
