/*
 * Follows objects and components from creation to freed memory: start, enabling, removal, faults
 * and copies made from templates. Recorders write their calls to a journal, which is cleared
 * between stages so that a comparison covers one stage. Two kinds of removal matter here: remove
 * waits for the end of a frame, while removeNow sends disable and destroy at once and leaves the
 * memory until the frame ends. References must read as gone after either.
 */
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "recorder.h"

using namespace platform;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// Creates a child object carrying a recorder during its first update.
class Spawner : public Recorder {
  public:
    using Recorder::Recorder;

  protected:
    void onUpdate() override {
        Recorder::onUpdate();
        // Without the flag a further child would appear in every update.
        if (!spawned_) {
            spawned_ = true;
            world().createObject("spawned").addComponent<Recorder>(*journal_, "s");
        }
    }
    bool spawned_ = false;
};

class RemovesItselfNow : public Recorder {
  public:
    using Recorder::Recorder;
    int updatesAfterRemoval = 0;

  protected:
    void onUpdate() override {
        Recorder::onUpdate();
        world().removeNow(gameObject());
        // Still safe to touch our own members: memory lives to the end of the frame.
        ++updatesAfterRemoval;
    }
};

class Thrower : public Component {
  protected:
    // The exception leaves the component's own call, so the world has to catch it for the frame to
    // continue.
    void onUpdate() override { throw MissingReference("nothing there"); }
};

}  // namespace

TEST(Lifecycle, ObjectCreatedDuringUpdateStartsNextFrame) {
    Journal j;
    World world;
    world.createObject("a").addComponent<Spawner>(j, "a");
    world.runFrame(0.016);
    // s.create and s.enable run inside a's update, but the newcomer gets no start, update or late
    // until the next frame.
    EXPECT_EQ(j, (Journal{"a.create", "a.enable", "a.start", "a.update", "s.create", "s.enable",
                          "a.late"}));
    j.clear();
    world.runFrame(0.016);
    EXPECT_EQ(j, (Journal{"s.start", "a.update", "s.update", "a.late", "s.late"}));
}

TEST(Lifecycle, DeactivationDisablesChildrenAndStopsTheirUpdates) {
    Journal j;
    World world;
    auto& parent = world.createObject("p");
    auto& child = world.createObject("c", &parent);
    child.addComponent<Recorder>(j, "c");
    world.runFrame(0.016);
    j.clear();

    parent.setActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // activeSelf reports the child's own switch, which the parent does not change; only the
    // hierarchy answer turns false.
    EXPECT_TRUE(child.activeSelf());
    world.runFrame(0.016);
    EXPECT_EQ(j, (Journal{"c.disable"}));

    j.clear();
    parent.setActive(true);
    world.runFrame(0.016);
    // No second c.start: reactivating repeats enable but not start.
    EXPECT_EQ(j, (Journal{"c.enable", "c.update", "c.late"}));
}

TEST(Lifecycle, DisabledComponentGetsNoFrameCallsAndNoStart) {
    Journal j;
    World world;
    auto& r = world.createObject("a").addComponent<Recorder>(j, "a");
    // Disabled before the first frame, so start stays owed and arrives in the first frame after
    // enabling.
    r.setEnabled(false);
    world.runFrame(0.016);
    EXPECT_EQ(j, (Journal{"a.create", "a.enable", "a.disable"}));
    j.clear();
    r.setEnabled(true);
    world.runFrame(0.016);
    EXPECT_EQ(j, (Journal{"a.enable", "a.start", "a.update", "a.late"}));
}

TEST(Lifecycle, RemovalTakesChildrenAndLeavesReferencesGone) {
    Journal j;
    World world;
    auto& parent = world.createObject("p");
    parent.addComponent<Recorder>(j, "p");
    auto& child = world.createObject("c", &parent);
    auto& childRecorder = child.addComponent<Recorder>(j, "c");
    ObjectRef childRef(child);
    Ref<Recorder> recorderRef(childRecorder);
    world.runFrame(0.016);
    j.clear();

    world.remove(parent);
    EXPECT_TRUE(childRef);  // still there until the end of the frame
    world.runFrame(0.016);
    // Asked for outside a frame, the removal still lets the next frame's update and late run.
    // Disable goes to parent and child before either gets destroy.
    EXPECT_EQ(j, (Journal{"p.update", "c.update", "p.late", "c.late", "p.disable", "c.disable",
                          "p.destroy", "c.destroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(recorderRef);
    // Access through a dead reference throws instead of touching freed memory.
    EXPECT_THROW(recorderRef->note("x"), MissingReference);
    EXPECT_EQ(world.objectCount(), 0u);
}

TEST(Lifecycle, RemoveNowInsideOwnUpdateIsSafeAndFinal) {
    Journal j;
    World world;
    auto& r = world.createObject("a").addComponent<RemovesItselfNow>(j, "a");
    Ref<RemovesItselfNow> ref(r);
    world.runFrame(0.016);
    // No a.late: unlike remove, removeNow cuts the object out of the rest of its frame.
    EXPECT_EQ(j,
              (Journal{"a.create", "a.enable", "a.start", "a.update", "a.disable", "a.destroy"}));
    EXPECT_FALSE(ref);
    world.runFrame(0.016);
    EXPECT_EQ(j.size(), 6u);
}

TEST(Lifecycle, DelayedRemovalCountsGameTimeAndStallsWhilePaused) {
    World world;
    world.clock().setFixedFrameTime(0.1);
    auto& o = world.createObject("a");
    ObjectRef ref(o);
    // At 0.1 s a frame, three frames give 0.3 s, fifty paused ones add nothing, and two more reach
    // 0.5 s.
    world.remove(o, 0.5f);
    for (int i = 0; i < 3; ++i) world.runFrame(0.1);
    world.clock().setTimeScale(0.0f);
    for (int i = 0; i < 50; ++i) world.runFrame(0.1);
    EXPECT_TRUE(ref);
    world.clock().setTimeScale(1.0f);
    world.runFrame(0.1);
    EXPECT_TRUE(ref);  // 0.4 s so far
    world.runFrame(0.1);
    EXPECT_FALSE(ref);  // 0.5 s reached
}

TEST(Lifecycle, AFaultInOneComponentIsLoggedAndTheFrameGoesOn) {
    Journal j;
    World world;
    auto& o = world.createObject("faulty");
    // Added before the recorder on the same object, so after.update shows that the throw did not
    // stop the component behind it.
    o.addComponent<Thrower>();
    o.addComponent<Recorder>(j, "after");
    log::Capture capture;
    log::setQuiet(true);
    world.runFrame(0.016);
    log::setQuiet(false);
    EXPECT_TRUE(capture.contains("faulty: onUpdate failed: nothing there"));
    EXPECT_NE(std::find(j.begin(), j.end(), "after.update"), j.end());
}

namespace {
struct Counter : Component {
    int value = 0;
    // -1 tells a creation call that never came from one that found no children, which would give
    // 0.
    int seenChildrenAtCreation = -1;
    void onCreate() override {
        seenChildrenAtCreation = static_cast<int>(transform().children().size());
    }
};
}  // namespace

TEST(Lifecycle, TemplateCopiesAreIndependentAndWiredBeforeCreation) {
    World world;
    const Template counterTemplate{"counter", [](GameObject& o) {
                                       o.addComponent<Counter>().value = 5;
                                       o.setTag("Ball");
                                       // Added after the Counter, yet its onCreate sees one child,
                                       // because creation calls wait until the builder has
                                       // finished.
                                       o.world().createObject("aura", &o);
                                   }};
    auto& container = world.createObject("container");
    container.transform().setPosition({10, 0, 0});
    auto& a = world.instantiate(counterTemplate, {1, 2, 0}, identityRotation(), &container);
    auto& b = world.instantiate(counterTemplate, {3, 4, 0});
    a.getComponent<Counter>()->value = 9;

    EXPECT_EQ(b.getComponent<Counter>()->value, 5);
    EXPECT_EQ(a.getComponent<Counter>()->seenChildrenAtCreation, 1);
    EXPECT_EQ(a.transform().position(), Vec3(1, 2, 0));
    // instantiate takes a world position: x = 1 under a container at x = 10 becomes -9 locally.
    EXPECT_EQ(a.transform().localPosition(), Vec3(-9, 2, 0));
    EXPECT_EQ(b.transform().position(), Vec3(3, 4, 0));
    EXPECT_EQ(world.findActiveWithTag("Ball").size(), 2u);
    EXPECT_EQ(world.findActiveComponents<Counter>().size(), 2u);
}

TEST(Lifecycle, ComponentAddedToARemovedObjectIsNeverCreated) {
    Journal j;
    World world;
    struct AddsOnDestroy : Component {
        Journal* journal = nullptr;
        // Runs while the object is already being removed; the new recorder must get no call at
        // all, not even create or destroy.
        void onDestroy() override { gameObject().addComponent<Recorder>(*journal, "late"); }
    };
    auto& o = world.createObject("o");
    o.addComponent<AddsOnDestroy>().journal = &j;
    world.removeNow(o);
    world.runFrame(0.016);
    EXPECT_TRUE(j.empty());
}

TEST(Lifecycle, ObjectsNeverHangFromARemovedParent) {
    World world;
    auto& parent = world.createObject("p");
    world.removeNow(parent);
    // A child of a removed parent is itself created as removed, so only o is counted at the end.
    auto& child = world.createObject("c", &parent);
    EXPECT_TRUE(child.isRemoved());
    auto& other = world.createObject("o");
    // The move leaves other without a parent; a kept link would make position() depend on freed
    // memory after the frame.
    other.transform().setParent(&parent);
    EXPECT_EQ(other.transform().parent(), nullptr);
    world.runFrame(0.016);  // the parent's memory goes here
    EXPECT_EQ(other.transform().position(), Vec3(0.0f));
    EXPECT_EQ(world.objectCount(), 1u);
}
