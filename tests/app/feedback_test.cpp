// What the player sees and hears of play: the end panels with the final
// score, the level banner and the feedback sounds.

#include <string>

#include "app/scenes/game/end_panel.h"
#include "app/scenes/game/game_layout.h"
#include "app/scenes/game/power_up_timers.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "play/collectable.h"
#include "tests/game/game_fixture.h"

using namespace testing_game;

namespace {

// Shared scaffolding for the tests below: it starts a game with chosen stored values, finds
// labels, sounds and sprites by object name, and brings about catches and lost balls. The lookups
// go through `world->findActive...`, so an object that starts out deactivated has to be reached
// another way, such as through `gm()`.
class Feedback : public GameScene {
  protected:
    // A fresh game scene with `best` stored before it began.
    void startWithBest(const char* levels, int best, int lives = 3) {
        load(levels);
        // The stored best must be in the settings before `RestartGame`, so that the restarted game
        // begins with it in place.
        EXPECT_TRUE(world->settings().setInt("HighScores", best));
        gm().RestartGame();
        frames(1);
        // Written only after the restart has had its frame, so that the restart cannot overwrite
        // these counts. Both fields get the same number, and the closing frame lets the scene take
        // it up before a test looks at the HUD.
        gm().AvailableLives = lives;
        gm().Lives = lives;
        frames(1);
    }
    // Finds a label by its own name and by the panel two levels up: label, then box, then panel.
    // Both end panels use the names `Score` and `Best`, so the name alone would not tell them
    // apart. A label placed directly on the panel is not matched.
    platform::TextLabel& text(const char* panel, const char* name) {
        platform::GameObject* p = world->findActiveByName(panel);
        EXPECT_NE(p, nullptr) << panel;
        for (auto* l : world->findActiveComponents<platform::TextLabel>())
            if (platform::GameObject* box = l->gameObject().transform().parent();
                l->gameObject().name() == name && box && box->transform().parent() == p)
                return *l;
        // A function that returns a reference cannot use the `ASSERT_` macros, which return
        // nothing. It records the failure and hands back an empty static label, so the caller
        // carries on without a null access.
        ADD_FAILURE() << "no label " << name << " on " << panel;
        static platform::TextLabel none;
        return none;
    }
    // Matches on clip as well as object, because one object may carry several sources:
    // `FeedbackSounds` has `buff`, `debuff` and `cleared`.
    platform::AudioSource& sound(const char* object, const char* clip) {
        for (auto* s : world->findActiveComponents<platform::AudioSource>())
            if (s->gameObject().name() == object && s->clip().name() == clip) return *s;
        ADD_FAILURE() << "no sound " << clip << " on " << object;
        static platform::AudioSource none;
        return none;
    }
    // Runs frames for up to `s` seconds; whether the source sounded meanwhile.
    bool soundsWithin(platform::AudioSource& source, double s) {
        // Polls before each frame instead of looking once at the end, since `oneShotCount` drops
        // back to 0 when a short sound has finished. A sound already playing at the call is
        // reported without running a frame.
        for (int i = 0; i < static_cast<int>(s / kFrame); ++i) {
            if (source.oneShotCount() > 0) return true;
            frames(1);
        }
        // Covers a sound started by the very last frame of the loop.
        return source.oneShotCount() > 0;
    }
    // The HUD's lives line at rest.
    static constexpr float kLivesFont = 50.0f;

    platform::TextLabel& label(const char* name) {
        platform::GameObject* o = world->findActiveByName(name);
        EXPECT_NE(o, nullptr) << name;
        return *o->getComponent<platform::TextLabel>();
    }
    // The glow is hidden through `visible` while its object stays active, so this lookup works
    // whether or not it shows.
    platform::Sprite& deathGlow() {
        return *world->findActiveByName("DeathWallGlow")->getComponent<platform::Sprite>();
    }
    // Drops a copy of the power-up `name` just above the paddle, and runs
    // until the paddle has caught it.
    void catchPowerUp(const std::string& name) {
        // The name may belong to a buff or a debuff, so both lists are searched. An unknown name
        // drops nothing, and the caller's own checks then fail.
        for (const auto* list : {&catalogue().AvailableBuffs, &catalogue().AvailableDebuffs})
            for (const auto& t : *list)
                if (t.name == name) {
                    const platform::Vec3 p = paddle().transform().position();
                    world->instantiate(t, {p.x, p.y + 0.4f, 0.0f});
                }
        // Half a second covers the short fall. The timer test counts on this figure when it works
        // out how much time is left.
        seconds(0.5);
    }
    // Drops the ball into the death wall and runs until it has left play.
    void dropTheBall(play::Ball& b) {
        b.transform().setPosition({2.5f, -5.6f, 0.0f});
        bodyOf(b).setVelocity({0.0f, -5.0f});
        // Compares addresses only. Once the ball has left play it may be gone, so `b` must not be
        // read through after the drop.
        const auto inPlay = [&] {
            for (const auto& r : balls().Balls)
                if (r.get() == &b) return true;
            return false;
        };
        // Stops on the frame the ball leaves the list, so the caller's timing starts close to the
        // loss itself. Thirty frames is the limit, and the check after it reports a ball that
        // never left.
        for (int i = 0; i < 30 && inPlay(); ++i) frames(1);
        EXPECT_FALSE(inPlay());
    }
    // Launches first and then runs a fixed three frames without checking that the ball is gone. It
    // suits tests that go on to wait out the three seconds before the life is taken.
    void loseTheBall() {
        launch();
        ball().transform().setPosition({2.5f, -5.6f, 0.0f});
        bodyOf(ball()).setVelocity({0.0f, -5.0f});
        frames(3);
    }
};

}  // namespace

TEST_F(Feedback, TheVictoryPanelShowsTheFinalScoreAndANewBest) {
    startWithBest("1,1\n--\n", 5);
    // Taken through `gm()` because `sound()` searches active objects only, and the panel is not
    // yet up.
    EXPECT_FALSE(gm().victoryScene->getComponent<platform::AudioSource>()->isPlaying());
    clearLevel();
    frames(1);
    ASSERT_TRUE(gm().victoryScene->activeSelf());
    // Two bricks at 10 points each make 20, which beats the stored 5.
    EXPECT_EQ(text("VictoryPanel", "Score").text(), "SCORE:00020");
    EXPECT_EQ(text("VictoryPanel", "Best").text(), app::EndPanel::kNewBest);
    EXPECT_TRUE(sound("VictoryPanel", "victory").isPlaying());
}

TEST_F(Feedback, TheGameOverPanelShowsTheFinalScoreAndTheBestItDidNotBeat) {
    // With a single life the one lost ball ends the game, and the stored 500 is far above what one
    // brick can score.
    startWithBest("1,1\n--\n", 500, 1);
    platform::GameObject& by = world->createObject("Stone");
    // Breaks one brick of two: the score becomes 10 and the level stays uncleared, so the game can
    // still be lost.
    strike(brick(0), by);
    loseTheBall();
    // Just past the three seconds between the fall and the loss of the life.
    seconds(3.1);
    ASSERT_TRUE(gm().gameOverSCreen->activeSelf());
    EXPECT_EQ(text("GameOverPanel", "Score").text(), "SCORE:00010");
    EXPECT_EQ(text("GameOverPanel", "Best").text(), "Hi Score:00500");
    EXPECT_TRUE(sound("GameOverPanel", "gameover").isPlaying());
}

TEST_F(Feedback, ALevelBannerShowsOverEachNewLevelButNotAfterALostLife) {
    start("1\n--\n1\n--\n");
    auto& banner = *world->findActiveByName("LevelBanner")->getComponent<platform::TextLabel>();
    EXPECT_EQ(banner.text(), "Level 1");
    // The banner is near full strength at 0.5 seconds and gone by 2.0 seconds.
    seconds(0.5);
    EXPECT_TRUE(banner.visible);
    EXPECT_GT(banner.color.a, 0.9f);
    seconds(1.5);
    EXPECT_FALSE(banner.visible);

    clearLevel();
    frames(1);
    EXPECT_EQ(banner.text(), "Level 2");
    EXPECT_TRUE(banner.visible);
    seconds(2.0);
    EXPECT_FALSE(banner.visible);

    loseTheBall();
    seconds(3.2);
    // Proves that the life really went, from 3 to 2. Without it a hidden banner would say nothing
    // about lost lives.
    ASSERT_EQ(gm().Lives, 2);
    EXPECT_FALSE(banner.visible);
}

// White on light bricks the banner cannot be read: it lies in the open field
// below every packaged level, and above the launch hint.
TEST_F(Feedback, TheLevelBannerCoversNoBrickOfAnyPackagedLevel) {
    start();
    const auto& banner =
        *world->findActiveByName("LevelBanner")->getComponent<platform::TextLabel>();
    const auto& hint = *world->findActiveByName("LaunchHint")->getComponent<platform::TextLabel>();
    // Reference pixels (1920 high, origin at the bottom) to world units (12 high, centred).
    const auto toWorld = [](float y) { return (y - 960.0f) / 160.0f; };
    // With this scale 160 pixels make one unit: 0 maps to -6, 960 to 0 and 1920 to 6.
    const float bannerTop = toWorld(banner.rect().max().y);
    // The 0.01 lets the two rectangles touch, with an overlap of at most 1.6 reference pixels.
    EXPECT_GT(toWorld(banner.rect().min().y), toWorld(hint.rect().max().y) - 0.01f);
    const int levels = static_cast<int>(bricks().LevelsData.size());
    // Stops the test from passing with no levels, or just one, to loop over.
    ASSERT_GT(levels, 1);
    for (int level = 0; level < levels; ++level) {
        bricks().LoadLevel(level);
        for (const auto& b : bricks().RemainingBricks) {
            // The position is the brick's centre, so half its height is taken off to reach the
            // lower edge.
            const float bottom = b->transform().position().y - app::layout::kBrickHeight * 0.5f;
            EXPECT_GT(bottom, bannerTop) << "level " << level + 1;
        }
    }
}

TEST_F(Feedback, PlaySoundsForBouncesLossesCatchesAndClearedLevels) {
    start("1\n--\n1\n--\n");
    // A ball against the left wall.
    movingBall({-2.9f, 0.0f}, {-6.0f, 0.0f});
    EXPECT_TRUE(soundsWithin(sound("LeftWall", "wall"), 0.3));

    // Unlike `catchPowerUp` this runs no frames, so `soundsWithin` can watch from the moment of
    // the drop and not miss a short sound.
    const auto drop = [&](const char* name) {
        for (const auto* list : {&catalogue().AvailableBuffs, &catalogue().AvailableDebuffs})
            for (const auto& t : *list)
                if (t.name == name) {
                    const platform::Vec3 p = paddle().transform().position();
                    world->instantiate(t, {p.x, p.y + 0.4f, 0.0f});
                }
    };
    drop("NarrowerPaddle");
    EXPECT_TRUE(soundsWithin(sound("FeedbackSounds", "debuff"), 1.0));
    // A debuff must play its own sound and leave the `buff` source silent.
    EXPECT_EQ(sound("FeedbackSounds", "buff").oneShotCount(), 0);
    seconds(1.0);
    drop("ShootingPaddle");
    EXPECT_TRUE(soundsWithin(sound("FeedbackSounds", "buff"), 1.0));

    clearLevel();
    EXPECT_GT(sound("FeedbackSounds", "cleared").oneShotCount(), 0);

    launch();
    ball().transform().setPosition({2.5f, -5.6f, 0.0f});
    bodyOf(ball()).setVelocity({0.0f, -5.0f});
    EXPECT_TRUE(soundsWithin(sound("DeathWall", "lost"), 0.2));
    EXPECT_TRUE(soundsWithin(sound("LostBallCue", "life"), 0.1));
}

// The loss is marked at once, explained through the wait, and the rules keep
// their timing: the life goes 3 seconds after the fall.
TEST_F(Feedback, TheLastBallLostFlashesSoundsAndSaysWhatFollows) {
    struct Case {
        int lives;
        const char* waitLine;  // what the banner says once the loss has shown
    };
    // The banner names the lives that will remain, so 3 lives give `LIVES 2`; on the last life it
    // stays at `BALL LOST`. The escapes are the UTF-8 bytes of a dash, and the space after them
    // ends the last hex escape before the letters.
    const Case cases[] = {{3, "LIVES 2 \xE2\x80\x94 GET READY"},
                          {2, "LIVES 1 \xE2\x80\x94 GET READY"},
                          {1, "BALL LOST"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lives);
        startWithBest("1,1\n--\n", 0, c.lives);
        platform::TextLabel& banner = label("LostBallBanner");
        EXPECT_FALSE(banner.visible);
        EXPECT_FALSE(deathGlow().visible);
        launch();
        frames(5);
        platform::AudioSource& life = sound("LostBallCue", "life");
        // Launching and playing on must not set off the cue, so a count of 1 further down can only
        // come from the fall.
        ASSERT_EQ(life.oneShotCount(), 0);
        EXPECT_FALSE(deathGlow().visible);

        dropTheBall(ball());
        // Within a tenth of a second.
        frames(static_cast<int>(0.1 / kFrame) - 1);
        EXPECT_EQ(life.oneShotCount(), 1);
        EXPECT_TRUE(deathGlow().visible);
        EXPECT_GT(deathGlow().tint.a, 0.5f);
        EXPECT_TRUE(banner.visible);
        EXPECT_EQ(banner.text(), "BALL LOST");
        // The loss is shown at once, but the life itself is still there.
        EXPECT_EQ(gm().Lives, c.lives);

        // The waits add up from the fall: about 0.1, then 1.6, then 3.1 seconds. The middle one is
        // inside the three-second wait and the last just beyond it.
        seconds(1.5);
        EXPECT_FALSE(deathGlow().visible);
        EXPECT_TRUE(banner.visible);
        EXPECT_EQ(banner.text(), c.waitLine);
        EXPECT_EQ(gm().Lives, c.lives);

        seconds(1.5);
        EXPECT_EQ(gm().Lives, c.lives - 1);
        // The sound was the fall's (and has ended): the life's loss plays none.
        EXPECT_EQ(life.oneShotCount(), 0);
        if (c.lives > 1) {
            // The layout is back: the banner lingers a moment, the lives line pulses.
            EXPECT_TRUE(banner.visible);
            EXPECT_GT(label("Lives").fontSize, kLivesFont);
            seconds(1.2);
            EXPECT_FALSE(banner.visible);
            // An exact comparison: the pulse must put the size back to precisely its resting
            // value, not merely close to it.
            EXPECT_EQ(label("Lives").fontSize, kLivesFont);
            EXPECT_EQ(label("Lives").text(), "LIVES: " + std::to_string(c.lives - 1));
        } else {
            EXPECT_TRUE(gm().gameOverSCreen->activeSelf());
            EXPECT_FALSE(banner.visible);
        }
    }
}

TEST_F(Feedback, ABallLostWhileAnotherPlaysOnIsNoLoss) {
    start("1,1\n--\n");
    launch();
    frames(5);
    // Puts a second ball in play, moving up the field, so that dropping the first leaves one
    // behind.
    movingBall({-1.0f, 0.0f}, {0.0f, 3.0f});
    dropTheBall(ball());
    seconds(0.5);
    EXPECT_EQ(sound("LostBallCue", "life").oneShotCount(), 0);
    EXPECT_FALSE(deathGlow().visible);
    EXPECT_FALSE(label("LostBallBanner").visible);
    // `ball()` is asked again and now yields the ball still in play. Losing that one is a real
    // loss and sets off the cue.
    dropTheBall(ball());
    EXPECT_TRUE(soundsWithin(sound("LostBallCue", "life"), 0.1));
    EXPECT_TRUE(label("LostBallBanner").visible);
}

// A pause holds the banner: it still explains the wait after the pause.
TEST_F(Feedback, APauseHoldsTheLostBallBanner) {
    start("1,1\n--\n");
    launch();
    frames(5);
    dropTheBall(ball());
    world->clock().setTimeScale(0.0f);
    // Longer than the whole three-second wait, so a banner driven by unscaled time would have
    // moved on by now.
    seconds(5.0);
    EXPECT_EQ(label("LostBallBanner").text(), "BALL LOST");
    world->clock().setTimeScale(1.0f);
    seconds(1.5);
    EXPECT_EQ(label("LostBallBanner").text(), "LIVES 2 \xE2\x80\x94 GET READY");
}

// The gun and a width change show their time left, counted down with the
// rule's own time, and are emptied and hidden when they end.
TEST_F(Feedback, TimedPowerUpsShowTheTimeTheyHaveLeft) {
    struct Case {
        const char* powerUp;
        const char* bar;
        platform::Rgba fill;
    };
    // A default-constructed component supplies the expected colours, so the table follows any
    // change to those defaults.
    const app::PowerUpTimers defaults;
    const Case cases[] = {{"ShootingPaddle", "GunTimer", defaults.gunColor},
                          {"WiderPaddle", "WidthTimer", defaults.widerColor},
                          {"NarrowerPaddle", "WidthTimer", defaults.narrowerColor}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.powerUp);
        start("1,1\n--\n");
        const auto& timers = *world->findActiveComponents<app::PowerUpTimers>().at(0);
        // The bar is inactive until a catch, so it is held by reference from the component and not
        // looked up by name.
        const platform::ObjectRef bar =
            c.bar == std::string("GunTimer") ? timers.gun.root : timers.width.root;
        // The share of the bar still filled, from 0 to 1, measured by its width against the full
        // length.
        const auto fill = [&] {
            const auto& b = c.bar == std::string("GunTimer") ? timers.gun : timers.width;
            return b.fill->sizeDelta.x / timers.fillLength;
        };
        EXPECT_FALSE(bar->activeSelf());
        const double caughtAt = world->clock().preciseTime();
        catchPowerUp(c.powerUp);
        ASSERT_TRUE(bar->activeSelf());
        const double since = world->clock().preciseTime() - caughtAt;
        // The rule lasts 10 seconds. `since` runs from before the drop, about 0.5 seconds, which
        // gives 0.95; the tolerance takes in the time spent falling.
        EXPECT_NEAR(fill(), 1.0 - since / 10.0, 0.05);
        const auto& b = c.bar == std::string("GunTimer") ? timers.gun : timers.width;
        EXPECT_EQ(b.fillImage->color.r, c.fill.r);
        EXPECT_EQ(b.fillImage->color.g, c.fill.g);
        seconds(5.0);
        EXPECT_NEAR(fill(), 0.5 - (since - 0.5) / 10.0, 0.05);
        // Now about 10.5 seconds after the drop, so the time has run out even for a catch at the
        // very end of the first half second.
        seconds(5.0);
        EXPECT_FALSE(bar->activeSelf());
        EXPECT_EQ(fill(), 0.0f);
        // Nothing else was running meanwhile.
        EXPECT_FALSE(timers.gun.root->activeSelf());
        EXPECT_FALSE(timers.width.root->activeSelf());
    }
}

namespace {

// An object deactivated and activated again hears its events as before.
class Reactivated : public Feedback, public ::testing::WithParamInterface<const char*> {
  protected:
    // Takes the object itself, because a name lookup would not find it while inactive. The frame
    // after each switch lets the scene run in that state before the next step.
    void toggle(platform::GameObject& object) {
        object.setActive(false);
        frames(1);
        object.setActive(true);
        frames(1);
    }
    platform::GameObject& named(const char* name) {
        platform::GameObject* object = world->findActiveByName(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // Toggles the case's object, then plays the road that reaches its handler.
    bool hearsAfterToggling(const std::string& which) {
        // Two levels, so that clearing the first leads on to the second instead of ending the
        // game.
        start("1,1\n--\n1\n--\n");
        if (which == "HUD") {
            toggle(named("HUD"));
            clearLevel();
            return hud().Score == 20;
        }
        if (which == "Brick") {
            game::Brick& b = brick(0);
            toggle(b.gameObject());
            launch();
            ball().StartLightningBall();
            // The lightning ball turns bricks into triggers, so the collider shows whether this
            // brick heard it start.
            return b.gameObject().getComponent<platform::BoxCollider2D>()->isTrigger();
        }
        if (which == "LevelBannerDriver") {
            toggle(named("LevelBannerDriver"));
            clearLevel();
            frames(1);
            return named("LevelBanner").getComponent<platform::TextLabel>()->text() == "Level 2";
        }
        if (which == "FeedbackSounds") {
            toggle(named("FeedbackSounds"));
            clearLevel();
            return sound("FeedbackSounds", "cleared").oneShotCount() > 0;
        }
        if (which == "LostBallCue") {
            toggle(named("LostBallCue"));
            loseTheBall();
            seconds(3.2);
            // The enlarged lives line is the sign read here. The check comes soon after the life
            // goes, while the pulse is still running.
            return named("Lives").getComponent<platform::TextLabel>()->fontSize > kLivesFont;
        }
        if (which == "GameManager") {
            toggle(named("GameManager"));
            clearLevel();
            // `CurrentLevel` counts from 0, so 1 is the second level.
            return bricks().CurrentLevel == 1;
        }
        // A name without a branch fails loudly, so a value added to the suite below needs its own
        // road here.
        ADD_FAILURE() << "no road for " << which;
        return false;
    }
};

TEST_P(Reactivated, StillHearsItsEvents) {
    EXPECT_TRUE(hearsAfterToggling(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Objects, Reactivated,
                         ::testing::Values("HUD", "Brick", "LevelBannerDriver", "FeedbackSounds",
                                           "LostBallCue", "GameManager"));

}  // namespace
