/*
 * Exercises an event's handler list with member functions of components and with plain lambdas.
 * Handlers append to a local vector, and comparing the whole vector checks order, count and
 * skipped calls at once. The cases change the list before, between and inside raises, and remove a
 * component that is still subscribed.
 */
#include "platform/core/event.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"

using namespace platform;

namespace {

struct Listener : Component {
    // Must be set before a raise reaches this listener, since onValue dereferences it unchecked.
    std::vector<int>* seen = nullptr;
    int label = 0;
    // Packs listener and value into one number: label 2 with value 1 gives 201.
    void onValue(int v) { seen->push_back(label * 100 + v); }
};

}  // namespace

TEST(Event, RaisesInSubscriptionOrderAndRemovesByMethod) {
    World world;
    Event<int> event;
    std::vector<int> seen;
    auto& a = world.createObject("a").addComponent<Listener>();
    auto& b = world.createObject("b").addComponent<Listener>();
    a.seen = b.seen = &seen;
    a.label = 1;
    b.label = 2;
    event.raise(7);  // nobody listens: nothing happens
    // b subscribes first although a was created first, so 201 before 101 shows subscription order,
    // not creation order.
    event.add(&b, &Listener::onValue);
    event.add(&a, &Listener::onValue);
    event.raise(1);
    event.remove(&b, &Listener::onValue);
    event.raise(2);
    EXPECT_EQ(seen, (std::vector<int>{201, 101, 102}));
}

TEST(Event, HandlersAddedOrRemovedDuringARaiseAreWellDefined) {
    Event<> event;
    std::vector<std::string> seen;
    // Captured by reference, so the first handler sees the id assigned further down, before the
    // raise.
    HandlerId second = 0;
    event.add([&] {
        seen.push_back("first");
        event.remove(second);                              // removed before its turn: skipped
        event.add([&] { seen.push_back("late-comer"); });  // joins from the next raise
    });
    second = event.add([&] { seen.push_back("second"); });
    event.add([&] { seen.push_back("third"); });
    event.raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third"}));
    seen.clear();
    event.raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third", "late-comer"}));
}

TEST(Event, ClearingDuringARaiseKeepsTheRaiseOnItsOwnList) {
    Event<> event;
    std::vector<std::string> seen;
    event.add([&] {
        seen.push_back("first");
        // Drops second and third while this raise still has them ahead; the two handlers added
        // next must not run in their place.
        event.clear();
        event.add([&] { seen.push_back("new-a"); });  // both join from the next raise
        event.add([&] { seen.push_back("new-b"); });
    });
    event.add([&] { seen.push_back("second"); });
    event.add([&] { seen.push_back("third"); });
    event.raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    seen.clear();
    event.raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"new-a", "new-b"}));
}

TEST(Event, HandlersOfRemovedComponentsNeverRun) {
    World world;
    Event<int> event;
    std::vector<int> seen;
    auto& a = world.createObject("a").addComponent<Listener>();
    a.seen = &seen;
    event.add(&a, &Listener::onValue);
    // Removal comes before the memory is freed, so the two raises cover both states of the dead
    // listener.
    world.removeNow(a.gameObject());
    event.raise(1);
    world.runFrame(0.016);  // memory freed
    event.raise(2);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(event.handlerCount(), 0u);
}

TEST(Event, RemovingAHandlerAddedTwiceRemovesTheMostRecentlyAddedOne) {
    World world;
    Event<int> event;
    std::vector<int> seen;
    auto& a = world.createObject("a").addComponent<Listener>();
    auto& b = world.createObject("b").addComponent<Listener>();
    a.seen = b.seen = &seen;
    a.label = 1;
    b.label = 2;
    event.add(&a, &Listener::onValue);
    event.add(&b, &Listener::onValue);
    event.add(&a, &Listener::onValue);
    // With a, b, a subscribed, dropping the first a instead would give 201, 101.
    event.remove(&a, &Listener::onValue);
    event.raise(1);
    EXPECT_EQ(seen, (std::vector<int>{101, 201}));  // the first subscription keeps its place
}
