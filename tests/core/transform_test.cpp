/*
 * Checks how a transform behaves when its object or a parent moves: world place, turn order, the
 * version number and observer calls. Each test builds its own small world, changes it through the
 * transform setters and reads the result back at once. Only the observer test runs a frame, after
 * it removes an object. Expected positions are worked out by hand from the parent's turn and
 * scale.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/core/world.h"

using namespace platform;

namespace {
// Compares each component within 0.0001, since places that went through a turn and a scale carry
// rounding errors.
bool near(Vec3 a, Vec3 b) {
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}
}  // namespace

TEST(Transform, ReparentingKeepsTheWorldPlace) {
    World world;
    auto& parent = world.createObject("p");
    parent.transform().setPosition({2, 3, 0});
    parent.transform().setRotation(glm::angleAxis(glm::radians(90.0f), Vec3(0, 0, 1)));
    parent.transform().setLocalScale({2, 2, 2});
    auto& child = world.createObject("c");
    child.transform().setPosition({5, 3, 1});

    child.transform().setParent(&parent);
    EXPECT_TRUE(near(child.transform().position(), {5, 3, 1}));
    // The child lies (3, 0, 1) from the parent. Undoing the 90 degree turn about z gives (0, -3,
    // 1), and undoing the scale of 2 gives (0, -1.5, 0.5).
    EXPECT_TRUE(near(child.transform().localPosition(), {0, -1.5f, 0.5f}));
    parent.transform().setPosition({0, 0, 0});
    // The local place stayed the same: scaled by 2 it is (0, -3, 1), turned by 90 degrees (3, 0,
    // 1), and the parent now adds nothing.
    EXPECT_TRUE(near(child.transform().position(), {3, 0, 1}));

    child.transform().setParent(nullptr);
    EXPECT_TRUE(near(child.transform().position(), {3, 0, 1}));
    EXPECT_TRUE(parent.transform().children().empty());
}

TEST(Transform, LocalEulerTurnAppliesZThenXThenY) {
    World world;
    auto& o = world.createObject("o");
    o.transform().rotateLocal({90, 90, 0});
    // x first sends +y to +z, then y sends +z to +x.
    EXPECT_TRUE(near(o.transform().rotation() * Vec3(0, 1, 0), {1, 0, 0}));
    const auto before = o.transform().localRotation();
    o.transform().rotateLocal({0, 0, 0});
    // Exact equality, not near(): a zero turn must leave the quaternion as it was, without even a
    // rounding error.
    EXPECT_EQ(o.transform().localRotation(), before);
}

TEST(Transform, VersionChangesWhenTheObjectOrAParentMoves) {
    World world;
    auto& parent = world.createObject("p");
    auto& child = world.createObject("c", &parent);
    const auto v = child.transform().version();
    parent.transform().setPosition({1, 0, 0});
    EXPECT_NE(child.transform().version(), v);
}

TEST(Transform, VersionKeepsGrowingAcrossReparenting) {
    // Physics compares versions for equality: a value seen before would hide a move.
    World world;
    auto& busy = world.createObject("busy");
    // Five moves push up the versions under busy. A version merely derived from the current
    // parents could fall when the child changes over to quiet, which has not moved.
    for (int i = 0; i < 5; ++i) busy.transform().setLocalPosition({float(i), 0, 0});
    auto& quiet = world.createObject("quiet");
    auto& child = world.createObject("c", &busy);
    auto& grandchild = world.createObject("g", &child);
    const auto childBefore = child.transform().version();
    const auto grandchildBefore = grandchild.transform().version();
    child.transform().setParent(&quiet, false);
    EXPECT_GT(child.transform().version(), childBefore);
    EXPECT_GT(grandchild.transform().version(), grandchildBefore);
    const auto rootBefore = child.transform().version();
    child.transform().setParent(nullptr, false);
    EXPECT_GT(child.transform().version(), rootBefore);
}

namespace {
struct CountingObserver : Transform::Observer {
    // Raised once for each notification, so the tests can tell one call from two for a single
    // change.
    int calls = 0;
    void transformChanged() override { ++calls; }
};
}  // namespace

TEST(Transform, ObserverHearsOfOwnAndParentChangesWhereverTheObjectHangs) {
    World world;
    auto& a = world.createObject("a");
    auto& b = world.createObject("b");
    auto& child = world.createObject("c", &a);
    auto& grandchild = world.createObject("g", &child);
    CountingObserver watcher;
    grandchild.transform().setObserver(&watcher);

    grandchild.transform().setLocalScale({2, 2, 2});
    a.transform().setPosition({1, 0, 0});
    // One call for the object's own scale and one for the move of a, which is two levels up.
    EXPECT_EQ(watcher.calls, 2);

    // Hung under b, it hears of b's moves and no longer of a's.
    child.transform().setParent(&b);
    // The count is read afresh because the test only demands that reparenting is reported, not in
    // how many calls.
    const int afterMove = watcher.calls;
    EXPECT_GT(afterMove, 2);
    a.transform().setPosition({2, 0, 0});
    EXPECT_EQ(watcher.calls, afterMove);
    b.transform().setRotation(glm::angleAxis(1.0f, Vec3(0, 0, 1)));
    EXPECT_EQ(watcher.calls, afterMove + 1);

    // Removed from the world with its parent, or unset: told nothing more.
    grandchild.transform().setObserver(nullptr);
    b.transform().setPosition({3, 0, 0});
    EXPECT_EQ(watcher.calls, afterMove + 1);
    // Set again so that the silence checked at the end comes from the removal and not from the
    // missing observer.
    grandchild.transform().setObserver(&watcher);
    world.remove(child);
    world.runFrame(0.016);
    b.transform().setPosition({4, 0, 0});
    EXPECT_EQ(watcher.calls, afterMove + 1);
}
