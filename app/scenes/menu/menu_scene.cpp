#include "app/scenes/menu/menu_scene.h"

#include <functional>
#include <memory>

#include "app/in_browser.h"
#include "app/scenes/menu/circuit_texture.h"
#include "app/scenes/menu/high_score_panel.h"
#include "app/scenes/menu/kept_canvas.h"
#include "app/scenes/menu/made_looks.h"
#include "app/scenes/menu/menu_style.h"
#include "app/scenes/menu/music_object.h"
#include "app/scenes/menu/start_fade.h"
#include "assets/sounds/game_sounds.h"
#include "assets/sprites/game_sprites.h"
#include "frontend/circuit_texture_scroll.h"
#include "frontend/keyboard_focus.h"
#include "frontend/rotate.h"
#include "frontend/rotate_sky.h"
#include "frontend/scene_flow.h"
#include "game/names.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/particle_effect.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace app {
namespace {

using platform::GameObject;
using platform::Ref;
using platform::Rgba;
using platform::Vec2;
using platform::Vec3;
namespace S = menu_style;

constexpr float kCameraHalfHeight = 9.6f;

void addCamera(platform::World& world) {
    GameObject& o = world.createObject("Main Camera");
    o.transform().setPosition({0.0f, 0.0f, 10.0f});
    auto& camera = o.addComponent<platform::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = kCameraHalfHeight;
    camera.clear = platform::CameraClear::Sky;
    camera.fillWindow = true;
    // A deep night sky with a small, pale moon: the title stays readable
    // wherever the turning sky brings it.
    if (auto* renderer = world.module<platform::Renderer>()) {
        platform::Material sky = platform::defaultSkyMaterial();
        sky.setColor(platform::shader_property::sky::kTopColor, {0.01f, 0.02f, 0.07f, 1.0f});
        sky.setColor(platform::shader_property::sky::kHorizonColor, {0.07f, 0.11f, 0.24f, 1.0f});
        sky.setColor(platform::shader_property::sky::kSunColor, {0.45f, 0.55f, 0.8f, 1.0f});
        sky.setFloat(platform::shader_property::sky::kSunSize, 0.012f);
        sky.setFloat(platform::shader_property::sky::kStars, 0.7f);
        renderer->setSkyMaterial(std::move(sky));
    }
    world.createObject("Sky").addComponent<frontend::rotateSky>();
}

// One large particle that never dies, textured with the repeating circuit,
// whose texture the scroller moves. Three times the height of the portrait
// view, so that it reaches the edges of a wide window too, with three times
// the repeats: the pattern lies where it would on a particle a third as
// large (an odd number of repeats keeps the centre's phase).
void addCircuit(platform::World& world) {
    GameObject& o = world.createObject("Circuit");
    o.transform().setPosition({0.0f, 0.0f, -1.0f});
    auto& ps = o.addComponent<platform::ParticleEffect>();
    ps.image = made_looks::circuit(world);
    ps.startColor = {0.3f, 0.8f, 1.0f, 0.22f};
    ps.startLifetime = 1.0e9f;
    ps.startSpeed = 0.0f;
    constexpr float kRepeatsPerView = 3.0f, kViews = 3.0f;
    ps.startSize = (2.0f * kCameraHalfHeight + 2.0f) * kViews;
    ps.fade = false;
    ps.burstCount = 1;
    ps.duration = 1.0f;
    ps.maxParticles = 1;
    ps.order = -10;
    ps.material().setMainTextureScale(platform::Vec2(kRepeatsPerView * kViews));
    o.addComponent<frontend::CircuitTextureScroll>().partTextureScrollSpeed = -0.04f;
}

void addSpinner(platform::World& world, const char* name, const platform::Image& image, Vec3 at,
                float size, Rgba tint, Vec3 speeds) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(at);
    o.addComponent<platform::Sprite>(image, Vec2{size, size}, tint).order = -5;
    auto& r = o.addComponent<frontend::rotate>();
    r.x = speeds.x;
    r.y = speeds.y;
    r.z = speeds.z;
}

void addBackdrop(platform::World& world) {
    addCircuit(world);
    const platform::Image ring = made_looks::ring(world);
    const platform::Image square = made_looks::box(world, made_looks::spinnerSquare());
    addSpinner(world, "RingLarge", ring, {-3.2f, 5.6f, 0.0f}, 4.5f, {0.35f, 0.85f, 1.0f, 0.35f},
               {0.0f, 0.0f, 12.0f});
    addSpinner(world, "RingSmall", ring, {3.6f, -5.8f, 0.0f}, 3.0f, {1.0f, 0.72f, 0.35f, 0.3f},
               {0.0f, 25.0f, -18.0f});
    addSpinner(world, "Square", square, {3.4f, 6.8f, 0.0f}, 1.6f, {0.5f, 1.0f, 0.6f, 0.35f},
               {0.0f, 0.0f, -30.0f});
    addSpinner(world, "Tile", square, {-3.8f, -7.0f, 0.0f}, 1.2f, {1.0f, 0.45f, 0.6f, 0.35f},
               {40.0f, 0.0f, 20.0f});
}

// What the menu's buttons call: the controller's parts and its click.
struct MenuCalls {
    Ref<frontend::Menu> menu;
    Ref<frontend::levelswitcher> levels;
    std::function<void()> click;
};

MenuCalls addController(platform::World& world) {
    GameObject& controller = world.createObject("MenuController");
    auto& menu = controller.addComponent<frontend::Menu>();
    menu.pingSFx = &controller.addComponent<platform::AudioSource>(made_looks::click(world));
    auto& switcher = controller.addComponent<frontend::levelswitcher>();
    controller.addComponent<ClosesSoundPanel>();
    const Ref<frontend::Menu> m(menu);
    return {m, Ref<frontend::levelswitcher>(switcher), [m] { m->pingSFx->play(); }};
}

// The panel of the main buttons, with the title over them.
GameObject& addMainPanel(platform::World& world, GameObject& field) {
    GameObject& main = world.createObject("MainPanel", &field);
    main.addComponent<platform::RectTransform>().stretch();
    main.addComponent<frontend::KeyboardFocus>();
    // A dark plate under the title and the tagline: the turning stars and the
    // moon's glow pass behind it, so both stay readable wherever the sky is.
    GameObject& plate = world.createObject("TitlePlate", &main);
    auto& plateRect = plate.addComponent<platform::RectTransform>();
    plateRect.place({0.5f, 1.0f}, {0.0f, -230.0f}, {1040, 360});
    plateRect.pivot = {0.5f, 1.0f};
    plate.addComponent<platform::UiImage>(Rgba{}, made_looks::box(world, made_looks::titlePlate()))
        .blocksPointer = false;
    auto& title = S::label(main, "Title", "BRIXOLAN", {0.5f, 1.0f}, {0.0f, -260.0f}, {1000, 220},
                           190.0f, S::kAccent);
    title.style = platform::FontStyle::Bold;
    S::label(main, "Tagline", "break every brick", {0.5f, 1.0f}, {0.0f, -480.0f}, {1000, 80}, 56.0f,
             S::kText);
    return main;
}

platform::ObjectRef addLevelsPanel(platform::World& world, GameObject& canvas,
                                   const MenuCalls& calls) {
    // The "MY LEVELS" row makes the box taller at both ends; the choices sit
    // kMine further from its top, 55 reference pixels above their places
    // in the box of the first two alone.
    constexpr float kMine = (S::kLevelsPanelSize.y - 900.0f) * 0.5f - 55.0f;
    GameObject& levelsPanel =
        S::panel(canvas, "LevelsPanel", "LEVELS", S::kLevelsPanelSize, S::kAccent);
    const platform::ObjectRef levelsRoot(levelsPanel);
    const auto closeLevels = [click = calls.click, levelsRoot] {
        click();
        levelsRoot->setActive(false);
    };
    const auto m = calls.menu;
    const auto levels = calls.levels;
    GameObject& levelsBox = S::boxOf(levelsPanel);
    S::button(levelsBox, "Level1Button", "LEVEL 1", {0.5f, 1.0f}, {0.0f, -300.0f - kMine},
              S::kAccent, [m, levels] {
                  frontend::playClickThroughLoad(m->pingSFx);
                  levels->Level1();
              });
    S::label(levelsBox, "Level1Hint", "starts at level 5", {0.5f, 1.0f}, {0.0f, -385.0f - kMine},
             {700, 50}, 40.0f, S::kText);
    S::button(levelsBox, "Level2Button", "LEVEL 2", {0.5f, 1.0f}, {0.0f, -515.0f - kMine},
              S::kAccent, [m, levels] {
                  frontend::playClickThroughLoad(m->pingSFx);
                  levels->Level2();
              });
    S::label(levelsBox, "Level2Hint", "starts at level 9", {0.5f, 1.0f}, {0.0f, -600.0f - kMine},
             {700, 50}, 40.0f, S::kText);
    S::button(levelsBox, "MyLevelsButton", "MY LEVELS", {0.5f, 1.0f}, {0.0f, -730.0f - kMine},
              S::kWarm, [m, w = &world] {
                  frontend::playClickThroughLoad(m->pingSFx);
                  w->loadScene(game::scene::kEditor);
              });
    S::button(levelsBox, "BackButton", "BACK", {0.5f, 0.0f}, {0.0f, 130.0f}, S::kText, closeLevels);
    auto& levelKeys = levelsPanel.addComponent<frontend::KeyboardFocus>();
    levelKeys.priority = 1;
    levelKeys.onBack = closeLevels;
    return levelsRoot;
}

// The column of main buttons; returns PLAY, whose press the start veil
// wires.
platform::Button& addMainButtons(platform::World& world, GameObject& main, const MenuCalls& calls,
                                 const platform::ObjectRef& levelsRoot,
                                 const std::shared_ptr<platform::ObjectRef>& scoresRoot) {
    platform::World* w = &world;
    const auto& click = calls.click;
    constexpr float kTop = -700.0f, kStep = 190.0f;
    platform::Button& play =
        S::button(main, "PlayButton", "PLAY", {0.5f, 1.0f}, {0.0f, kTop}, S::kAccent, {});
    S::button(main, "LevelsButton", "LEVELS", {0.5f, 1.0f}, {0.0f, kTop - kStep}, S::kText,
              [click, levelsRoot] {
                  click();
                  levelsRoot->setActive(true);
              });
    S::button(main, "SettingsButton", "SETTINGS", {0.5f, 1.0f}, {0.0f, kTop - 2 * kStep}, S::kText,
              [click, w] {
                  click();
                  toggleSoundPanel(*w);
              });
    S::button(main, "HighScoresButton", "HIGH SCORES", {0.5f, 1.0f}, {0.0f, kTop - 3 * kStep},
              S::kWarm, [click, scoresRoot] {
                  click();
                  (*scoresRoot)->setActive(true);
              });
    if (!kInBrowser)
        S::button(main, "QuitButton", "QUIT", {0.5f, 1.0f}, {0.0f, kTop - 4 * kStep}, S::kDanger,
                  [m = calls.menu] { m->Quit(); });
    return play;
}

// A veil over everything of the canvas, letting presses through, that
// darkens while PLAY counts down; Back during the count calls the game off.
void addStartVeil(platform::World& world, GameObject& canvas, platform::Button& play,
                  frontend::KeyboardFocus& mainKeys, const Ref<frontend::Menu>& m) {
    GameObject& veilObject = world.createObject("StartVeil", &canvas);
    veilObject.addComponent<platform::RectTransform>().stretch();
    auto& veil = veilObject.addComponent<platform::UiImage>(Rgba{0.0f, 0.0f, 0.03f, 0.0f});
    veil.blocksPointer = false;
    auto& fade = veilObject.addComponent<StartFade>();
    fade.veil = &veil;
    const Ref<StartFade> f(fade);
    const Ref<platform::TextLabel> caption(
        *play.gameObject().getComponentInChildren<platform::TextLabel>());
    play.onClick = [m, f, caption] {
        m->Play();
        f->begin();
        caption->setText("GET READY");
    };
    mainKeys.onBack = [m, f, caption] {
        if (!m->CancelPlay()) return;
        f->cancel();
        caption->setText("PLAY");
    };
}

}  // namespace

void buildMenuScene(platform::World& world) {
    addCamera(world);
    addBackdrop(world);
    buildMusicObject(world);
    buildKeptCanvas(world);
    const MenuCalls calls = addController(world);

    const S::WindowCanvas frame = S::windowCanvas(world, "MenuCanvas");
    GameObject& main = addMainPanel(world, frame.field);
    // Sub-panels first, so the buttons below can open them.
    const platform::ObjectRef levelsRoot = addLevelsPanel(world, frame.canvas, calls);
    // The panel's own close button needs the panel, made by the same call.
    auto scoresRoot = std::make_shared<platform::ObjectRef>();
    *scoresRoot = buildHighScorePanel(world, frame.canvas, [click = calls.click, scoresRoot] {
        click();
        (*scoresRoot)->setActive(false);
    });
    platform::Button& play = addMainButtons(world, main, calls, levelsRoot, scoresRoot);
    addStartVeil(world, frame.canvas, play, *main.getComponent<frontend::KeyboardFocus>(),
                 calls.menu);
}

}  // namespace app
