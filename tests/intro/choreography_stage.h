#pragma once
// The intro as the scene sets it up, for tests of the choreography: a
// camera, the beat clock with a silent track as long as the real one, and
// the director with a particle template (3D body without platform gravity,
// Gravity, Mover, Planetesimal). Frames are 0.25 s long, so the clock (which
// moves one beat per frame at most) keeps up and a whole loop of the music
// runs in a few thousand frames.

#include <span>

#include "intro/animation_manager.h"
#include "intro/sequencer.h"
#include "intro_scene.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"

namespace intro_test {

class ChoreographyStage : public IntroScene {
  protected:
    static constexpr double kStageFrame = 0.25;
    static constexpr float kAlignY = 2.0f;

    void SetUp() override {
        IntroScene::SetUp();
        makeWorld(kStageFrame, withPhysics);
        world->scenes().add("Intro", [this](platform::World& w) { buildStage(w); });
        world->scenes().add("Elsewhere", [](platform::World&) {});
        EXPECT_TRUE(world->loadSceneNow("Intro"));
    }

    // What the intro scene holds, fresh class-wide state first.
    void buildStage(platform::World& w) {
        intro::resetStaticState();
        camera = &w.createObject("Camera");
        camera->transform().setPosition({0.0f, 0.0f, 200.0f});
        {
            platform::World::BuildScope scope(w);
            platform::GameObject& clock = w.createObject("Sequencer");
            clock.addComponent<platform::AudioSource>(silentTrack());
            clock.addComponent<intro::Sequencer>();
        }
        director = &w.createObject("AnimationManager").addComponent<intro::AnimationManager>();
        director->planetesimalTemplate = particleTemplate();
        director->mainCamera = camera;
        director->alignY = kAlignY;
    }

    static platform::Template particleTemplate() {
        return {"Planetesimal", [](platform::GameObject& o) {
                    o.addComponent<platform::RigidBody3D>().setUseGravity(false);
                    o.addComponent<intro::Gravity>();
                    o.addComponent<intro::Mover>();
                    o.addComponent<intro::Planetesimal>();
                }};
    }

    static platform::AudioClip silentTrack() {
        return platform::AudioClip::procedural("intro", 601.6, 8000,
                                               [](std::int64_t, std::span<float> out) {
                                                   for (float& s : out) s = 0.0f;
                                               });
    }

    static bool at(int bar, int beat) {
        return intro::Sequencer::CurrentBar() == bar && intro::Sequencer::CurrentBeat() == beat;
    }
    // Runs frames until the clock shows (bar, beat); the frame that got there
    // has run. Fails the test if the clock never gets there.
    void runTo(int bar, int beat = 1) {
        for (int guard = 0; guard < 20000 && !at(bar, beat); ++guard) frames(1);
        ASSERT_TRUE(at(bar, beat)) << "the clock never showed bar " << bar << " beat " << beat;
    }

    static intro::Planetesimal& particle(int index) {
        return *intro::Space::planetesimals.at(static_cast<std::size_t>(index));
    }
    static int allocatedCount() {
        int n = 0;
        for (const auto& p : intro::Space::planetesimals) n += p->IsAllocated() ? 1 : 0;
        return n;
    }
    // The force list that every particle holds, or null when they differ.
    static const intro::Gravity::ForceVectors* sharedForceList() {
        const auto& list = intro::Space::planetesimals;
        const auto& first = list.front()->gravityComponent().forceVectorList();
        for (const auto& p : list)
            if (p->gravityComponent().forceVectorList() != first) return nullptr;
        return &first;
    }

    // Tests of the timeline alone leave physics out, which makes long runs quick.
    bool withPhysics = true;
    platform::GameObject* camera = nullptr;
    intro::AnimationManager* director = nullptr;
};

}  // namespace intro_test
