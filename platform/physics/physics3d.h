#pragma once
// Everything of the 3D point-body physics: the Physics3D module and RigidBody3D.

#include "platform/physics/physics_3d.h"     // IWYU pragma: export
#include "platform/physics/rigid_body_3d.h"  // IWYU pragma: export
