/*
 * Passes a component's requests on to its object and that object's world. The world accessor
 * follows object_ unchecked, so a component must be attached before it starts or stops sequences.
 */
#include "platform/core/component.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace platform {

Transform& Component::transform() const {
    return object_->transform();
}
World& Component::world() const {
    return object_->world();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // With created_ false only the flag changes, and object_, which may still be null, is not
    // touched.
    if (created_) world().syncEnabledState(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !removed_ && object_->activeInHierarchy();
}

SequenceId Component::startSequence(Sequence sequence, std::string_view name) {
    return world().startSequence(*this, std::move(sequence), name);
}
void Component::stopSequences(std::string_view name) {
    world().stopSequences(*this, name);
}
void Component::stopAllSequences() {
    world().stopAllSequences(*this);
}

void removeObjectOf(Component& c) {
    c.world().remove(c.gameObject());
}

}  // namespace platform
