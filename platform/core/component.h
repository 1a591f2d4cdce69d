#pragma once
// Components: the behaviour carried by scene objects, called by the world at
// fixed points of their life. See world.h for the order of one frame.

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/core/sequence.h"

namespace platform {

class GameObject;
class Transform;
class World;
namespace detail {
class ComponentIndex;
}  // namespace detail

// Shared by a component and everything that must notice its removal without
// keeping it alive (event handlers, references).
struct ComponentLife {
    bool removed = false;
};

class Component : public std::enable_shared_from_this<Component> {
  public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return *object_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] World& world() const;

    // Own switch; the component runs only while it is enabled and its object is
    // active in the hierarchy.
    [[nodiscard]] bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    [[nodiscard]] bool isActiveAndEnabled() const;
    [[nodiscard]] bool isRemoved() const { return removed_; }

    // Timed sequences owned by this component. Starting one runs its first step
    // at once, up to its first wait. They end when the object is removed.
    SequenceId startSequence(Sequence sequence, std::string_view name = {});
    void stopSequences(std::string_view name);
    void stopAllSequences();
    [[nodiscard]] int runningSequences() const { return sequenceCount_; }

    [[nodiscard]] std::weak_ptr<const ComponentLife> lifeToken() const { return life_; }

  protected:
    // Life-cycle calls, in the order of one component's life.
    virtual void onCreate() {}      // once, when the object (or this component) is made
    virtual void onEnable() {}      // each time it becomes active and enabled
    virtual void onStart() {}       // once, on its first frame, before its first update
    virtual void onUpdate() {}      // each frame
    virtual void onLateUpdate() {}  // each frame, after all updates and resumed sequences
    virtual void onDisable() {}     // each time it stops being active and enabled
    virtual void onDestroy() {}     // once, when it is removed

    // Components that never need per-frame calls switch them off at
    // construction, so the frame loop does not visit them.
    void disableFrameCalls() { wantsFrameCalls_ = false; }

  private:
    friend class World;
    friend class GameObject;
    friend class detail::ComponentIndex;

    // Marks the component gone, for itself and for what holds its life token.
    void markRemoved() {
        removed_ = true;
        life_->removed = true;
    }

    GameObject* object_ = nullptr;
    std::shared_ptr<ComponentLife> life_ = std::make_shared<ComponentLife>();
    // The same as life_->removed, read without a visit to the shared record
    // (the frame asks it of every drawn component).
    bool removed_ = false;
    bool enabled_ = true;
    bool created_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
    bool wantsFrameCalls_ = true;
    int sequenceCount_ = 0;
    std::uint64_t serial_ = 0;  // order of attachment in the world
};

}  // namespace platform
