// The title choreography: the particle cube, the bar actions, the gravity
// rules bar by bar, the loop of the music from bar 60, and a second visit.

#include "intro/animation_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "choreography_stage.h"
#include "intro/sequencer.h"
#include "intro/space.h"
#include "intro/twin_galaxy_animation.h"

using intro::AnimationManager;
using intro::Gravity;
using intro::Planetesimal;
using intro::Sequencer;
using intro::Space;
using intro::TwinGalaxyAnimation;
using platform::Vec3;

namespace {

class AnimationManagerTest : public intro_test::ChoreographyStage {};
// Without physics: only what the director decides is looked at.
class AnimationTimelineTest : public intro_test::ChoreographyStage {
  protected:
    AnimationTimelineTest() { withPhysics = false; }
};

std::set<const Planetesimal*> used(const intro::Title& title) {
    std::set<const Planetesimal*> out;
    for (const auto& p : title.planetesimalsUsed()) out.insert(p.get());
    return out;
}

void expectSingleForce(const Gravity::ForceVectors& list, float magnitude, Vec3 target) {
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ(list->front().forceMagnitude, magnitude);
    EXPECT_EQ(list->front().target, target);
}

}  // namespace

TEST_F(AnimationManagerTest, FirstFrameBuildsTheTitlesAndTheCubeInListOrder) {
    frames(1);
    ASSERT_EQ(Space::planetesimals.size(), 1331u);
    platform::GameObject* holder = world->findActiveByName("Planetesimals");
    ASSERT_NE(holder, nullptr);
    // List index 121 i + 11 j + k stands at (i - 5, j - 5 + alignY, k - 5).
    for (int i : {0, 4, 10})
        for (int j : {0, 7, 10})
            for (int k : {0, 3, 10}) {
                const Planetesimal& p = particle(121 * i + 11 * j + k);
                EXPECT_EQ(p.transform().position(), Vec3(i - 5.0f, j - 5.0f + kAlignY, k - 5.0f));
                EXPECT_EQ(p.transform().parent(), holder);
            }
    EXPECT_EQ(AnimationManager::openingTitlesMusic->ParticleCount(), 496);
    EXPECT_EQ(AnimationManager::openingTitlesMusic->Length(), 2);
    EXPECT_EQ(AnimationManager::partOneTitlesPartNumber->ParticleCount(), 420);
    EXPECT_EQ(AnimationManager::partOneTitlesPartName->ParticleCount(), 0);
    EXPECT_EQ(AnimationManager::partTwoTitlesPartNumber->ParticleCount(), 152);
    EXPECT_EQ(AnimationManager::partTwoTitlesPartName->ParticleCount(), 348);
    EXPECT_EQ((*AnimationManager::partTwoTitlesPartName)[0].Location(),
              Vec3(-32.85f, -11.3f, -9.4f));
}

TEST_F(AnimationManagerTest, NothingMovesBeforeBarFourWhichFormsTheFirstTitleOnce) {
    frames(1);
    std::vector<Vec3> start;
    for (const auto& p : Space::planetesimals) start.push_back(p->transform().position());
    runTo(3, 4);
    for (std::size_t i = 0; i < start.size(); ++i)
        ASSERT_EQ(Space::planetesimals[i]->transform().position(), start[i]) << "particle " << i;
    EXPECT_EQ(allocatedCount(), 0);
    EXPECT_TRUE(particle(0).gravityComponent().forceVectorList()->empty());

    runTo(4, 1);
    EXPECT_EQ(allocatedCount(), 496);
    EXPECT_EQ(used(*AnimationManager::openingTitlesMusic).size(), 496u);
    const auto* list = sharedForceList();
    ASSERT_NE(list, nullptr);
    expectSingleForce(*list, 0.0f, Vec3(0.0f));
    const Gravity::ForceVectors atEntry = *list;

    // The rest of bar 4: no second formation, no new gravity.
    runTo(4, 4);
    frames(1);
    EXPECT_EQ(AnimationManager::openingTitlesMusic->planetesimalsUsed().size(), 496u);
    EXPECT_EQ(particle(0).gravityComponent().forceVectorList(), atEntry);
}

TEST_F(AnimationManagerTest, BarSixteenSpreadsTheFirstTitleBeforeTheSecondTakesOtherParticles) {
    runTo(15, 4);
    const auto first = used(*AnimationManager::openingTitlesMusic);
    runTo(16, 1);
    const auto second = used(*AnimationManager::partOneTitlesPartNumber);
    EXPECT_EQ(second.size(), 420u);
    for (const Planetesimal* p : second) EXPECT_EQ(first.count(p), 0u);
    EXPECT_EQ(allocatedCount(), 496 + 420);
    // The title without text neither forms nor spreads.
    EXPECT_TRUE(AnimationManager::partOneTitlesPartName->planetesimalsUsed().empty());
    runTo(36, 2);
    EXPECT_TRUE(AnimationManager::partOneTitlesPartName->planetesimalsUsed().empty());
}

// The gravity rules walked bar by bar: on the first frame of each (bar, beat)
// listed, either a new list with this magnitude, or (nullopt) the list of the
// frame before.
struct GravityCheck {
    int bar, beat;
    std::optional<float> magnitude;
    Vec3 target;
};

TEST_F(AnimationTimelineTest, GravityRulesBarByBar) {
    const Vec3 behind{0.0f, 0.0f, -17.0f};
    const Vec3 origin{0.0f};
    const GravityCheck table[] = {
        {18, 1, -65.0f, behind},       {18, 2, std::nullopt, behind}, {19, 1, std::nullopt, behind},
        {20, 1, 0.0f, behind},         {21, 1, std::nullopt, behind}, {22, 1, -65.0f, behind},
        {24, 1, 0.0f, behind},         {31, 4, std::nullopt, behind}, {58, 1, -30.0f, origin},
        {58, 2, -30.0f, origin},       {58, 3, -30.0f, origin},       {58, 4, -30.0f, origin},
        {59, 1, -30.0f, origin},       {59, 2, -30.0f, origin},       {59, 3, -30.0f, origin},
        {59, 4, -30.0f, origin},       {60, 1, 0.0f, origin},         {60, 2, std::nullopt, origin},
        {61, 1, -300.0f, origin},      {62, 1, 0.0f, origin},         {63, 1, -300.0f, origin},
        {63, 4, std::nullopt, origin}, {64, 1, 0.0f, origin},
    };
    auto current = [] { return particle(0).gravityComponent().forceVectorList(); };
    runTo(17, 4);
    for (const GravityCheck& c : table) {
        SCOPED_TRACE("bar " + std::to_string(c.bar) + " beat " + std::to_string(c.beat));
        Gravity::ForceVectors before = current();
        while (!at(c.bar, c.beat)) {
            before = current();
            frames(1);
        }
        const auto* list = sharedForceList();
        ASSERT_NE(list, nullptr) << "every particle holds the same list";
        if (c.magnitude) {
            EXPECT_NE(*list, before);
            expectSingleForce(*list, *c.magnitude, c.target);
        } else {
            EXPECT_EQ(*list, before);
        }
        // Later frames of the beat: only beat 1 of bars 18-31 applies its rule again.
        const Gravity::ForceVectors first = current();
        frames(1);
        ASSERT_TRUE(at(c.bar, c.beat)) << "a beat lasts more than one frame";
        const bool reapplied = c.bar <= 31 && c.beat == 1 && (c.bar - 18) % 2 == 0;
        EXPECT_EQ(current() != first, reapplied);
    }
}

TEST_F(AnimationManagerTest, TheTwinGalaxyDrivesGravityThroughBarsThirtyTwoToFiftySeven) {
    runTo(31, 4);
    EXPECT_EQ(TwinGalaxyAnimation::t(), 0.0f);
    runTo(32, 1);
    // Its first step pulls with nothing.
    EXPECT_EQ(TwinGalaxyAnimation::force(), 0.0f);
    EXPECT_FLOAT_EQ(TwinGalaxyAnimation::t(), static_cast<float>(kStageFrame));
    runTo(45, 3);
    const auto* list = sharedForceList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ((*list)->size(), 2u);
    const Vec3 sum = (**list)[0].target + (**list)[1].target;
    EXPECT_NEAR(sum.x, 0.0f, 1e-4f);
    EXPECT_NEAR(sum.y, 0.0f, 1e-4f);
    EXPECT_NEAR(sum.z, 100.0f, 1e-4f);
    EXPECT_EQ((**list)[0].forceMagnitude, TwinGalaxyAnimation::force());
    EXPECT_LT(TwinGalaxyAnimation::force(), -100.0f);
    runTo(58, 1);
    const float window = 26.0f * Sequencer::BarDuration();
    EXPECT_NEAR(TwinGalaxyAnimation::normalizedT(), 1.0f, 2.0f * kStageFrame / window);
    const float tAfterWindow = TwinGalaxyAnimation::t();
    frames(4);
    EXPECT_EQ(TwinGalaxyAnimation::t(), tAfterWindow);
}

// Setting gravity again may reuse the list of the last time, but only where
// that cannot be seen: a list held elsewhere keeps what it said, and a
// particle that had a list of its own, or none yet, gets the new one.
TEST_F(AnimationTimelineTest, GravitySetAgainReachesEveryParticleAndSparesListsHeldElsewhere) {
    frames(1);
    const auto expectEveryParticle = [](float magnitude, Vec3 target) {
        const auto* list = sharedForceList();
        ASSERT_NE(list, nullptr);
        expectSingleForce(*list, magnitude, target);
    };
    AnimationManager::SetGravity(-10.0f, Vec3(1.0f, 0.0f, 0.0f));
    AnimationManager::SetGravity(-20.0f, Vec3(2.0f, 0.0f, 0.0f));
    expectEveryParticle(-20.0f, {2.0f, 0.0f, 0.0f});

    const Gravity::ForceVectors kept = particle(0).gravityComponent().forceVectorList();
    AnimationManager::SetGravity(-30.0f, Vec3(3.0f, 0.0f, 0.0f));
    expectSingleForce(kept, -20.0f, {2.0f, 0.0f, 0.0f});
    expectEveryParticle(-30.0f, {3.0f, 0.0f, 0.0f});

    particle(5).SetGravityForce(-1.0f, {9.0f, 9.0f, 9.0f});
    AnimationManager::SetGravity(-40.0f, Vec3(4.0f, 0.0f, 0.0f));
    expectEveryParticle(-40.0f, {4.0f, 0.0f, 0.0f});

    platform::GameObject& extra =
        world->instantiate(particleTemplate(), Vec3(0.0f), platform::identityRotation());
    Space::planetesimals.emplace_back(extra.getComponent<Planetesimal>());
    frames(1);  // its first frame gives it an empty list
    AnimationManager::SetGravity(-50.0f, Vec3(5.0f, 0.0f, 0.0f));
    expectEveryParticle(-50.0f, {5.0f, 0.0f, 0.0f});

    // A share held elsewhere while one particle has a list of its own: the
    // shares add up as if every particle held the list.
    const Gravity::ForceVectors share = particle(1).gravityComponent().forceVectorList();
    particle(7).SetGravityForce(-2.0f, {8.0f, 8.0f, 8.0f});
    AnimationManager::SetGravity(-60.0f, Vec3(6.0f, 0.0f, 0.0f));
    expectSingleForce(share, -50.0f, {5.0f, 0.0f, 0.0f});
    expectEveryParticle(-60.0f, {6.0f, 0.0f, 0.0f});

    // A particle gone: its share goes with its memory.
    world->remove(particle(9).gameObject());
    frames(1);
    AnimationManager::SetGravity(-70.0f, Vec3(7.0f, 0.0f, 0.0f));
    expectEveryParticle(-70.0f, {7.0f, 0.0f, 0.0f});
    AnimationManager::SetGravity(-80.0f, Vec3(8.0f, 0.0f, 0.0f));
    expectEveryParticle(-80.0f, {8.0f, 0.0f, 0.0f});
}

TEST_F(AnimationTimelineTest, CameraRidesANewParticleFromBarOneHundredAndAgainAfterEveryLoop) {
    runTo(99, 4);
    ASSERT_EQ(Space::planetesimals.size(), 1331u);
    const Vec3 cameraAt = camera->transform().position();
    runTo(100, 1);
    ASSERT_EQ(Space::planetesimals.size(), 1332u);
    platform::Ref<Planetesimal> firstRide(&particle(1331));
    EXPECT_EQ(camera->transform().parent(), &firstRide->gameObject());
    EXPECT_EQ(firstRide->transform().parent(), nullptr);
    EXPECT_EQ(camera->transform().position(), cameraAt);
    EXPECT_EQ(firstRide->transform().position(), cameraAt);

    const auto partTwoNumber = used(*AnimationManager::partTwoTitlesPartNumber);
    const std::size_t firstTitleCount =
        AnimationManager::openingTitlesMusic->planetesimalsUsed().size();
    const std::size_t secondTitleCount =
        AnimationManager::partOneTitlesPartNumber->planetesimalsUsed().size();
    ASSERT_EQ(partTwoNumber.size(), 152u);

    // The loop: from the last beats of bar 191 back to bar 60.
    runTo(191, 4);
    runTo(60, 1);
    for (const Planetesimal* p : partTwoNumber) EXPECT_FALSE(p->IsAllocated());
    runTo(61, 1);
    // Bar 61 again: the third title's particles are spread (allocated) once more.
    for (const Planetesimal* p : partTwoNumber) EXPECT_TRUE(p->IsAllocated());
    runTo(100, 1);
    ASSERT_EQ(Space::planetesimals.size(), 1333u);
    Planetesimal& secondRide = particle(1332);
    EXPECT_EQ(camera->transform().parent(), &secondRide.gameObject());
    // The earlier ride stays in the scene and in the list.
    ASSERT_TRUE(firstRide);
    EXPECT_EQ(Space::planetesimals[1331].get(), firstRide.get());

    // The one-off actions before bar 60 never ran again.
    EXPECT_EQ(AnimationManager::openingTitlesMusic->planetesimalsUsed().size(), firstTitleCount);
    EXPECT_EQ(AnimationManager::partOneTitlesPartNumber->planetesimalsUsed().size(),
              secondTitleCount);
    EXPECT_EQ(AnimationManager::partTwoTitlesPartNumber->planetesimalsUsed().size(), 152u);
    EXPECT_EQ(AnimationManager::partTwoTitlesPartName->planetesimalsUsed().size(), 348u);
}

TEST_F(AnimationManagerTest, ASecondVisitStartsFresh) {
    runTo(40, 1);
    ASSERT_GT(TwinGalaxyAnimation::t(), 0.0f);
    world->loadScene("Elsewhere");
    frames(1);
    EXPECT_TRUE(Space::planetesimals.empty());
    world->loadScene("Intro");
    frames(2);

    EXPECT_EQ(Space::planetesimals.size(), 1331u);
    EXPECT_EQ(Sequencer::CurrentBar(), 1);
    EXPECT_TRUE(AnimationManager::openingTitlesMusic->planetesimalsUsed().empty());
    EXPECT_EQ(TwinGalaxyAnimation::t(), 0.0f);
    runTo(4, 1);
    EXPECT_EQ(allocatedCount(), 496);
    runTo(32, 1);
    EXPECT_EQ(TwinGalaxyAnimation::force(), 0.0f);
    EXPECT_EQ(TwinGalaxyAnimation::radius(), 55.0f);
}
