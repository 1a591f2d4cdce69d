#pragma once
// Base of the components that cameras draw (sprites, particle effects,
// instanced points). The renderer finds them on active objects each frame;
// nothing needs registering.

#include <cstdint>

#include "platform/core/component.h"

namespace platform {

class Drawable : public Component {
  public:
    enum class Kind : std::uint8_t { Sprite, ParticleEffect, InstancedPoint };
    explicit Drawable(Kind kind) : kind_(kind) {}
    [[nodiscard]] Kind drawableKind() const { return kind_; }

  private:
    Kind kind_;
};

}  // namespace platform
