#pragma once
// Scene objects: a name, a tag, an active flag, a transform and components.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"

namespace platform {

class World;
namespace detail {
class ComponentIndex;
}

class GameObject : public std::enable_shared_from_this<GameObject> {
  public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    [[nodiscard]] const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    [[nodiscard]] const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool compareTag(std::string_view tag) const { return tag_ == tag; }

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    Transform& transform() { return transform_; }
    [[nodiscard]] const Transform& transform() const { return transform_; }
    [[nodiscard]] World& world() const { return *world_; }

    // Adds a component. Its creation call runs at once, or, while a scene or a
    // template copy is being built, once the whole build is done.
    template <class T, class... A>
    T& addComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_shared<T>(std::forward<A>(args)...);
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }

    template <class T>
    [[nodiscard]] T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isRemoved()) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isRemoved()) out.push_back(t);
        return out;
    }
    // First component of the type on this object or, depth first, its children
    // (active or not).
    template <class T>
    [[nodiscard]] T* getComponentInChildren() const {
        if (T* t = getComponent<T>()) return t;
        for (GameObject* child : transform_.children())
            if (T* t = child->getComponentInChildren<T>()) return t;
        return nullptr;
    }
    template <class T>
    [[nodiscard]] std::vector<T*> getComponentsInChildren() const {
        std::vector<T*> out;
        collect(out);
        return out;
    }

    [[nodiscard]] const std::vector<std::shared_ptr<Component>>& components() const {
        return components_;
    }

    // Survives scene loads (a root object; a child is kept with its root).
    void keepAcrossSceneLoads();
    [[nodiscard]] bool keptAcrossSceneLoads() const { return kept_; }

    // True from the moment its removal took effect.
    [[nodiscard]] bool isRemoved() const { return removed_; }

  private:
    friend class World;
    friend class Transform;
    friend class detail::ComponentIndex;
    void attach(std::shared_ptr<Component> c);
    void refreshActive(bool parentActive);
    template <class T>
    void collect(std::vector<T*>& out) const {
        for (T* t : getComponents<T>()) out.push_back(t);
        for (GameObject* child : transform_.children()) child->collect(out);
    }

    // What the frame asks of every drawn object (its activity, then its
    // transform's place) comes first, in the lines next to each other.
    World* world_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool kept_ = false;
    bool removed_ = false;
    bool removalPending_ = false;
    std::uint64_t serial_ = 0;  // order of creation in the world
    // The world's count of first-frame passes when this object was made, and
    // whether one of its components has had its first-frame call: until the
    // next pass (or that call) the object has not been through a frame.
    std::int64_t passesAtCreation_ = 0;
    bool firstFrameCalled_ = false;
    Transform transform_;
    std::string name_;
    std::string tag_;
    std::vector<std::shared_ptr<Component>> components_;
};

}  // namespace platform
