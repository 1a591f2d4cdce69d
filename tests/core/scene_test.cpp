/*
 * Covers scene loading and one-per-type components. Scenes are registered as builder functions;
 * loadSceneNow takes effect at once, while loadScene leaves its request for the end of the next
 * frame run, after that frame's removals. Objects marked to be kept survive the switch with their
 * children. A singleton claims its slot in onCreate, and the cases check a second claimant, an
 * absent instance and a holder that does not release.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/live_instance.h"
#include "platform/core/log.h"
#include "platform/core/singleton.h"
#include "platform/core/world.h"

using namespace platform;

namespace {

// The slot is claimed in onCreate and given back in onDestroy, so Instance() follows the
// component's life in the world and not its constructor and destructor.
struct Manager : Component, Singleton<Manager> {
    void onCreate() override { claimSingleton(this); }
    void onDestroy() override { releaseSingleton(this); }
};

}  // namespace

TEST(Scenes, LoadTakesEffectAtEndOfFrameAndKeepsMarkedObjects) {
    World world;
    world.scenes().add("Menu", [](World& w) { w.createObject("menu-thing"); });
    const int game = world.scenes().add("Game", [](World& w) { w.createObject("game-thing"); });
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    auto& kept = world.createObject("music");
    // Only the parent is marked; the child must survive through it.
    world.createObject("child-of-kept", &kept);
    kept.keepAcrossSceneLoads();
    ObjectRef menuThing(world.findActiveByName("menu-thing"));

    world.loadScene("Game");
    EXPECT_EQ(world.activeScene().name, "Menu");
    world.runFrame(0.016);
    EXPECT_EQ(world.activeScene().name, "Game");
    EXPECT_EQ(world.activeScene().buildIndex, game);
    EXPECT_FALSE(menuThing);
    EXPECT_NE(world.findActiveByName("music"), nullptr);
    EXPECT_NE(world.findActiveByName("child-of-kept"), nullptr);
    EXPECT_NE(world.findActiveByName("game-thing"), nullptr);

    world.loadScene(world.activeScene().buildIndex);  // reload by index gives a fresh copy
    world.runFrame(0.016);
    // These are music, its child and one game-thing; a leftover from the first load would make
    // four.
    EXPECT_EQ(world.findActiveWithTag("").size(), 3u);
}

// A kept singleton removed in the frame that loads a scene is gone before
// the new scene is built, so the new scene's own copy is the one that lives.
TEST(Scenes, ALoadTakesEffectAfterTheFramesRemovals) {
    World world;
    // Starts true so that a builder that never runs fails the test.
    bool oldOneSeen = true;
    world.scenes().add("Menu", [](World&) {});
    world.scenes().add("Game", [&](World& w) {
        // Looks at the world from inside the build, the moment when the old manager must already
        // be gone.
        oldOneSeen = Manager::Instance() != nullptr || w.findActiveByName("old") != nullptr;
        w.createObject("new").addComponent<Manager>();
    });
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    GameObject& old = world.createObject("old");
    old.addComponent<Manager>();
    // Marked as kept, so the load alone would not clear it away; only the removal does.
    old.keepAcrossSceneLoads();
    world.runFrame(0.016);

    world.remove(old);
    world.loadScene("Game");
    world.runFrame(0.016);
    EXPECT_FALSE(oldOneSeen);
    ASSERT_NE(Manager::Instance(), nullptr);
    EXPECT_EQ(Manager::Instance()->gameObject().name(), "new");
}

TEST(Scenes, UnknownSceneFailsSoftWithALogLine) {
    World world;
    world.scenes().add("Game", [](World& w) { w.createObject("x"); });
    EXPECT_TRUE(world.loadSceneNow("Game"));
    log::Capture capture;
    log::setQuiet(true);
    world.loadScene("Menu");
    world.runFrame(0.016);
    log::setQuiet(false);
    EXPECT_TRUE(capture.contains("\"Menu\""));
    EXPECT_EQ(world.activeScene().name, "Game");
}

TEST(Scenes, SecondSingletonRemovesItsOwnObject) {
    World world;
    auto& first = world.createObject("first").addComponent<Manager>();
    auto& second = world.createObject("second").addComponent<Manager>();
    // The losing component's object is on its way out, but it stays usable until the frame ends.
    ObjectRef secondObject(second.gameObject());
    EXPECT_EQ(Manager::Instance(), &first);
    world.runFrame(0.016);
    EXPECT_FALSE(secondObject);
    world.removeNow(first.gameObject());
    EXPECT_EQ(Manager::Instance(), nullptr);
}

TEST(Scenes, ReachingForAnAbsentSingletonNamesItsType) {
    World world;
    try {
        (void)liveInstance<Manager>();  // throws
        FAIL() << "no fault";
    } catch (const MissingReference& fault) {
        const std::string what = fault.what();
        // rfind with position 0 is a prefix test. The middle of the text is left open, because the
        // type name may carry its namespace.
        EXPECT_EQ(what.rfind("no live ", 0), 0u) << what;
        EXPECT_TRUE(what.ends_with("Manager")) << what;
    }
    auto& only = world.createObject("only").addComponent<Manager>();
    EXPECT_EQ(&liveInstance<Manager>(), &only);
}

namespace {
// Forgets to release its slot when it goes.
struct CarelessManager : Component, Singleton<CarelessManager> {
    void onCreate() override { claimSingleton(this); }
};
}  // namespace

TEST(Scenes, ASingletonThatForgetsToReleaseLeavesNoDanglingInstance) {
    World world;
    auto& first = world.createObject("first").addComponent<CarelessManager>();
    world.removeNow(first.gameObject());
    world.runFrame(0.016);  // its memory goes here
    EXPECT_EQ(CarelessManager::Instance(), nullptr);
    // The slot must be truly empty here, or this claim would count as a duplicate and second would
    // lose its object.
    auto& second = world.createObject("second").addComponent<CarelessManager>();
    EXPECT_EQ(CarelessManager::Instance(), &second);
}
