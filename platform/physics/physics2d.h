#pragma once
// Everything of the 2D physics: the Physics2D module, rigid bodies, colliders
// and contacts.

#include "platform/physics/collider_2d.h"    // IWYU pragma: export
#include "platform/physics/collision_2d.h"   // IWYU pragma: export
#include "platform/physics/physics_2d.h"     // IWYU pragma: export
#include "platform/physics/rigid_body_2d.h"  // IWYU pragma: export
