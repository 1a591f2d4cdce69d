// One frame of the intro's 1,331 particles, each with a 3D body, a Gravity of
// two targets, a Mover and a Planetesimal, hanging from one container: free
// under gravity, and all flying along spherical paths. A frame here lasts one
// physics step, so each includes the components' work and one step
// (target: at most 100 us per frame for each case). The beat clock ticks
// along. The counter "allocs/frame" counts heap allocations inside the
// measured frames, which must stay at 0.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "allocation_counter.h"
#include "intro/gravity.h"
#include "intro/mover.h"
#include "intro/planetesimal.h"
#include "intro/sequencer.h"
#include "intro/space.h"
#include "intro/static_state.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_3d.h"
#include "platform/physics/rigid_body_3d.h"

using namespace platform;

namespace {

constexpr double kFrame = 0.02;  // one physics step per frame

struct IntroParticles {
    std::unique_ptr<World> world = std::make_unique<World>(3);

    IntroParticles() {
        intro::resetStaticState();
        world->clock().setFixedFrameTime(kFrame);
        world->addModule<Physics3D>();
        // The clock ticks along, so the counter covers its tick too.
        {
            World::BuildScope scope(*world);
            GameObject& clock = world->createObject("Sequencer");
            clock.addComponent<AudioSource>(
                AudioClip::procedural("intro", 601.6, 8000, [](std::int64_t, std::span<float> out) {
                    for (float& v : out) v = 0.0f;
                }));
            clock.addComponent<intro::Sequencer>();
        }
        GameObject& container = world->createObject("Planetesimals");
        for (int i = 0; i < 11; ++i)
            for (int j = 0; j < 11; ++j)
                for (int k = 0; k < 11; ++k) {
                    World::BuildScope scope(*world);
                    GameObject& o = world->createObject("Planetesimal", &container);
                    o.transform().setPosition(Vec3(i - 5, j - 5, k - 5));
                    auto& rb = o.addComponent<RigidBody3D>();
                    rb.setUseGravity(false);
                    rb.setDrag(0.1f);
                    o.addComponent<intro::Gravity>();
                    o.addComponent<intro::Mover>();
                    intro::Space::planetesimals.emplace_back(
                        &o.addComponent<intro::Planetesimal>());
                }
        world->runFrame(kFrame);
        // The twin galaxy's two attractors, one list for all.
        const auto list = std::make_shared<const std::vector<intro::Gravity::ForceVector>>(
            std::vector<intro::Gravity::ForceVector>{{-166.7f, {45.4f, 16.8f, 18.9f}},
                                                     {-166.7f, {-45.4f, -16.8f, 81.1f}}});
        for (auto& p : intro::Space::planetesimals) p->SetGravityForce(list);
        world->runFrame(kFrame);
    }
    ~IntroParticles() {
        world.reset();
        intro::resetStaticState();
    }

    void measure(benchmark::State& state) {
        std::size_t allocations = 0;
        for (auto _ : state) {
            const std::size_t before = bench_intro::allocationCount();
            world->runFrame(kFrame);
            allocations += bench_intro::allocationCount() - before;
        }
        state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations),
                                                            benchmark::Counter::kAvgIterations);
        state.counters["particles"] = static_cast<double>(intro::Space::planetesimals.size());
    }
};

void BM_IntroParticlesFreeUnderGravity(benchmark::State& state) {
    IntroParticles scene;
    scene.measure(state);
}
BENCHMARK(BM_IntroParticlesFreeUnderGravity)->Unit(benchmark::kMicrosecond);

void BM_IntroParticlesOnSphericalPaths(benchmark::State& state) {
    IntroParticles scene;
    // Long enough that every particle is still on its way when the run ends.
    int n = 0;
    for (auto& p : intro::Space::planetesimals) {
        const float side = (n++ % 2) ? 1.0f : -1.0f;
        p->MoveTo({side * 40.0f, 20.0f, -30.0f}, 1.0e6f, 0.0f, true);
    }
    scene.world->runFrame(kFrame);
    scene.measure(state);
}
BENCHMARK(BM_IntroParticlesOnSphericalPaths)->Unit(benchmark::kMicrosecond);

// Leaving the intro: all particles go with their scene and leave the list.
void BM_IntroParticlesLeaveWithTheirScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<IntroParticles>();
        state.ResumeTiming();
        scene->world->remove(*scene->world->findActiveByName("Planetesimals"));
        scene->world->runFrame(kFrame);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_IntroParticlesLeaveWithTheirScene)->Unit(benchmark::kMicrosecond)->Iterations(20);

}  // namespace
