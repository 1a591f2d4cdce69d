// Queries of all active components of a type: the world keeps a list per type
// asked for, and every change of the world must show in the next query just
// as a scan of every object would show it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"

using namespace platform;

namespace {

struct Tagged : Component {
    explicit Tagged(std::string n) : name(std::move(n)) {}
    std::string name;
};
struct Special : Tagged {
    using Tagged::Tagged;
};
struct Other : Component {};

std::vector<std::string> names(const World& world) {
    std::vector<std::string> out;
    for (Tagged* t : world.findActiveComponents<Tagged>()) out.push_back(t->name);
    return out;
}

using Names = std::vector<std::string>;

class ComponentQuery : public ::testing::Test {
  protected:
    ComponentQuery() {
        a = &world.createObject("a");
        b = &world.createObject("b");
        a->addComponent<Tagged>("a1");
        a->addComponent<Other>();
        b->addComponent<Special>("b1");
        EXPECT_EQ(names(world), (Names{"a1", "b1"}));  // the list is made here
    }
    World world;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
};

TEST_F(ComponentQuery, LaterAdditionsKeepTheWorldsOrderOfObjectsThenComponents) {
    b->addComponent<Tagged>("b2");
    a->addComponent<Special>("a2");  // an earlier object: before b's components
    world.createObject("c").addComponent<Tagged>("c1");
    EXPECT_EQ(names(world), (Names{"a1", "a2", "b1", "b2", "c1"}));
    EXPECT_EQ(world.findActiveComponents<Special>().size(), 2u);
    EXPECT_EQ(world.findActiveComponents<Other>().size(), 1u);
}

TEST_F(ComponentQuery, DeactivationHidesAndReactivationShowsInPlace) {
    GameObject& child = world.createObject("child", a);
    child.addComponent<Tagged>("child1");
    EXPECT_EQ(names(world), (Names{"a1", "b1", "child1"}));
    a->setActive(false);  // the child goes inactive with its parent
    EXPECT_EQ(names(world), (Names{"b1"}));
    a->setActive(true);
    EXPECT_EQ(names(world), (Names{"a1", "b1", "child1"}));
    child.transform().setParent(b);
    b->setActive(false);
    EXPECT_EQ(names(world), (Names{"a1"}));
}

TEST_F(ComponentQuery, DisabledComponentsStayListed) {
    b->getComponent<Special>()->setEnabled(false);
    EXPECT_EQ(names(world), (Names{"a1", "b1"}));
}

TEST_F(ComponentQuery, RemovalsLeaveAtOnceAndAfterTheSweep) {
    world.removeNow(*a);
    EXPECT_EQ(names(world), (Names{"b1"}));
    world.remove(*b);
    EXPECT_EQ(names(world), (Names{"b1"}));  // until the end of the frame
    world.runFrame(1.0 / 60.0);
    EXPECT_TRUE(names(world).empty());
    world.createObject("d").addComponent<Tagged>("d1");
    EXPECT_EQ(names(world), (Names{"d1"}));
}

TEST_F(ComponentQuery, AComponentAddedToARemovedObjectNeverShows) {
    world.removeNow(*b);
    b->addComponent<Tagged>("late");
    EXPECT_EQ(names(world), (Names{"a1"}));
}

TEST_F(ComponentQuery, ComponentsWaitingForTheirCreationCallAreListed) {
    World::BuildScope scope(world);
    world.createObject("built").addComponent<Tagged>("built1");
    EXPECT_EQ(names(world), (Names{"a1", "b1", "built1"}));
}

}  // namespace
