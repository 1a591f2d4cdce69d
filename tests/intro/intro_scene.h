#pragma once
// A headless world for the intro's building blocks: 3D physics, a silent
// mixer, fixed frame times, seeded random numbers, and the intro's class-wide
// state reset around every test.

#include <gtest/gtest.h>

#include <memory>

#include "intro/gravity.h"
#include "intro/mover.h"
#include "intro/planetesimal.h"
#include "intro/space.h"
#include "intro/static_state.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_3d.h"
#include "platform/physics/rigid_body_3d.h"

namespace intro_test {

class IntroScene : public ::testing::Test {
  protected:
    static constexpr double kFrame = 0.1;

    void SetUp() override {
        intro::resetStaticState();
        makeWorld(kFrame);
    }
    void TearDown() override {
        world.reset();
        intro::resetStaticState();
    }

    void makeWorld(double frameTime, bool withPhysics = true) {
        world = std::make_unique<platform::World>(11);
        world->clock().setFixedFrameTime(frameTime);
        frameTime_ = frameTime;
        physics = withPhysics ? &world->addModule<platform::Physics3D>() : nullptr;
        world->addModule<platform::Audio>(platform::AudioOptions{.deviceless = true});
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world->runFrame(frameTime_);
    }
    double now() const { return world->clock().preciseTime(); }

    // An object with a 3D body that only forces move (no platform gravity).
    platform::RigidBody3D& body(platform::Vec3 at, platform::GameObject* parent = nullptr) {
        platform::GameObject& o = world->createObject("particle", parent);
        o.transform().setPosition(at);
        auto& rb = o.addComponent<platform::RigidBody3D>();
        rb.setUseGravity(false);
        return rb;
    }

    // A particle as the choreography's template makes it.
    intro::Planetesimal& planetesimal(platform::Vec3 at, platform::GameObject* parent = nullptr) {
        platform::World::BuildScope scope(*world);
        platform::GameObject& o = body(at, parent).gameObject();
        o.addComponent<intro::Gravity>();
        o.addComponent<intro::Mover>();
        return o.addComponent<intro::Planetesimal>();
    }
    // Appended to the shared list, as the choreography does.
    intro::Planetesimal& listed(platform::Vec3 at, platform::GameObject* parent = nullptr) {
        intro::Planetesimal& p = planetesimal(at, parent);
        intro::Space::planetesimals.emplace_back(&p);
        return p;
    }

    std::unique_ptr<platform::World> world;
    platform::Physics3D* physics = nullptr;

  private:
    double frameTime_ = kFrame;
};

inline platform::Vec3 positionOf(const platform::Component& c) {
    return c.transform().position();
}

}  // namespace intro_test
