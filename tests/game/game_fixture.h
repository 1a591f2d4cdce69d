#pragma once
// A headless game scene for tests: physics, injected input and a silent
// mixer, fixed 1/60-second frames, seeded random numbers, and the static state
// of the game's classes reset around every test.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/scenes/game/game_scene.h"
#include "assets/packaged_texts.h"
#include "game/brick.h"
#include "game/bricks_manager.h"
#include "game/game_manager.h"
#include "game/static_state.h"
#include "game/ui_manager.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/collision_2d.h"
#include "platform/physics/contact_injection.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite.h"
#include "platform/ui/text_label.h"
#include "play/ball.h"
#include "play/balls_manager.h"
#include "play/collectable_manager.h"
#include "play/paddle.h"

namespace testing_game {

class GameScene : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;
    // How far the balls' slight gravity moves a vertical speed over a few steps.
    static constexpr float kGravityDrift = 0.03f;

    void SetUp() override { game::resetStaticState(); }
    void TearDown() override {
        world.reset();
        game::resetStaticState();
    }

    // Builds the world and loads "Game" with these levels (the packaged ones
    // when null). Nothing has run a frame yet.
    void load(const char* levels = nullptr, app::GameSceneOptions options = {}) {
        world = std::make_unique<platform::World>(7);
        world->clock().setFixedFrameTime(kFrame);
        if (!storeFile.empty())
            world->useSettings(std::make_unique<platform::SettingsStore>(storeFile));
        physics = &world->addModule<platform::Physics2D>();
        input = &world->addModule<platform::Input>(platform::Input::Source::InjectedOnly);
        world->addModule<platform::Audio>(platform::AudioOptions{.deviceless = true});
        assets::addPackagedTexts(world->resources());
        if (levels) world->resources().addText("levels", levels);
        world->scenes().add("Game",
                            [options](platform::World& w) { app::buildGameScene(w, options); });
        ASSERT_TRUE(world->loadSceneNow("Game"));
    }
    // load() and the first frame.
    void start(const char* levels = nullptr, app::GameSceneOptions options = {}) {
        load(levels, options);
        frames(1);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world->runFrame(kFrame);
    }
    void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5)); }
    // Runs frames until the physics has stepped once more.
    void untilPhysicsStep() {
        const auto before = physics->stepCount();
        for (int i = 0; i < 10 && physics->stepCount() == before; ++i) frames(1);
    }

    // A tap exactly on the middle column: a press that steers neither way.
    void tap() {
        const platform::Vec2 middle{static_cast<float>(world->screen().width / 2), 500.0f};
        input->injectTouch(77, platform::TouchPhase::Began, middle);
        frames(1);
        input->injectTouch(77, platform::TouchPhase::Ended, middle);
        frames(1);
    }
    void launch() { tap(); }

    game::GameManager& gm() { return *game::GameManager::Instance(); }
    game::BricksManager& bricks() { return *game::BricksManager::Instance(); }
    play::BallsManager& balls() { return *play::BallsManager::Instance(); }
    play::Paddle& paddle() { return *play::Paddle::Instance(); }
    play::CollectableManager& catalogue() { return *play::CollectableManager::Instance(); }
    game::UIManager& hud() { return *world->findActiveComponents<game::UIManager>().at(0); }

    play::Ball& ball(std::size_t i = 0) { return *balls().Balls.at(i).get(); }
    platform::RigidBody2D& bodyOf(const platform::Component& c) {
        return *c.gameObject().getComponent<platform::RigidBody2D>();
    }
    game::Brick& brick(std::size_t i) { return *bricks().RemainingBricks.at(i).get(); }

    // Places a moving ball (not the resting one) at `at` with this velocity.
    play::Ball& movingBall(platform::Vec2 at, platform::Vec2 velocity) {
        balls().SpawnBalls({at.x, at.y, 0.0f}, 1, false);
        play::Ball& b = *balls().Balls.back().get();
        untilPhysicsStep();
        b.transform().setPosition({at.x, at.y, 0.0f});
        bodyOf(b).setVelocity(velocity);
        return b;
    }

    // A solid contact with `by`, as the physics reports it.
    static platform::Collision2D contactWith(platform::GameObject& by,
                                             std::vector<platform::Vec2> points = {}) {
        return {by,
                by.getComponent<platform::Collider2D>(),
                by.getComponent<platform::RigidBody2D>(),
                nullptr,
                std::move(points),
                platform::Vec2{0.0f},
                platform::Vec2{0.0f}};
    }
    void strike(game::Brick& brick, platform::GameObject& by) {
        platform::injectContact(brick, contactWith(by));
    }
    // Destroys every brick of the current layout by as many contacts as it takes.
    void clearLevel() {
        platform::GameObject& by = world->createObject("Hammer");
        const auto layout = bricks().RemainingBricks;
        for (const auto& b : layout)
            while (b.get() && !b->isDestroyed()) strike(*b, by);
        world->remove(by);
    }

    // The settings store's file, when set before load(); in memory otherwise.
    std::filesystem::path storeFile;
    std::unique_ptr<platform::World> world;
    platform::Physics2D* physics = nullptr;
    platform::Input* input = nullptr;
};

}  // namespace testing_game
