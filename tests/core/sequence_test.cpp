/*
 * Tests sequences, coroutines that a component starts and the world resumes as frames run. A
 * sequence runs at once up to its first wait, then continues when a frame or enough game time has
 * passed. It ends when its body does, when it is stopped by name or with all others, or when its
 * object is removed. The fixture fixes the frame at 0.1 s, so waits can be counted in frames.
 */
#include <gtest/gtest.h>

#include "recorder.h"

using namespace platform;
using testing_support::Journal;

namespace {

class Timed : public Component {
  public:
    explicit Timed(Journal& j) : journal(j) {}
    // Refers to the fixture's own vector, so either name shows the same entries.
    Journal& journal;
    // label is taken by value: the coroutine keeps its own copy across the wait, where a reference
    // to the caller's temporary would dangle.
    Sequence waitThenNote(double seconds, std::string label) {
        journal.push_back(label + ".begin");
        co_await waitSeconds(seconds);
        journal.push_back(label + ".done");
    }
    Sequence loop(std::string label) {
        // Has no way out of its own; it ends by being stopped or by losing its object.
        for (;;) {
            co_await nextFrame();
            journal.push_back(label);
        }
    }
    Sequence stopSelf() {
        journal.push_back("self.begin");
        co_await nextFrame();
        stopSequences("self");
        journal.push_back("self.after-stop");  // runs on to the next wait, then ends
        co_await nextFrame();
        journal.push_back("self.never");
    }
    Sequence removeOwnObject() {
        co_await nextFrame();
        world().removeNow(gameObject());
        journal.push_back("removed.after");
        co_await nextFrame();
        journal.push_back("removed.never");
    }
    Sequence spawnChildSequence() {
        co_await nextFrame();
        // The child runs to its own wait inside this call, so child.begin precedes
        // parent.after-start. Even a wait of 0 s does not finish at once.
        startSequence(waitThenNote(0.0, "child"));
        journal.push_back("parent.after-start");
    }
};

struct Fixture : ::testing::Test {
    Journal journal;
    // Declared after journal, so it is destroyed first and the components' reference to the
    // journal stays valid until then.
    World world;
    Timed* timed = nullptr;
    void SetUp() override {
        world.clock().setFixedFrameTime(0.1);
        timed = &world.createObject("t").addComponent<Timed>(journal);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) world.runFrame(0.1);
    }
};

}  // namespace

TEST_F(Fixture, StartRunsTheFirstStepAtOnceAndWaitsGameTime) {
    timed->startSequence(timed->waitThenNote(0.3, "a"));
    EXPECT_EQ(timed->journal, (Journal{"a.begin"}));
    frames(2);
    EXPECT_EQ(timed->journal.size(), 1u);
    frames(1);
    EXPECT_EQ(timed->journal, (Journal{"a.begin", "a.done"}));
    EXPECT_EQ(timed->runningSequences(), 0);
}

TEST_F(Fixture, WaitsStandStillWhileTimeScaleIsZeroButFrameWaitsGoOn) {
    timed->startSequence(timed->waitThenNote(0.2, "a"));
    timed->startSequence(timed->loop("tick"));
    world.clock().setTimeScale(0.0f);
    frames(100);
    EXPECT_EQ(std::count(timed->journal.begin(), timed->journal.end(), "tick"), 100);
    EXPECT_EQ(std::count(timed->journal.begin(), timed->journal.end(), "a.done"), 0);
    world.clock().setTimeScale(1.0f);
    frames(2);
    EXPECT_EQ(std::count(timed->journal.begin(), timed->journal.end(), "a.done"), 1);
}

TEST_F(Fixture, StoppingByNameLeavesOtherSequencesRunning) {
    // The label is what gets written, the second argument the name used for stopping; both X
    // sequences must end together.
    timed->startSequence(timed->loop("x"), "X");
    timed->startSequence(timed->loop("y"), "Y");
    timed->startSequence(timed->loop("x2"), "X");
    frames(1);
    timed->stopSequences("X");
    timed->journal.clear();
    frames(2);
    EXPECT_EQ(timed->journal, (Journal{"y", "y"}));
    timed->stopAllSequences();
    frames(2);
    EXPECT_EQ(timed->journal.size(), 2u);
    EXPECT_EQ(timed->runningSequences(), 0);
}

TEST_F(Fixture, SequencesMayStopThemselvesRemoveTheirObjectOrStartOthers) {
    timed->startSequence(timed->stopSelf(), "self");
    timed->startSequence(timed->spawnChildSequence());
    frames(3);
    EXPECT_EQ(timed->journal, (Journal{"self.begin", "self.after-stop", "child.begin",
                                       "parent.after-start", "child.done"}));

    journal.clear();
    ObjectRef ref(timed->gameObject());
    // The frame below frees timed, so from there on the test reads the fixture's journal and not
    // timed->journal.
    timed->startSequence(timed->removeOwnObject());
    world.runFrame(0.1);
    EXPECT_EQ(journal, (Journal{"removed.after"}));
    EXPECT_FALSE(ref);
    frames(2);
    EXPECT_EQ(world.sequenceCount(), 0u);
}

TEST_F(Fixture, SequencesEndWhenTheirObjectIsRemoved) {
    timed->startSequence(timed->waitThenNote(1.0, "a"));
    timed->startSequence(timed->loop("tick"));
    world.remove(timed->gameObject());
    // 20 frames make 2 s, enough for the 1 s wait to end by itself, but the endless loop would
    // still be counted if removal had not ended it.
    frames(20);
    EXPECT_EQ(world.sequenceCount(), 0u);
}
