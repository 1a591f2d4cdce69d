// One 3D physics step of the intro's 1,500 particles pulled by two gravity
// sources (target: under 30 us).

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_3d.h"
#include "platform/physics/rigid_body_3d.h"

using namespace platform;

namespace {

constexpr float kStep = 0.02f;
constexpr int kParticles = 1500;

struct Swarm {
    World world;
    Physics3D& physics = world.addModule<Physics3D>();
    std::vector<RigidBody3D*> bodies;
    const Vec3 sources[2] = {{-4.0f, 0.0f, -17.0f}, {4.0f, 1.0f, -15.0f}};

    Swarm() {
        GameObject& parent = world.createObject("Planetesimals");
        for (int i = 0; i < kParticles; ++i) {
            GameObject& o = world.createObject("planetesimal", &parent);
            o.transform().setPosition(
                {-10.0f + 0.013f * i, -5.0f + 0.0071f * i, -20.0f + 0.004f * i});
            auto& rb = o.addComponent<RigidBody3D>();
            rb.setUseGravity(false);
            rb.setDrag(0.1f);
            rb.setVelocity({0.0f, 0.5f, 0.0f});
            bodies.push_back(&rb);
        }
    }

    // What each particle's gravity component does in a frame: an inverse
    // distance pull toward each source.
    void addForces() {
        for (RigidBody3D* rb : bodies) {
            const Vec3 p = rb->position();
            Vec3 f(0.0f);
            for (const Vec3& target : sources) {
                const Vec3 d = p - target;
                const float d2 = glm::dot(d, d);
                if (d2 != 0.0f) f += -65.0f * d / d2;
            }
            rb->addForce(f);
        }
    }
};

void BM_Physics3DStep(benchmark::State& state) {
    Swarm swarm;
    for (auto _ : state) {
        state.PauseTiming();
        swarm.addForces();
        state.ResumeTiming();
        swarm.physics.fixedStep(swarm.world, kStep);
    }
    state.counters["bodies"] = static_cast<double>(swarm.physics.bodyCount());
}
BENCHMARK(BM_Physics3DStep)->Unit(benchmark::kMicrosecond);

// The same with the forces' computation and the interpolation of drawn
// positions included: the whole physics share of an intro frame.
void BM_Physics3DFrameWithForces(benchmark::State& state) {
    Swarm swarm;
    for (auto _ : state) {
        swarm.addForces();
        swarm.physics.fixedStep(swarm.world, kStep);
        swarm.physics.afterFixedSteps(swarm.world);
    }
}
BENCHMARK(BM_Physics3DFrameWithForces)->Unit(benchmark::kMicrosecond);

}  // namespace
