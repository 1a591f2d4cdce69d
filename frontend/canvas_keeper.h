#pragma once
// Keepers: a scene object that carries one survives scene loads, and only the
// first of its kind (by tag) lives; a later copy removes itself on arrival,
// before it is drawn or takes a click.
//
//   GameObject& canvas = world.createObject("KeptCanvas");
//   canvas.setTag("Canvas");
//   canvas.addComponent<platform::Canvas>();
//   canvas.addComponent<frontend::DontDestroyTHIS>();
//
// "The first" is the one already kept: of two copies made in the same scene
// the first made stays and the second goes.

#include <string_view>

#include "game/names.h"
#include "platform/core/component.h"

namespace frontend {

// Keeps `self` across scene loads unless an active object with `tag` is kept
// already, in which case `self` is removed at the end of this frame (before
// its first frame). Returns whether `self` is the one that stays.
bool keepFirstTagged(platform::GameObject& self, std::string_view tag);

// Keeps the user-interface canvas tagged "Canvas".
class DontDestroyTHIS : public platform::Component {
  public:
    DontDestroyTHIS() { disableFrameCalls(); }

  protected:
    void onCreate() override;
};

namespace Jexs {
// The same keeper under its second name, for canvases of the intro's making.
class DontDestroyTHIS : public platform::Component {
  public:
    DontDestroyTHIS() { disableFrameCalls(); }

  protected:
    void onCreate() override;
};
}  // namespace Jexs

}  // namespace frontend
