/*
 * Assembles the intro from separate root objects: camera, star shell, sequencer with its music,
 * animation manager, the switch to the menu and the hint's canvas. The static state of the intro
 * is reset before any of them exists, so nothing they set up is wiped. The camera comes before the
 * animation manager, which is handed a pointer to it. After that the components drive the scene by
 * themselves.
 */
#include "app/scenes/intro/intro_scene.h"

#include "app/scenes/intro/intro_camera.h"
#include "app/scenes/intro/intro_hint.h"
#include "app/scenes/intro/intro_particles.h"
#include "assets/sounds/game_sounds.h"
#include "frontend/scene_flow.h"
#include "intro/animation_manager.h"
#include "intro/rotator.h"
#include "intro/sequencer.h"
#include "intro/static_state.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace app {
namespace {

using platform::GameObject;
using platform::Rgba;

// Deep night blue: the particles' warm glow stands out against it.
const Rgba kSpace{0.012f, 0.016f, 0.045f, 1.0f};
constexpr int kStars = 360;

GameObject& addCamera(platform::World& world) {
    GameObject& o = world.createObject("Main Camera");
    auto& camera = o.addComponent<platform::Camera>();
    camera.orthographic = false;
    camera.fieldOfView = intro_camera::kFieldOfView;
    camera.nearClip = 0.5f;
    // Must reach past the farthest star. At the narrowest aspect the framing allows, 0.1, the
    // camera stands near z = 1290, and a star 900 behind the origin is then about 2190 away.
    camera.farClip = 2500.0f;
    camera.clear = platform::CameraClear::Color;
    camera.fillWindow = true;
    camera.backgroundColor = kSpace;
    o.addComponent<IntroCameraFraming>();
    // Framed here as well, so the position is already right before the framing component first
    // runs.
    o.transform().setPosition(introCameraPosition(camera.presentationAspect(), camera.fieldOfView));
    return o;
}

void addStars(platform::World& world) {
    // The stars are children of the shell, so turning this one object carries them all.
    GameObject& shell = addStarShell(world, kStars);
    // A slow wandering turn of the whole sky of stars.
    shell.addComponent<intro::Rotator>().Initialize(0.06f, 8.0f);
}

void addClock(platform::World& world) {
    platform::World::BuildScope scope(world);
    GameObject& o = world.createObject("Sequencer");
    o.addComponent<platform::AudioSource>(sounds::introTrack());
    o.addComponent<intro::Sequencer>();
}

void addHint(platform::World& world) {
    // Not tagged "Canvas": the hint goes with the intro.
    GameObject& canvas = world.createObject("IntroCanvas");
    canvas.addComponent<platform::Canvas>();
    GameObject& o = world.createObject("Hint", &canvas);
    o.addComponent<platform::RectTransform>().place({0.5f, 0.0f}, {0.0f, 150.0f}, {1000.0f, 80.0f});
    // Starts with zero alpha, which IntroHint raises once its delay has passed.
    auto& label = o.addComponent<platform::TextLabel>(IntroHint::kText, 44.0f,
                                                      Rgba{0.85f, 0.88f, 1.0f, 0.0f});
    o.addComponent<IntroHint>().label = &label;
}

}  // namespace

void buildIntroScene(platform::World& world) {
    // Titles, clock, galaxy and particle list start afresh on every visit.
    intro::resetStaticState();

    GameObject& camera = addCamera(world);
    addStars(world);
    addClock(world);

    auto& director = world.createObject("AnimationManager").addComponent<intro::AnimationManager>();
    director.planetesimalTemplate = planetesimalTemplate();
    director.mainCamera = &camera;
    director.alignY = 0.0f;

    world.createObject("IntroToMenu").addComponent<frontend::introToMenu>();
    addHint(world);
}

}  // namespace app
