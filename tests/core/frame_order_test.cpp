/*
 * Pins down the order of calls inside one frame by comparing a journal shared by a recording
 * module and the components. A sequence adds entries between the ordinary calls, showing where
 * each kind of wait resumes. Other cases place removal after drawing, and creation calls after the
 * end of a build scope.
 */
#include <gtest/gtest.h>

#include "recorder.h"

using namespace platform;
using testing_support::Journal;
using testing_support::Recorder;
using testing_support::RecordingModule;

namespace {

class SequencedRecorder : public Recorder {
  public:
    using Recorder::Recorder;

  protected:
    void onStart() override {
        Recorder::onStart();
        // Runs the body up to its first wait at once, which puts seq-begin between start and
        // update.
        startSequence(run());
    }
    Sequence run() {
        note("seq-begin");
        co_await nextFrame();
        note("seq-next-frame");
        co_await endOfFrame();
        note("seq-end-of-frame");
    }
};

class Dying : public Recorder {
  public:
    using Recorder::Recorder;

  protected:
    void onUpdate() override {
        Recorder::onUpdate();
        // Only asks for removal, so late and draw still come before disable and destroy.
        world().remove(gameObject());
    }
};

}  // namespace

TEST(FrameOrder, OneFrameRunsEveryPhaseInTheDocumentedOrder) {
    Journal j;
    World world;
    world.addModule<RecordingModule>(j);
    world.clock().setFixedFrameTime(0.02);  // exactly one physics step per frame
    world.createObject("a").addComponent<SequencedRecorder>(j, "a");
    EXPECT_EQ(j, (Journal{"a.create", "a.enable"}));  // creation calls run at once outside a build

    j.clear();
    world.runFrame(0.02);
    EXPECT_EQ(j, (Journal{"input", "step", "a.start", "a.seq-begin", "a.update", "a.late", "draw",
                          "end"}));

    j.clear();
    world.runFrame(0.02);
    // nextFrame resumes after the updates and before the late updates; endOfFrame resumes after
    // drawing, ahead of the module's end.
    EXPECT_EQ(j, (Journal{"input", "step", "a.update", "a.seq-next-frame", "a.late", "draw",
                          "a.seq-end-of-frame", "end"}));
}

TEST(FrameOrder, RemovalAskedDuringUpdateTakesEffectAfterDrawing) {
    Journal j;
    World world;
    world.addModule<RecordingModule>(j);
    world.clock().setFixedFrameTime(0.01);  // no step due in the first frame
    world.createObject("d").addComponent<Dying>(j, "d");
    j.clear();
    world.runFrame(0.01);
    EXPECT_EQ(j, (Journal{"input", "d.start", "d.update", "d.late", "draw", "d.disable",
                          "d.destroy", "end"}));
}

TEST(FrameOrder, BuildScopeDefersCreationUntilTheWholeBuildIsWired) {
    Journal j;
    World world;
    {
        // The inner braces matter: the held calls run when the scope is destroyed, before the
        // journal is compared.
        World::BuildScope scope(world);
        auto& parent = world.createObject("p");
        parent.addComponent<Recorder>(j, "p");
        world.createObject("c", &parent).addComponent<Recorder>(j, "c");
        EXPECT_TRUE(j.empty());
    }
    EXPECT_EQ(j, (Journal{"p.create", "p.enable", "c.create", "c.enable"}));
}
