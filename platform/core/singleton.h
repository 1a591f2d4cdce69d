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
    static T* Instance() { return instance_; }

  protected:
    // Returns false (and schedules the removal of this object) if another lives.
    bool claimSingleton(T* self) {
        if (instance_ && instance_ != self && !instance_->isRemoved()) {
            removeObjectOf(*self);
            return false;
        }
        instance_ = self;
        return true;
    }
    void releaseSingleton(T* self) {
        if (instance_ == self) instance_ = nullptr;
    }

  private:
    static inline T* instance_ = nullptr;
};

}  // namespace platform
