#include "intro/animation_manager.h"

#include <algorithm>
#include <array>
#include <memory>

#include "intro/gravity.h"
#include "intro/planetesimal.h"
#include "intro/sequencer.h"
#include "intro/space.h"
#include "intro/twin_galaxy_animation.h"
#include "intro/word.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace intro {

using platform::Vec3;

namespace {

const Vec3 kOrigin{0.0f};
// The pull of bars 18-31 aims behind the second title.
const Vec3 kSecondTitlePull{0.0f, 0.0f, -17.0f};

// Every intro word: 5 x 5 slots per letter, 2 x 2 particles per slot, slots
// 2 apart and particles 1.3 apart.
Word introWord(Vec3 location, const char* text) {
    return Word(location, 5, 5, 2, 2, 2, 1.3f, text);
}

}  // namespace

void AnimationManager::SetGravity(float gravityForce, Vec3 target) {
    SetGravity(gravityForce, std::span<const Vec3>(&target, 1));
}

void AnimationManager::SetGravity(float gravityForce, std::span<const Vec3> targets) {
    const auto fill = [&](std::vector<Gravity::ForceVector>& entries) {
        entries.clear();
        for (const Vec3& target : targets) entries.emplace_back(gravityForce, target);
    };
    // The list handed out last time may be written over in place when every
    // particle holds it and nothing else does: the particles then see the new
    // forces as if each had been given a new list, and the frame neither
    // allocates nor touches a shared count per particle (the twin galaxy sets
    // gravity every frame). While no Gravity took another list since they
    // were last seen holding it, and no one else took a share, counting the
    // shares tells as much without visiting every particle.
    if (sharedForces && sharedForcesSeenChanges == Gravity::listChanges() &&
        sharedForcesHolders == Space::planetesimals.size() &&
        static_cast<std::size_t>(sharedForces.use_count()) == sharedForcesHolders + 1) {
        fill(*sharedForces);
        return;
    }
    if (sharedForces) {
        std::size_t holders = 0;
        bool allHold = true;
        for (const auto& planetesimal : Space::planetesimals)
            if (const Planetesimal* p = planetesimal.get()) {
                ++holders;
                if (p->gravityComponent().forceVectorList().get() != sharedForces.get()) {
                    allHold = false;
                    break;
                }
            }
        if (allHold && static_cast<std::size_t>(sharedForces.use_count()) == holders + 1) {
            fill(*sharedForces);
            sharedForcesHolders = holders;
            sharedForcesSeenChanges = Gravity::listChanges();
            return;
        }
    }
    // One list for all: the particles only read it.
    sharedForces = std::make_shared<std::vector<Gravity::ForceVector>>();
    sharedForces->reserve(std::max<std::size_t>(targets.size(), 2));
    fill(*sharedForces);
    const Gravity::ForceVectors shared = sharedForces;
    std::size_t holders = 0;
    for (const auto& planetesimal : Space::planetesimals)
        if (Planetesimal* p = planetesimal.get()) {
            p->SetGravityForce(shared);
            ++holders;
        }
    sharedForcesHolders = holders;
    sharedForcesSeenChanges = Gravity::listChanges();
}

void AnimationManager::SetGravityPerBar(std::span<const float> gravityForces, Vec3 target,
                                        int perBar, int initialBar) {
    SetGravityPerBar(gravityForces, std::span<const Vec3>(&target, 1), perBar, initialBar);
}

void AnimationManager::SetGravityPerBar(std::span<const float> gravityForces,
                                        std::span<const Vec3> targets, int perBar, int initialBar) {
    const float q =
        static_cast<float>(Sequencer::CurrentBar() - initialBar) / static_cast<float>(perBar);
    const float count = static_cast<float>(gravityForces.size());
    // A bar between two steps leaves q with a fraction, which matches no entry.
    for (std::size_t i = 0; i < gravityForces.size(); ++i)
        if (platform::remainderOf(q, count) == static_cast<float>(i))
            SetGravity(gravityForces[i], targets);
}

bool AnimationManager::FirstTimeInBarAndBeat() {
    if (currentAnimationBar != Sequencer::CurrentBar()) return true;
    return currentAnimationBeat != Sequencer::CurrentBeat();
}

void AnimationManager::onStart() {
    BuildTitles();
    BuildParticleCube();
}

void AnimationManager::BuildTitles() {
    openingTitlesMusic.emplace(std::vector<Word>{introWord({-19.1f, 15.0f, 0.0f}, "JEX"),
                                                 introWord({-50.85f, -5.2f, 0.0f}, "VORNHALT")});
    partOneTitlesPartNumber.emplace(
        std::vector<Word>{introWord({-66.5f, 18.0f, -9.4f}, "X BRIXOLAN")});
    partOneTitlesPartName.emplace(std::vector<Word>{introWord({-39.45f, -11.3f, -9.4f}, "")});
    partTwoTitlesPartNumber.emplace(std::vector<Word>{introWord({-46.65f, 18.0f, -9.4f}, "NOW")});
    partTwoTitlesPartName.emplace(
        std::vector<Word>{introWord({-32.85f, -11.3f, -9.4f}, "LOADING")});
}

void AnimationManager::BuildParticleCube() {
    platform::GameObject& holder = world().createObject("Planetesimals");
    const int half = kCubeEdge / 2;
    Space::planetesimals.reserve(Space::planetesimals.size() + kCubeParticles);
    // x outermost, z innermost: list index 121 i + 11 j + k.
    for (int i = 0; i < kCubeEdge; ++i)
        for (int j = 0; j < kCubeEdge; ++j)
            for (int k = 0; k < kCubeEdge; ++k) {
                const Vec3 at(static_cast<float>(i - half), static_cast<float>(j - half) + alignY,
                              static_cast<float>(k - half));
                platform::GameObject& particle = world().instantiate(
                    planetesimalTemplate, at, platform::identityRotation(), &holder);
                Space::planetesimals.emplace_back(particle.getComponent<Planetesimal>());
            }
}

void AnimationManager::onUpdate() {
    const int bar = Sequencer::CurrentBar();
    // The clock moves by one beat per frame at most, so each bar's action
    // runs once every time the clock enters that bar.
    if (bar != currentAnimationBar) PerformBarAction(bar);
    ApplyGravityRule(bar);
    currentAnimationBar = bar;
    currentAnimationBeat = Sequencer::CurrentBeat();
}

void AnimationManager::PerformBarAction(int bar) {
    const float b = Sequencer::BarDuration();
    switch (bar) {
        case 4:
            openingTitlesMusic->FormTitle(12.0f * b, 0.005f, true, false);
            SetGravity(0.0f, kOrigin);
            break;
        case 16:
            // The spread comes first: its particles count as allocated, so the
            // next title is made of others.
            openingTitlesMusic->SpreadTitle(10.0f, 0.8f * b, 0.001f, false);
            partOneTitlesPartNumber->FormTitle(14.25f * b, 0.001f, true, true);
            partOneTitlesPartName->FormTitle(14.25f * b, 0.001f, true, true);
            break;
        case 32:
            partOneTitlesPartNumber->SpreadTitle(10.0f, b, 0.05f, false);
            break;
        case 36:
            partOneTitlesPartName->SpreadTitle(10.0f, b, 0.05f, false);
            break;
        case 57:
            partTwoTitlesPartNumber->FormTitle(b + b, 0.007f, true, true);
            partTwoTitlesPartName->FormTitle(b + b, 0.014f, true, true);
            break;
        case 61:
            partTwoTitlesPartNumber->SpreadTitle(10.0f, 0.5f * b, 0.0025f, false);
            partTwoTitlesPartName->SpreadTitle(10.0f, 0.5f * b, 0.0025f, false);
            break;
        case 100:
            RideNewParticle();
            break;
        default:
            break;
    }
}

void AnimationManager::RideNewParticle() {
    platform::GameObject& camera = *mainCamera;
    platform::GameObject& particle = world().instantiate(
        planetesimalTemplate, camera.transform().position(), platform::identityRotation());
    Space::planetesimals.emplace_back(particle.getComponent<Planetesimal>());
    // The particle of an earlier pass stays in the list and in the scene; the
    // camera just moves over, keeping its place in the world.
    camera.transform().setParent(&particle, true);
}

void AnimationManager::ApplyGravityRule(int bar) {
    static constexpr std::array<float, 2> kSecondTitlePulses{-65.0f, 0.0f};
    static constexpr std::array<float, 2> kFinalPulses{0.0f, -300.0f};
    if (bar >= 18 && bar <= 31) {
        if (Sequencer::CurrentBeat() == 1)
            SetGravityPerBar(kSecondTitlePulses, kSecondTitlePull, 2, 18);
    } else if (bar >= 32 && bar <= 57) {
        TwinGalaxyAnimation::UpdateFrame(32, 57, world().clock().deltaTime());
    } else if (bar >= 58 && bar <= 59) {
        if (FirstTimeInBarAndBeat()) SetGravity(-30.0f, kOrigin);
    } else if (bar >= 60) {
        if (Sequencer::CurrentBeat() == 1 && FirstTimeInBarAndBeat())
            SetGravityPerBar(kFinalPulses, kOrigin, 1, 60);
    }
}

}  // namespace intro
