/*
 * Assembles the brick-breaking playfield in a world: collision rules, walls, paddle, managers,
 * HUD, pause panel and whoever plays. buildGameScene runs the helpers in order of need: looks and
 * templates first, then the field objects, then the managers that refer to them, and last the
 * panels' wiring, which needs the finished HUD. The helpers keep no state of their own; the
 * objects live in the world and are passed on as references, raw pointers or Refs. The options
 * choose between the packaged levels, a player's own levels and a game that plays itself.
 * prepareGameLooks asks for the looks under the same resource key that buildGameScene uses later.
 */
#include "app/scenes/game/game_scene.h"

#include "app/scenes/game/autoplay.h"
#include "app/scenes/game/end_panel.h"
#include "app/scenes/game/feedback_sounds.h"
#include "app/scenes/game/field_camera.h"
#include "app/scenes/game/game_hud.h"
#include "app/scenes/game/game_layout.h"
#include "app/scenes/game/game_templates.h"
#include "app/scenes/game/launch_hint.h"
#include "app/scenes/game/lost_ball_cue.h"
#include "app/scenes/game/outer_backdrop.h"
#include "app/scenes/game/pause_on_focus_loss.h"
#include "app/scenes/game/pause_panel.h"
#include "app/scenes/menu/controls_choice.h"
#include "app/scenes/menu/high_score_panel.h"
#include "app/scenes/menu/kept_canvas.h"
#include "frontend/high_score_ticket.h"
#include "frontend/pause_menu.h"
#include "game/bricks_manager.h"
#include "game/game_manager.h"
#include "game/names.h"
#include "game/ui_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider_2d.h"
#include "platform/physics/physics_2d.h"
#include "platform/physics/rigid_body_2d.h"
#include "platform/render/camera.h"
#include "platform/render/particle_effect.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "play/balls_manager.h"
#include "play/collectable_manager.h"
#include "play/death_wall.h"
#include "play/paddle.h"

namespace app {
namespace {

using platform::GameObject;
using platform::Rgba;
using platform::Vec2;
using platform::Vec3;
namespace L = layout;

const Rgba kWallEdge{0.3f, 0.75f, 1.0f, 1.0f};
// The alpha is the glow's at the peak of its flash.
const Rgba kDeathGlow{1.0f, 0.3f, 0.35f, 1.0f};

// Which categories meet: balls bounce off walls, bricks and the paddle and
// fall into the death wall; bullets strike bricks and walls only; power-ups
// see only the paddle and the death wall; the paddle is stopped by the walls.
void setUpCollisions(platform::World& world) {
    auto* physics = world.module<platform::Physics2D>();
    // In a world without a physics module neither gravity nor collision rules are set, and the
    // rest of the scene is still built. The gravity below is the full value; bodies scale it for
    // themselves, the ball by 0.03, power-ups by 0.3, the paddle and bullets by 0.
    if (!physics) return;
    physics->setGravity({0.0f, -9.81f});
    // Starts from an empty table, so a pair missing from the list below does not meet; two balls,
    // for one, pass through each other. The loops cover categories 0 to kDeathWall, 49 calls, so
    // kDeathWall has to stay the highest number: a category above it would not be cleared here.
    for (int a = 0; a <= L::kDeathWall; ++a)
        for (int b = 0; b <= L::kDeathWall; ++b) physics->setCollides(a, b, false);
    const std::pair<int, int> pairs[] = {
        {L::kWalls, L::kBalls},     {L::kWalls, L::kPaddle},    {L::kWalls, L::kBullets},
        {L::kBricks, L::kBalls},    {L::kBricks, L::kBullets},  {L::kBalls, L::kPaddle},
        {L::kBalls, L::kDeathWall}, {L::kPaddle, L::kPowerUps}, {L::kPowerUps, L::kDeathWall},
    };
    for (auto [a, b] : pairs) physics->setCollides(a, b, true);
}

// A wall of `size` whose drawing (and glowing edge) runs `drawnHeight` high,
// through any window taller than the field.
void addWall(platform::World& world, const char* name, Vec2 centre, Vec2 size, Vec2 edgeCentre,
             Vec2 edgeSize, const GameLooks& looks, float drawnHeight) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition({centre.x, centre.y, 0.0f});
    o.addComponent<platform::Sprite>(platform::Image{}, Vec2{size.x, drawnHeight}, kWallColor)
        .order = 0;
    // The collider keeps `size`, whatever height is drawn, so extending the picture for a tall
    // window does not change where the ball bounces.
    auto& box = o.addComponent<platform::BoxCollider2D>(size);
    box.setMaterial({0.0f, 0.0f});
    box.setCategory(L::kWalls);
    o.addComponent<ContactSound>().sound = &o.addComponent<platform::AudioSource>(looks.wall);
    GameObject& edge = world.createObject("Edge", &o);
    edge.transform().setLocalPosition({edgeCentre.x, edgeCentre.y, 0.0f});
    // The edge grows by as much as the wall's picture exceeds its collider. A side wall's edge of
    // 14 becomes 14 + drawnHeight - 14, the full drawn height, while the top wall is drawn at its
    // own thickness, so its edge stays 0.05 + 0.5 - 0.5 = 0.05 high.
    edge.addComponent<platform::Sprite>(
            platform::Image{}, Vec2{edgeSize.x, edgeSize.y + drawnHeight - size.y}, kWallEdge)
        .order = 0;
}

void addWalls(platform::World& world, const GameLooks& looks) {
    const float t = L::kWallThickness;
    // This gives 14 units, from -7 to 7, so the side walls' colliders run one unit past the
    // camera's view of -6 to 6 at both ends.
    const float height = 2.0f * L::kCameraHalfHeight + 2.0f;
    const float edge = L::kWallEdgeWidth;
    // Centres are moved out by half the thickness so that the inner faces land on the field's
    // limits: -3.25 - 0.25 = -3.5 here, with the face at -3.25. The edge's local x of 0.225 puts
    // it at -3.275, so its 0.05 width covers -3.3 to -3.25 and ends flush with that face.
    addWall(world, "LeftWall", {L::kFieldLeft - t * 0.5f, 0.0f}, {t, height},
            {t * 0.5f - edge * 0.5f, 0.0f}, {edge, height}, looks, 2.0f * kBackdropReach);
    addWall(world, "RightWall", {L::kFieldRight + t * 0.5f, 0.0f}, {t, height},
            {-t * 0.5f + edge * 0.5f, 0.0f}, {edge, height}, looks, 2.0f * kBackdropReach);
    // 6.5 for the field plus a thickness at both sides makes 7.5, so the top wall reaches the
    // outer faces of the side walls and leaves no gap at the corners.
    const float width = L::kFieldRight - L::kFieldLeft + 2.0f * t;
    addWall(world, "TopWall", {0.0f, L::kFieldTop + t * 0.5f}, {width, t},
            {0.0f, -t * 0.5f + edge * 0.5f}, {width, edge}, looks, t);
}

// Returns the glow along the bottom of the field that flashes when the last
// ball falls.
platform::Sprite& addDeathWall(platform::World& world, const GameLooks& looks) {
    GameObject& o = world.createObject("DeathWall");
    o.setTag(game::tag::kDeathWall);
    o.transform().setPosition({0.0f, L::kDeathWallY, 0.0f});
    // The box is one unit high around -5.9, so its upper side lies at -5.4, below the paddle's
    // centre at -4.8. Being a trigger it reports what enters without bouncing it back, and at 12
    // units it is wider than the field.
    auto& box = o.addComponent<platform::BoxCollider2D>(Vec2{12.0f, 1.0f});
    box.setTrigger(true);
    box.setCategory(L::kDeathWall);
    o.addComponent<play::DeathWall>();
    o.addComponent<ContactSound>().sound = &o.addComponent<platform::AudioSource>(looks.lost);
    // The glow is an object of its own because it is placed by the screen, not by the trigger:
    // centred at -6 + 0.4 = -5.6, it fills -6 to -5.2. Its order of 5 draws it over the balls,
    // which use 4.
    GameObject& glow = world.createObject("DeathWallGlow");
    constexpr float kGlowHeight = 0.8f;
    glow.transform().setPosition({0.0f, -L::kCameraHalfHeight + kGlowHeight * 0.5f, 0.0f});
    auto& sprite = glow.addComponent<platform::Sprite>(
        looks.deathGlow, Vec2{L::kFieldRight - L::kFieldLeft, kGlowHeight}, kDeathGlow);
    sprite.order = 5;
    return sprite;
}

// Adds a gun barrel as a child of the paddle, so that it travels along, with an upward flash of
// three particles. It is left inactive, which keeps both barrel and flash out of sight until
// something activates the object.
GameObject& addMuzzle(platform::World& world, GameObject& paddle, const char* name, float x,
                      const GameLooks& looks) {
    GameObject& muzzle = world.createObject(name, &paddle);
    muzzle.transform().setLocalPosition({x, 0.16f, 0.0f});
    muzzle.addComponent<platform::Sprite>(looks.barrel, Vec2{0.1f, 0.2f}).order = 3;
    auto& flash = muzzle.addComponent<platform::ParticleEffect>();
    flash.image = looks.muzzleFlash;
    flash.startColor = {1.0f, 0.85f, 0.45f, 1.0f};
    flash.startLifetime = 0.12f;
    flash.startSpeed = 1.2f;
    flash.startSize = 0.3f;
    flash.burstCount = 3;
    flash.duration = 0.12f;
    flash.directionDegrees = 90.0f;
    flash.spreadDegrees = 40.0f;
    flash.maxParticles = 8;
    flash.order = 4;
    muzzle.setActive(false);
    return muzzle;
}

play::Paddle& addPaddle(platform::World& world, const GameLooks& looks,
                        const GameTemplates& templates, platform::Camera& camera) {
    GameObject& o = world.createObject("Paddle");
    o.setTag(game::tag::kPaddle);
    o.transform().setPosition({0.0f, L::kPaddleY, 0.0f});
    // The component comes before the sprite and collider because its own default width and height
    // size them both; the picture and the area that balls strike therefore start out equal.
    auto& paddle = o.addComponent<play::Paddle>();
    const Vec2 size{paddle.paddleWidth, paddle.paddleHeight};
    o.addComponent<platform::Sprite>(looks.paddle, size).order = 3;
    auto& body = o.addComponent<platform::RigidBody2D>();
    // With no gravity, no rotation and a frozen y, the paddle can move sideways only and stays
    // level at kPaddleY whatever hits it.
    body.setGravityScale(0.0f);
    body.setFixedRotation(true);
    body.setFreezeY(true);
    // Heavy, so that striking balls hardly move it sideways.
    body.setMass(1000.0f);
    auto& box = o.addComponent<platform::BoxCollider2D>(size);
    box.setMaterial({0.0f, 0.0f});
    box.setCategory(L::kPaddle);

    paddle.movespeed = 7.0f;
    paddle.pinSFX = &o.addComponent<platform::AudioSource>(looks.paddleHit);
    paddle.shootSFX = &o.addComponent<platform::AudioSource>(looks.volley);
    paddle.leftMuzzle = &addMuzzle(world, o, "LeftMuzzle", -0.72f, looks);
    paddle.rightMuzzle = &addMuzzle(world, o, "RightMuzzle", 0.72f, looks);
    paddle.bulletTemplate = templates.bullet;
    paddle.view = camera;
    paddle.fieldLeft = L::kFieldLeft;
    paddle.fieldRight = L::kFieldRight;
    // Called after the fields above are filled, so that none of those assignments can overwrite
    // what it sets on the paddle.
    applyControls(world, paddle);
    return paddle;
}

// Slow drifting motes behind the playfield; one kind shows per level.
GameObject& addLevelEffect(platform::World& world, const char* name, const GameLooks& looks,
                           Rgba color, float direction, Vec3 position, std::uint32_t seed) {
    GameObject& o = world.createObject(name);
    o.transform().setPosition(position);
    auto& motes = o.addComponent<platform::ParticleEffect>();
    motes.image = looks.softDot;
    motes.startColor = color;
    motes.startLifetime = 7.0f;
    motes.startSpeed = 0.9f;
    motes.startSize = 0.16f;
    // No opening burst: the motes build up gradually. At 5 a second and 7 seconds of life about 35
    // are alive at once, below the cap of 60, and at speed 0.9 a mote drifts about 6.3 units,
    // roughly half the height of the view.
    motes.burstCount = 0;
    motes.emissionRate = 5.0f;
    motes.duration = 1.0f;
    motes.looping = true;
    motes.directionDegrees = direction;
    motes.spreadDegrees = 70.0f;
    motes.maxParticles = 60;
    motes.order = -1;
    motes.randomSeed = seed;
    return o;
}

play::CollectableManager& addCollectables(platform::World& world, const GameTemplates& templates) {
    auto& catalogue =
        world.createObject("CollectableManager").addComponent<play::CollectableManager>();
    // The templates are copied into the lists, and addFeedbackSounds later takes the debuffs'
    // names from here. A new power-up has to go into the list that fits it, or it is announced
    // with the wrong sound.
    catalogue.AvailableBuffs = {templates.widerPaddle, templates.lightning, templates.multiBall,
                                templates.gun};
    catalogue.AvailableDebuffs = {templates.narrowerPaddle};
    catalogue.BuffChance = 12.0f;
    catalogue.DebuffChance = 6.0f;
    return catalogue;
}

// The bricks from `startLevel` on, with the drifting motes of each level.
game::BricksManager& addBricks(platform::World& world, const GameLooks& looks,
                               const GameTemplates& templates, int startLevel) {
    auto& bricks = world.createObject("BricksManager").addComponent<game::BricksManager>();
    // Positions are brick centres. Twelve columns 0.52 apart run from -2.86 to 2.86, and with half
    // a brick of 0.25 the row ends at 3.11, inside the wall's face at 3.25. The step exceeds the
    // brick's width by 0.02, which shows as a thin gap.
    bricks.initialBrickSpawnPositionX = L::kFirstColumnX;
    bricks.initialBrickSpawnPositionY = L::kFirstRowY;
    bricks.shiftAmount = L::kColumnStep;
    bricks.brickTemplate = templates.brick;
    bricks.startAtLevel(startLevel);
    bricks.Sprites = looks.brickLooks;
    bricks.CrackedSprites = looks.crackedBrickLooks;
    bricks.BrickColors = looks.brickColors;
    GameObject& embers = addLevelEffect(world, "EmbersEffect", looks, {1.0f, 0.55f, 0.3f, 0.35f},
                                        90.0f, {0.0f, -5.5f, 0.5f}, 11);
    GameObject& snow = addLevelEffect(world, "SnowEffect", looks, {0.7f, 0.85f, 1.0f, 0.35f},
                                      270.0f, {0.0f, 5.0f, 0.5f}, 12);
    GameObject& spores = addLevelEffect(world, "SporesEffect", looks, {0.5f, 1.0f, 0.6f, 0.3f},
                                        0.0f, {-3.4f, 0.0f, 0.5f}, 13);
    // The first entry of the list below, the embers, is left active and the other two are switched
    // off, so one effect is running when the scene has been built. The order of the list matters,
    // since the manager receives no names.
    snow.setActive(false);
    spores.setActive(false);
    bricks.effectsLevels = {&embers, &snow, &spores};
    return bricks;
}

void addFeedbackSounds(platform::World& world, const GameLooks& looks,
                       const play::CollectableManager& catalogue) {
    GameObject& feedbackObject = world.createObject("FeedbackSounds");
    auto& feedback = feedbackObject.addComponent<FeedbackSounds>();
    feedback.buff = &feedbackObject.addComponent<platform::AudioSource>(looks.buff);
    feedback.debuff = &feedbackObject.addComponent<platform::AudioSource>(looks.debuff);
    feedback.levelCleared = &feedbackObject.addComponent<platform::AudioSource>(looks.levelCleared);
    // The names are copied once, so the catalogue must already hold its debuffs when this runs.
    // Taking them from the templates means that a renamed or added debuff needs no change here.
    for (const auto& t : catalogue.AvailableDebuffs) feedback.debuffNames.push_back(t.name);
}

void addLostBallCue(platform::World& world, const GameLooks& looks, platform::Sprite& deathGlow,
                    const GameHud& hud) {
    GameObject& cueObject = world.createObject("LostBallCue");
    auto& cue = cueObject.addComponent<LostBallCue>();
    cue.wallGlow = &deathGlow;
    cue.lifeLost = &cueObject.addComponent<platform::AudioSource>(looks.lifeLost);
    cue.banner = hud.lostBallBanner;
    // Reads a label through the UIManager, so the HUD has to be built before the cue.
    cue.livesLine = hud.hud->LivesText;
}

// The pause panel, which also takes the end panels' way to the menu; a
// test-play of own levels names its own way back.
frontend::PauseMenu& addPause(platform::World& world, const GameHud& hud,
                              const GameSceneOptions& options) {
    // The third argument is true when a key for the best score is given. Without own levels the
    // defaults of buildPause stand, and neither the menu scene nor the panels' texts are touched.
    frontend::PauseMenu& pause = options.ownLevels
                                     ? buildPause(world, options.ownLevels->backCaption,
                                                  !options.ownLevels->bestScoreKey.empty())
                                     : buildPause(world);
    if (options.ownLevels) {
        pause.menuScene = options.ownLevels->backScene;
        hud.victoryMenu->gameObject().getComponentInChildren<platform::TextLabel>()->setText(
            options.ownLevels->backCaption);
        hud.gameOverLine->setText(options.ownLevels->gameOverLine);
    }
    // The click handlers outlive this function, so they copy the Ref instead of capturing the
    // local reference. Both panels' menu buttons then leave through MainMenu, just as the pause
    // panel does.
    const platform::Ref<frontend::PauseMenu> pauseRef(pause);
    for (const auto& menu : {hud.gameOverMenu, hud.victoryMenu})
        menu->onClick = [pauseRef] { pauseRef->MainMenu(); };
    for (const platform::ObjectRef& panel : {hud.gameOverPanel, hud.victoryPanel})
        panel->getComponent<EndPanel>()->pause = pauseRef;
    // A player may leave from the pause panel without ever seeing an end panel, so the best score
    // is stored on pausing too. The Ref is checked because the UIManager may be gone by the time
    // the handler runs.
    pause.onPause = [ui = hud.hud] {
        if (auto* h = ui.get()) h->StoreBest();
    };
    return pause;
}

// Who plays: a person's game pauses when the window loses the focus and, on
// the game's own levels, hands its final score to the menu's table; attract
// mode plays itself and never pauses.
void addPlayer(platform::World& world, const GameHud& hud, frontend::PauseMenu& pause,
               const GameSceneOptions& options) {
    // Returning here means that autoplay gets neither the pause on lost focus nor a score ticket,
    // even with the packaged levels. It is handed both restart buttons because a game may end in
    // either panel.
    if (options.autoplay) {
        auto& autoplay = world.createObject("Autoplay").addComponent<Autoplay>();
        autoplay.restartButtons = {hud.gameOverRestart, hud.victoryRestart};
        return;
    }
    world.createObject("PauseOnFocusLoss").addComponent<PauseOnFocusLoss>().pause = &pause;
    if (options.ownLevels) return;
    // One ticket serves both panels, so a game has the same ticket whether it is lost or won. In
    // the two cases that returned above, the panels' `ticket` is not set here.
    auto& ticket = world.createObject("ScoreTicket").addComponent<frontend::HighScoreTicket>();
    ticket.tableRows = kHighScoreRows;
    for (const platform::ObjectRef& panel : {hud.gameOverPanel, hud.victoryPanel})
        panel->getComponent<EndPanel>()->ticket = &ticket;
}

}  // namespace

void buildGameScene(platform::World& world, const GameSceneOptions& options) {
    setUpCollisions(world);
    const GameLooks& looks = world.resources().made<GameLooks>(kGameLooks, GameLooks::make);
    const GameTemplates templates = makeGameTemplates(looks);

    platform::Camera& camera = addFieldCamera(world);
    addOuterBackdrop(world, looks);
    addWalls(world, looks);
    platform::Sprite& deathGlow = addDeathWall(world, looks);
    play::Paddle& paddle = addPaddle(world, looks, templates, camera);

    auto& gameManager = world.createObject("GameManager").addComponent<game::GameManager>();
    gameManager.AvailableLives = 3;
    auto& balls = world.createObject("BallsManager").addComponent<play::BallsManager>();
    balls.ballTemplate = templates.ball;  // its pushes keep the manager's own strength
    balls.referee = gameManager;
    balls.paddle = paddle;
    const play::CollectableManager& catalogue = addCollectables(world, templates);
    game::BricksManager& bricks = addBricks(world, looks, templates, options.startLevel);
    bricks.referee = gameManager;
    // The managers' own defaults for the levels and the menu scene stay in force for the packaged
    // levels; own levels replace both.
    if (options.ownLevels) {
        bricks.levelsResource = options.ownLevels->levelsResource;
        gameManager.menuScene = options.ownLevels->backScene;
    }
    gameManager.balls = balls;
    gameManager.bricks = bricks;
    addFeedbackSounds(world, looks, catalogue);

    // The HUD needs the game manager for its restart buttons, and the manager needs the HUD's
    // panels, so the manager is created first and receives its panels after this call. An empty
    // key from own levels is passed on as it is and means that no best score is kept.
    const GameHud hud = buildGameHud(
        world, gameManager, looks,
        options.ownLevels ? options.ownLevels->bestScoreKey : game::UIManager::kHighScoresKey);
    hud.hud->referee = gameManager;
    hud.hud->bricks = bricks;
    hud.launchHint->paddle = paddle;
    gameManager.gameOverSCreen = hud.gameOverPanel;
    gameManager.victoryScene = hud.victoryPanel;
    addLostBallCue(world, looks, deathGlow, hud);

    buildKeptCanvas(world);
    frontend::PauseMenu& pause = addPause(world, hud, options);
    addPlayer(world, hud, pause, options);
}

void prepareGameLooks(platform::World& world) {
    // Key and maker must match those in buildGameScene, or the looks prepared here would not be
    // the ones it asks for.
    world.resources().prepare<GameLooks>(kGameLooks, GameLooks::make);
    prepareHudLooks(world);
    preparePauseLooks(world);
}

}  // namespace app
