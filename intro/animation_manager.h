#pragma once
// The director of the intro. On its first frame it builds the titles and a
// cube of 11 x 11 x 11 particles under an object named "Planetesimals";
// afterwards it watches the beat clock and, on set bars, has titles gather
// and scatter the particles, switches the gravity that pulls on all of them,
// runs the twin galaxy through bars 32 to 57 and, from bar 100, lets the
// camera ride a particle of its own. Every duration is a multiple of the bar,
// so the whole intro stays locked to the music; when the music loops back to
// bar 60 the part from bar 60 on plays again.
//
//   auto& director = object.addComponent<intro::AnimationManager>();
//   director.planetesimalTemplate = particle;   // RigidBody3D, Gravity, Mover, Planetesimal
//   director.mainCamera = cameraObject;
//   director.alignY = 0.0f;
//
// The titles and the bar and beat seen last are class-wide;
// resetStaticState() clears them, so that every visit of the intro plays
// alike.

#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "intro/gravity.h"
#include "intro/static_state.h"
#include "intro/title.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/template.h"

namespace intro {

class AnimationManager : public platform::Component {
  public:
    // --- Design names: kept as the game's design spells them ---
    // One particle: an object with a RigidBody3D, Gravity, Mover and Planetesimal.
    platform::Template planetesimalTemplate;
    // The object of the scene's camera.
    platform::ObjectRef mainCamera;
    // Vertical offset of the starting cube, world units.
    float alignY = 0.0f;

    // "JEX" over "VORNHALT".
    static constexpr std::optional<Title>& openingTitlesMusic = classState.openingTitlesMusic;
    // "X BRIXOLAN".
    static constexpr std::optional<Title>& partOneTitlesPartNumber =
        classState.partOneTitlesPartNumber;
    // Its companion, with no text.
    static constexpr std::optional<Title>& partOneTitlesPartName = classState.partOneTitlesPartName;
    // "NOW" over "LOADING".
    static constexpr std::optional<Title>& partTwoTitlesPartNumber =
        classState.partTwoTitlesPartNumber;
    static constexpr std::optional<Title>& partTwoTitlesPartName = classState.partTwoTitlesPartName;

    // Gives every particle of Space::planetesimals one shared force list, one
    // entry of magnitude `gravityForce` per target, allocated or not.
    static void SetGravity(float gravityForce, platform::Vec3 target);
    static void SetGravity(float gravityForce, std::span<const platform::Vec3> targets);
    // Entry i of `gravityForces` applies when (CurrentBar - initialBar) /
    // perBar, modulo the number of entries, equals i: entry 0 at initialBar,
    // entry 1 perBar bars later, and so on around; nothing in bars between.
    static void SetGravityPerBar(std::span<const float> gravityForces, platform::Vec3 target,
                                 int perBar, int initialBar);
    static void SetGravityPerBar(std::span<const float> gravityForces,
                                 std::span<const platform::Vec3> targets, int perBar,
                                 int initialBar);
    // True when the clock's bar or beat differs from what the director saw at
    // the end of its previous frame.
    static bool FirstTimeInBarAndBeat();
    // --- end of design names ---

    // The cube's edge in particles and the number it holds.
    static constexpr int kCubeEdge = 11;
    static constexpr int kCubeParticles = kCubeEdge * kCubeEdge * kCubeEdge;

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    // --- Design names: kept as the game's design spells them ---
    static constexpr int& currentAnimationBar = classState.currentAnimationBar;
    static constexpr int& currentAnimationBeat = classState.currentAnimationBeat;
    // --- end of design names ---

    static void BuildTitles();
    void BuildParticleCube();
    void PerformBarAction(int bar);
    void ApplyGravityRule(int bar);
    void RideNewParticle();

    // The force list SetGravity handed to every particle last.
    static constexpr std::shared_ptr<std::vector<Gravity::ForceVector>>& sharedForces =
        classState.sharedForces;
    // How many particles held it when it was last seen held by all of them,
    // and Gravity::listChanges() then.
    static constexpr std::size_t& sharedForcesHolders = classState.sharedForcesHolders;
    static constexpr std::uint64_t& sharedForcesSeenChanges = classState.sharedForcesSeenChanges;
};

}  // namespace intro
