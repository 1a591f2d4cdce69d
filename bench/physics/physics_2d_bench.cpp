// One 2D physics step of a busy playfield: 204 static bricks, 30 balls and 50
// falling power-ups (target: under 100 us).

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigid_body_2d.h"

using namespace platform;

namespace {

constexpr float kStep = 0.02f;

struct Playfield {
    World world;
    Physics2D& physics = world.addModule<Physics2D>();
    std::vector<GameObject*> powerUps;

    // `filtered`: power-ups meet only the paddle and the death wall (the
    // scene's category table), instead of every brick they fall past.
    Playfield(int balls, int falling, bool filtered) {
        constexpr int kBall = 1, kPowerUp = 2, kCatcher = 3;
        if (filtered) {
            for (int c = 0; c < Physics2D::kCategoryCount; ++c)
                if (c != kCatcher) physics.setCollides(kPowerUp, c, false);
        }
        wall({-4.0f, 0.0f}, {1.0f, 20.0f});
        wall({4.0f, 0.0f}, {1.0f, 20.0f});
        wall({0.0f, 9.5f}, {9.0f, 1.0f});
        GameObject& death = wall({0.0f, -9.5f}, {9.0f, 1.0f});
        death.getComponent<BoxCollider2D>()->setTrigger(true);
        death.getComponent<BoxCollider2D>()->setCategory(kCatcher);

        // 12 columns by 17 rows of bricks under one container.
        GameObject& container = world.createObject("BricksContainer");
        container.transform().setPosition({0.0f, 2.0f, 0.0f});
        for (int row = 0; row < 17; ++row)
            for (int col = 0; col < 12; ++col) {
                GameObject& b = world.createObject("brick", &container);
                b.transform().setLocalPosition({-3.3f + 0.6f * col, 0.4f * row, 0.0f});
                b.addComponent<BoxCollider2D>(Vec2(0.58f, 0.38f));
            }

        GameObject& paddle = world.createObject("paddle");
        paddle.transform().setPosition({0.0f, -7.0f, 0.0f});
        auto& prb = paddle.addComponent<RigidBody2D>();
        prb.setFreezeY(true);
        prb.setVelocity({3.0f, 0.0f});
        paddle.addComponent<BoxCollider2D>(Vec2(2.0f, 0.28f)).setCategory(kCatcher);

        // Balls below the bricks, in all directions, at play speed.
        for (int i = 0; i < balls; ++i) {
            GameObject& ball = world.createObject("ball");
            ball.transform().setPosition({-3.0f + 0.2f * i, -3.0f + 0.13f * (i % 7), 0.0f});
            auto& rb = ball.addComponent<RigidBody2D>();
            rb.setGravityScale(0.0f);
            rb.setFixedRotation(true);
            rb.setBullet(true);
            const float a = 0.7f + 0.37f * i;
            rb.setVelocity({7.0f * std::cos(a), 7.0f * std::sin(a)});
            auto& c = ball.addComponent<CircleCollider2D>(0.12f);
            c.setMaterial({0.0f, 1.0f});
            c.setCategory(kBall);
        }

        // Power-ups falling through the bricks (triggers).
        for (int i = 0; i < falling; ++i) {
            GameObject& p = world.createObject("powerUp");
            p.transform().setPosition({-3.2f + 0.13f * i, 8.5f - 0.3f * (i % 40), 0.0f});
            auto& rb = p.addComponent<RigidBody2D>();
            rb.setGravityScale(0.2f);
            rb.setFixedRotation(true);
            rb.setVelocity({0.0f, -1.0f});
            auto& c = p.addComponent<BoxCollider2D>(Vec2(0.5f, 0.25f));
            c.setTrigger(true);
            c.setCategory(kPowerUp);
            powerUps.push_back(&p);
        }
        // Settle into a running state.
        for (int i = 0; i < 100; ++i) step();
    }

    GameObject& wall(Vec2 at, Vec2 size) {
        GameObject& o = world.createObject("wall");
        o.transform().setPosition(Vec3(at, 0.0f));
        o.addComponent<BoxCollider2D>(size);
        return o;
    }

    void step() {
        physics.fixedStep(world, kStep);
        // Power-ups that fell out start again at the top.
        for (GameObject* p : powerUps)
            if (p->transform().localPosition().y < -9.0f) {
                p->transform().setPosition({p->transform().localPosition().x, 8.5f, 0.0f});
                p->getComponent<RigidBody2D>()->setVelocity({0.0f, -1.0f});
            }
    }
};

void BM_Physics2DStep(benchmark::State& state) {
    Playfield field(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                    state.range(2) != 0);
    for (auto _ : state) field.step();
    state.counters["bodies"] = field.physics.bodyCount();
}
// Args: balls, power-ups, category table in use (0: everything meets everything).
BENCHMARK(BM_Physics2DStep)
    ->Args({30, 50, 0})
    ->Args({30, 50, 1})
    ->Args({30, 0, 0})
    ->Args({0, 50, 0})
    ->Args({1, 0, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
