// Components that switch frame calls off: first frame and life-cycle calls
// as usual, never an update, and the others' order untouched.

#include <gtest/gtest.h>

#include <algorithm>

#include "recorder.h"

using namespace platform;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

class Quiet : public Recorder {
  public:
    Quiet(Journal& j, std::string label) : Recorder(j, std::move(label)) { disableFrameCalls(); }
};

}  // namespace

TEST(FrameCalls, ComponentsWithoutFrameCallsStartButAreNeverUpdated) {
    Journal journal;
    World world;
    world.createObject("a").addComponent<Recorder>(journal, "a");
    GameObject& quiet = world.createObject("q");
    quiet.addComponent<Quiet>(journal, "q");
    GameObject& b = world.createObject("b");
    b.addComponent<Recorder>(journal, "b");
    world.runFrame(0.1);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "q.start"), journal.end());
    journal.clear();

    world.runFrame(0.1);
    EXPECT_EQ(journal, (Journal{"a.update", "b.update", "a.late", "b.late"}));

    // Removed, a frame caller is no longer called; one added later comes last.
    world.remove(b);
    world.remove(quiet);
    world.runFrame(0.1);
    world.createObject("c").addComponent<Recorder>(journal, "c");
    journal.clear();
    world.runFrame(0.1);
    EXPECT_EQ(journal, (Journal{"c.start", "a.update", "c.update", "a.late", "c.late"}));
}
