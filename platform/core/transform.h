#pragma once
// Position, rotation and scale of a scene object, local to its parent.
//
// What a frame reads of thousands of bodies (their place, draw offset,
// version and the parent's chain) lies together at the start of the
// object, in one cache line.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace platform {

class GameObject;

class alignas(64) Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    [[nodiscard]] Vec3 localPosition() const { return localPosition_; }
    [[nodiscard]] Quat localRotation() const { return localRotation_; }
    [[nodiscard]] Vec3 localScale() const { return localScale_; }
    void setLocalPosition(Vec3 p);
    void setLocalRotation(Quat r);
    void setLocalScale(Vec3 s);

    // World space.
    [[nodiscard]] Vec3 position() const;
    [[nodiscard]] Quat rotation() const;
    void setPosition(Vec3 world);
    void setRotation(Quat world);
    [[nodiscard]] Mat4 localToWorld() const;

    // Turns by Euler angles in degrees about the object's own axes, applied
    // z first, then x, then y.
    void rotateLocal(Vec3 eulerDegrees);

    [[nodiscard]] GameObject* parent() const { return parent_; }
    [[nodiscard]] const std::vector<GameObject*>& children() const { return children_; }
    // Re-parents; with keepWorld the object keeps its world position, rotation
    // and (as far as possible) scale. A null parent makes it a root object.
    void setParent(GameObject* parent, bool keepWorld = true);

    // Grows by one with every change of this transform or of a parent, so that
    // physics can tell when code moved a body.
    [[nodiscard]] std::uint64_t version() const {
        std::uint64_t v = ownVersion_;
        for (const Transform* p = parentTransform_; p; p = p->parentTransform_) v += p->ownVersion_;
        return v;
    }

    // Told of every change of this transform or of a parent, as it happens,
    // so that what rarely moves need not be polled.
    class Observer {
      public:
        virtual void transformChanged() = 0;

      protected:
        ~Observer() = default;
    };
    // One observer per transform; null removes it. The observer must outlive
    // its place here or be removed first.
    void setObserver(Observer* observer);

    // Offset added only when drawing (physics interpolation between steps).
    [[nodiscard]] Vec3 drawOffset() const { return drawOffset_; }
    void setDrawOffset(Vec3 offset) { drawOffset_ = offset; }
    // World matrix including the draw offsets of this object and its parents.
    [[nodiscard]] Mat4 drawMatrix() const;
    // Where drawMatrix() puts the local origin, given the parent's drawMatrix()
    // (ignored for a root object): the same point without the object's own
    // rotation and scale, so many children of one parent share its matrix.
    [[nodiscard]] Vec3 drawPosition(const Mat4& parentDrawMatrix) const {
        const Vec3 local = localPosition_ + drawOffset_;
        return parent_ ? Vec3(parentDrawMatrix * Vec4(local, 1.0f)) : local;
    }

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }

  private:
    friend class GameObject;
    friend class World;
    void touch() {
        ++ownVersion_;
        if (observedBelow_ != 0) notifyObservers();
    }
    void notifyObservers();
    // Adds `delta` to the observer counts of this transform and its parents.
    void countObservers(std::ptrdiff_t delta);
    void detachFromParent();
    [[nodiscard]] Vec3 parentScale() const;

    // Read by every frame's passes over bodies and points: kept first.
    const Transform* parentTransform_ = nullptr;  // the parent's, or null
    std::uint64_t ownVersion_ = 0;
    // Observers on this transform and below it: changes skip the subtrees
    // that nobody watches.
    std::ptrdiff_t observedBelow_ = 0;
    Vec3 localPosition_{0.0f};
    Vec3 drawOffset_{0.0f};

    GameObject* owner_;
    GameObject* parent_ = nullptr;
    Quat localRotation_ = identityRotation();
    Vec3 localScale_{1.0f};
    Observer* observer_ = nullptr;
    std::vector<GameObject*> children_;
};

}  // namespace platform
