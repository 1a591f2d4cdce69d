#pragma once
// The question the pause panel asks before a game in play is left, "Leave
// this game?", with Leave and Stay. Leave does what the player asked for (the
// menu, or quitting); Stay, or Back, closes the question over the pause
// panel as it was.
//
//   auto& confirm = o.addComponent<LeaveConfirm>();
//   confirm.question = &questionPanel;          // inactive until asked
//   menuButton.onClick = [c = Ref(confirm), p] { c->Ask([p] { p->MainMenu(); }); };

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

    void Ask(std::function<void()> leave) {
        leave_ = std::move(leave);
        question->setActive(true);
    }
    void Leave() {
        question->setActive(false);
        if (auto leave = std::exchange(leave_, {})) leave();
    }
    void Stay() {
        leave_ = {};
        question->setActive(false);
    }
    [[nodiscard]] bool asking() const { return question && question->activeSelf(); }

  private:
    std::function<void()> leave_;
};

}  // namespace app
