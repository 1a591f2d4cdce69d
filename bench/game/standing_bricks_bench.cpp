// The cost of a frame without drawing as standing bricks and moving balls
// grow: 0, 204 and 2,000 bricks of the game's own template (sprite, collider,
// sound and brick logic) that no ball ever reaches, beside 1, 30 and 300
// balls bouncing in a walled box below them. Physics, input and sound mixing
// (no device) run as in the game.
// Targets: at most 30 us a frame with 2,000 bricks and one ball; at most 5 ns
// a frame for each standing brick (the 2,000-brick frame less the 0-brick one,
// over 2,000).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "app/scenes/game/game_layout.h"
#include "app/scenes/game/game_templates.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/render/sprite.h"

namespace {

using namespace platform;
constexpr double kFrame = 1.0 / 60.0;

struct Field {
    explicit Field(int bricks, int balls) {
        world.clock().setFixedFrameTime(kFrame);
        world.addModule<Input>(Input::Source::InjectedOnly);
        auto& physics = world.addModule<Physics2D>();
        physics.setGravity({0.0f, 0.0f});
        world.addModule<Audio>(AudioOptions{.deviceless = true});

        // The box the balls stay in, below every brick.
        wall({-4.5f, -4.0f}, {1.0f, 10.0f});
        wall({4.5f, -4.0f}, {1.0f, 10.0f});
        wall({0.0f, 1.5f}, {10.0f, 1.0f});
        wall({0.0f, -9.5f}, {10.0f, 1.0f});

        const app::GameTemplates templates = app::makeGameTemplates(looks);
        GameObject& container = world.createObject("BricksContainer");
        container.transform().setPosition({0.0f, 3.0f, 0.0f});
        constexpr int kColumns = 50;
        for (int i = 0; i < bricks; ++i) {
            const int row = i / kColumns, col = i % kColumns;
            GameObject& brick =
                world.instantiate(templates.brick, {-12.5f + col * app::layout::kBrickWidth,
                                                    3.0f + row * app::layout::kBrickHeight, 0.0f});
            brick.transform().setParent(&container, true);
            brick.getComponent<Sprite>()->image = looks.brickLooks[1];
        }

        const PhysicsMaterial2D bouncy{0.0f, 1.0f};
        for (int i = 0; i < balls; ++i) {
            GameObject& ball = world.createObject("Ball");
            ball.transform().setPosition(
                {-3.5f + 0.35f * static_cast<float>(i % 20), -8.5f + 0.4f * (i / 20), 0.0f});
            ball.addComponent<Sprite>(looks.ball, Vec2(0.2f, 0.2f));
            auto& body = ball.addComponent<RigidBody2D>();
            body.setInterpolation(true);
            body.setFixedRotation(true);
            const float a = 0.7f + static_cast<float>(i) * 0.37f;
            body.setVelocity({5.0f * std::cos(a), 5.0f * std::sin(a)});
            auto& collider = ball.addComponent<CircleCollider2D>();
            collider.setRadius(0.1f);
            collider.setMaterial(bouncy);
        }
        for (int i = 0; i < 120; ++i) world.runFrame(kFrame);  // settled in
    }

    GameObject& wall(Vec2 at, Vec2 size) {
        GameObject& o = world.createObject("Wall");
        o.transform().setPosition({at.x, at.y, 0.0f});
        o.addComponent<BoxCollider2D>(size).setMaterial({0.0f, 1.0f});
        return o;
    }

    app::GameLooks looks = app::GameLooks::make();
    World world{7};
};

void BM_StandingBricks(benchmark::State& state) {
    log::setQuiet(true);
    Field field(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) field.world.runFrame(kFrame);
    state.counters["bricks"] = static_cast<double>(state.range(0));
    state.counters["balls"] = static_cast<double>(state.range(1));
    log::setQuiet(false);
}
BENCHMARK(BM_StandingBricks)
    ->ArgsProduct({{0, 204, 2000}, {1, 30, 300}})
    ->ArgNames({"bricks", "balls"})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

}  // namespace
