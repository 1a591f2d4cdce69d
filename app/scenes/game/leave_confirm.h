#pragma once
// The question the pause panel asks before a game in play is left, "Leave
// this game?", with Leave and Stay. Leave does what the player asked for (the
// menu, or quitting); Stay, or Back, closes the question over the pause
// panel as it was.
//
//   auto& confirm = o.addComponent<LeaveConfirm>();
//   confirm.question = &questionPanel;          // inactive until asked
//   menuButton.onClick = [c = Ref(confirm), p] { c->ask([p] { p->MainMenu(); }); };

#include <functional>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace app {

class LeaveConfirm : public platform::Component {
  public:
    LeaveConfirm() { disableFrameCalls(); }

    platform::ObjectRef question;

    // False where leaving loses nothing (a test-play keeps no score): ask()
    // then leaves at once.
    bool askFirst = true;

    void ask(std::function<void()> leave) {
        if (!askFirst) {
            leave();
            return;
        }
        onLeave_ = std::move(leave);
        question->setActive(true);
    }
    void leave() {
        question->setActive(false);
        if (auto action = std::exchange(onLeave_, {})) action();
    }
    void stay() {
        onLeave_ = {};
        question->setActive(false);
    }
    [[nodiscard]] bool asking() const { return question && question->activeSelf(); }

  private:
    std::function<void()> onLeave_;
};

}  // namespace app
