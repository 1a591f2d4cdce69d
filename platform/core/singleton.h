#pragma once
// The one-live-instance rule: a component that keeps its single live instance
// in a static slot; a second instance created while one lives removes its own
// scene object at creation (at the end of that frame).
//
//   class GameManager : public platform::Component, public platform::Singleton<GameManager> {
//       void onCreate() override { claimSingleton(this); }
//       void onDestroy() override { releaseSingleton(this); }
//   };

#include "platform/core/component.h"

namespace platform {

void removeObjectOf(Component& c);  // world.h implements it

template <class T>
class Singleton {
  public:
    // NOLINTNEXTLINE(readability-identifier-naming): the name the game's design gives
    static T* Instance() { return life_.expired() ? nullptr : instance_; }

  protected:
    // Returns false (and schedules the removal of this object) if another lives.
    bool claimSingleton(T* self) {
        if (instance_ && instance_ != self && !life_.expired() && !instance_->isRemoved()) {
            removeObjectOf(*self);
            return false;
        }
        instance_ = self;
        life_ = self->lifeToken();
        return true;
    }
    void releaseSingleton(T* self) {
        if (instance_ == self) instance_ = nullptr;
    }

  private:
    static inline T* instance_ = nullptr;
    // Tells whether instance_ still points at live memory, should its owner
    // have gone without releasing the slot.
    static inline std::weak_ptr<const ComponentLife> life_;
};

}  // namespace platform
