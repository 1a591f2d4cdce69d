/*
 * Works out whether a scene object is active, from its own flag and its ancestors' state, and
 * passes changes down the transform tree while keeping the world informed of them and of new
 * components.
 */
#include "platform/core/game_object.h"

#include "platform/core/world.h"

namespace platform {

GameObject::GameObject(World& world, std::string name)
    : world_(&world), transform_(*this), name_(std::move(name)) {}

void GameObject::setActive(bool active) {
    if (removed_ || activeSelf_ == active) return;
    activeSelf_ = active;
    GameObject* p = transform_.parent();
    refreshActive(p ? p->activeInHierarchy() : true);
}

void GameObject::refreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // An unchanged result ends the walk, since children depend only on this value.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    world_->componentIndex_.changed();
    // Looping by index and over a copied child list stays valid if a call adds a component or
    // moves a child.
    for (std::size_t i = 0; i < components_.size(); ++i) world_->syncEnabledState(*components_[i]);
    for (GameObject* child : std::vector<GameObject*>(transform_.children()))
        child->refreshActive(now);
}

void GameObject::attach(std::shared_ptr<Component> c) {
    c->object_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->componentAttached(ref);
}

void GameObject::keepAcrossSceneLoads() {
    GameObject* root = this;
    while (root->transform_.parent()) root = root->transform_.parent();
    root->kept_ = true;
}

}  // namespace platform
