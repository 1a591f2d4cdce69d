// An object that asks for its own removal before its first frame (a duplicate
// singleton, a second kept canvas) must never act or show: no first-frame
// call, no update and no draw, whether it was made while a scene was built,
// during an update or by another component's first frame.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/singleton.h"
#include "recorder.h"

using namespace platform;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

// A singleton that notes its life, so a duplicate's calls show in the journal.
class Manager : public Recorder, public Singleton<Manager> {
  public:
    using Recorder::Recorder;

  protected:
    void onCreate() override {
        Recorder::onCreate();
        claimSingleton(this);
    }
    void onDestroy() override {
        Recorder::onDestroy();
        releaseSingleton(this);
    }
};

// Notes the names of the objects that carry a Recorder when the frame is drawn.
class DrawWitness : public Module {
  public:
    explicit DrawWitness(Journal& j) : journal_(&j) {}
    void draw(World& world) override {
        for (Recorder* r : world.findActiveComponents<Recorder>())
            journal_->push_back("draw " + r->gameObject().name());
    }

  private:
    Journal* journal_;
};

// Makes a duplicate manager from its update or its first frame.
class Maker : public Component {
  public:
    Maker(Journal& j, bool inStart) : journal_(&j), inStart_(inStart) {}

  protected:
    void onStart() override {
        if (inStart_) make();
    }
    void onUpdate() override {
        if (!inStart_ && !made_) make();
    }

  private:
    void make() {
        made_ = true;
        world().createObject("dup").addComponent<Manager>(*journal_, "dup");
    }
    Journal* journal_;
    bool inStart_;
    bool made_ = false;
};

bool has(const Journal& j, const std::string& entry) {
    return std::find(j.begin(), j.end(), entry) != j.end();
}

class EarlyRemoval : public ::testing::Test {
  protected:
    void SetUp() override {
        world.addModule<DrawWitness>(journal);
        world.scenes().add("Twice", [this](World& w) {
            w.createObject("first").addComponent<Manager>(journal, "first");
            w.createObject("dup").addComponent<Manager>(journal, "dup");
        });
    }
    Journal journal;
    World world;
};

}  // namespace

TEST_F(EarlyRemoval, DuplicateBuiltWithTheSceneIsGoneBeforeTheFirstFrame) {
    ASSERT_TRUE(world.loadSceneNow("Twice"));
    EXPECT_EQ(world.findActiveByName("dup"), nullptr);
    EXPECT_EQ(journal, (Journal{"first.create", "first.enable", "dup.create", "dup.enable",
                                "dup.disable", "dup.destroy"}));
    journal.clear();
    world.runFrame(0.016);
    EXPECT_EQ(journal, (Journal{"first.start", "first.update", "first.late", "draw first"}));
    EXPECT_EQ(Manager::Instance()->gameObject().name(), "first");
}

TEST_F(EarlyRemoval, DuplicateOfASceneLoadedDuringAFrameNeverRuns) {
    world.createObject("first")
        .addComponent<Manager>(journal, "first")
        .gameObject()
        .keepAcrossSceneLoads();
    world.scenes().add(
        "Again", [this](World& w) { w.createObject("dup").addComponent<Manager>(journal, "dup"); });
    world.runFrame(0.016);
    world.loadScene("Again");
    world.runFrame(0.016);
    journal.clear();
    world.runFrame(0.016);
    for (const auto& e : journal) EXPECT_EQ(e.find("dup"), std::string::npos) << e;
    EXPECT_EQ(world.findActiveByName("dup"), nullptr);
}

TEST_F(EarlyRemoval, DuplicateMadeDuringAnUpdateIsNeitherDrawnNorStarted) {
    world.createObject("first").addComponent<Manager>(journal, "first");
    world.createObject("maker").addComponent<Maker>(journal, false);
    world.runFrame(0.016);
    EXPECT_TRUE(has(journal, "dup.destroy"));
    EXPECT_FALSE(has(journal, "draw dup"));
    journal.clear();
    world.runFrame(0.016);
    EXPECT_FALSE(has(journal, "dup.start"));
    EXPECT_FALSE(has(journal, "dup.update"));
}

TEST_F(EarlyRemoval, DuplicateMadeByAFirstFrameCallDoesNotStartInThatPass) {
    world.createObject("first").addComponent<Manager>(journal, "first");
    world.createObject("maker").addComponent<Maker>(journal, true);
    world.runFrame(0.016);
    EXPECT_TRUE(has(journal, "dup.destroy"));
    for (const char* e : {"dup.start", "dup.update", "dup.late", "draw dup"})
        EXPECT_FALSE(has(journal, e)) << e;
}

TEST_F(EarlyRemoval, ObjectsThatHaveHadAFrameStillGoAtTheEndOfIt) {
    auto& a = world.createObject("a").addComponent<Recorder>(journal, "a");
    world.runFrame(0.016);
    journal.clear();
    world.remove(a.gameObject());
    world.runFrame(0.016);
    EXPECT_EQ(journal, (Journal{"a.update", "a.late", "draw a", "a.disable", "a.destroy"}));
}
