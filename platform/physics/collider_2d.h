#pragma once
// Colliders of the 2D physics: the shapes that touch.
//
// A collider belongs to the RigidBody2D on its own object, or, without one,
// is static: fixed at its object's world position (children of a moved
// container follow when code moves the container). Size and offset are in the
// object's own units: the object's world scale applies to them.
//
// A solid collider stops other solid ones and reports onContact to every
// contact listener (ContactListener2D) among the components of both objects
// when a contact begins. A trigger stops nothing; when another collider
// (solid or trigger) starts to overlap it, both objects' listeners get
// onTriggerEnter with the other's collider. Each entry is reported once,
// after the physics step in which it began. Two static colliders, or a static
// and a kinematic one, never meet.
//
// Which colliders meet at all is decided by their categories (0..15, see
// Physics2D::setCollides).

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/collision_2d.h"

namespace platform {

class Physics2D;
class RigidBody2D;
namespace detail {
struct Access2D;
struct Fixture2D;
}  // namespace detail

class Collider2D : public Component {
  public:
    ~Collider2D() override;

    // Centre of the shape relative to the object's position.
    [[nodiscard]] Vec2 offset() const { return offset_; }
    void setOffset(Vec2 offset);

    // Switching takes effect for the next physics step: colliders that
    // overlap this one then count as entering anew.
    [[nodiscard]] bool isTrigger() const { return trigger_; }
    void setTrigger(bool trigger);

    [[nodiscard]] const PhysicsMaterial2D& material() const { return material_; }
    void setMaterial(const PhysicsMaterial2D& material);

    // Collision category 0..15 (default 0); out of range values are clamped.
    [[nodiscard]] int category() const { return category_; }
    void setCategory(int category);

    // The rigid body this collider moves with; null for a static collider.
    [[nodiscard]] RigidBody2D* attachedRigidBody() const;

    // The shape as the physics builds it, in the object's own units.
    struct Shape {
        enum class Kind { Box, Circle };
        Kind kind = Kind::Box;
        Vec2 size{1.0f};      // box: full width and height
        float radius = 0.5f;  // circle
    };
    [[nodiscard]] virtual Shape shape() const = 0;

  protected:
    Collider2D();
    // Subclasses call this when their shape changes.
    void shapeChanged();

    void onEnable() override;
    void onDisable() override;

  private:
    friend class Physics2D;
    friend struct detail::Access2D;

    Vec2 offset_{0.0f};
    bool trigger_ = false;
    PhysicsMaterial2D material_;
    int category_ = 0;

    Physics2D* physics_ = nullptr;  // set while the collider is in the physics world
    detail::Fixture2D* fixture_ = nullptr;
};

class BoxCollider2D final : public Collider2D {
  public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size) : size_(size) {}

    // Full width and height. Default (1, 1). Resizing keeps ongoing contacts.
    [[nodiscard]] Vec2 size() const { return size_; }
    void setSize(Vec2 size);

    [[nodiscard]] Shape shape() const override { return {Shape::Kind::Box, size_, 0.0f}; }

  private:
    Vec2 size_{1.0f};
};

class CircleCollider2D final : public Collider2D {
  public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : radius_(radius) {}

    // Default 0.5. The larger of the object's x and y world scale applies.
    [[nodiscard]] float radius() const { return radius_; }
    void setRadius(float radius);

    [[nodiscard]] Shape shape() const override {
        return {Shape::Kind::Circle, Vec2(2.0f * radius_), radius_};
    }

  private:
    float radius_ = 0.5f;
};

}  // namespace platform
