#include "app/scenes/game/game_hud.h"

#include <functional>

#include "app/scenes/game/end_panel.h"
#include "app/scenes/game/game_layout.h"
#include "app/scenes/game/hud_placement.h"
#include "app/scenes/game/launch_hint.h"
#include "app/scenes/game/level_banner.h"
#include "app/scenes/game/lost_ball_cue.h"
#include "app/scenes/game/power_up_timers.h"
#include "app/scenes/menu/made_looks.h"
#include "app/scenes/menu/menu_style.h"
#include "frontend/keyboard_focus.h"
#include "game/game_manager.h"
#include "game/ui_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace app {
namespace {

namespace S = menu_style;
using platform::GameObject;
using platform::Rgba;
using platform::TextAlign;
using platform::Vec2;

// The menus' colours, so the HUD and the panels over it look the same.
const Rgba kHudText = S::kText;
const Rgba kAccent = S::kAccent;
constexpr float kHudFont = 50.0f;
// Canvas reference pixels per world unit: the camera shows the reference height.
constexpr float kPixelsPerUnit = 1920.0f / (2.0f * layout::kCameraHalfHeight);
// The HUD bar covers the top wall down to its glowing inner edge, so no band
// of the wall shows under it.
constexpr float kBarHeight =
    (layout::kCameraHalfHeight - layout::kFieldTop - layout::kWallEdgeWidth) * kPixelsPerUnit;
// Room left at the top for a phone's notch or status bar.
constexpr float kSafeTop = 84.0f;

const Rgba kGameOverColor{1.0f, 0.36f, 0.42f, 1.0f};
const Rgba kVictoryColor{1.0f, 0.85f, 0.3f, 1.0f};
constexpr float kPanelButtonStep = 180.0f;

// The box of an end panel, `extra` reference pixels taller for a second
// button; painted at half size, the canvas scales it up.
made_looks::Box endPanelBox(float extra, Rgba titleColor) {
    return {440,        static_cast<int>((780 + extra) / 2),
            24.0f,      {0.07f, 0.09f, 0.16f, 0.97f},
            titleColor, 3.0f};
}

GameObject& uiObject(platform::World& world, const char* name, GameObject& parent) {
    return world.createObject(name, &parent);
}

// A rounded button of 520 × 150 in the colour of its panel, at `y` from the
// bottom of the box.
platform::Button& panelButton(platform::World& world, GameObject& box, const char* name,
                              const char* caption, float y, Rgba color,
                              std::function<void()> onClick) {
    GameObject& buttonObject = uiObject(world, name, box);
    buttonObject.addComponent<platform::RectTransform>().place({0.5f, 0.0f}, {0.0f, y}, {520, 150});
    auto& button = buttonObject.addComponent<platform::Button>(std::move(onClick));
    button.image = made_looks::box(world, made_looks::buttonBox({520, 150}));
    button.normalColor = color;
    button.hoverColor = S::scaled(color, 1.2f);
    button.pressedColor = S::scaled(color, 0.7f);
    auto& text = S::label(buttonObject, "Caption", caption, {0.5f, 0.5f}, {0, 0}, {520, 150}, 64.0f,
                          {0.05f, 0.06f, 0.1f, 1.0f});
    text.style = platform::FontStyle::Bold;
    return button;
}

struct PanelButtons {
    platform::Button* restart = nullptr;
    platform::Button* menu = nullptr;
    platform::TextLabel* line = nullptr;
};

// A panel over the whole playfield: a dimmed backdrop, a box with a title,
// the final score (or that it is a new best), a line of text, a restart
// button and a button back to the menu under it (its action is set by the
// scene). It sounds its jingle when it shows; arrows and Enter work its
// buttons, and Back does what the menu button does.
PanelButtons panel(platform::World& world, GameObject& canvas, GameObject*& panelOut,
                   const char* name, const char* title, Rgba titleColor, const char* line,
                   game::GameManager& gameManager, const platform::AudioClip& jingle,
                   int bestBefore) {
    GameObject& root = uiObject(world, name, canvas);
    root.addComponent<platform::RectTransform>().stretch();
    root.addComponent<platform::UiImage>(Rgba{0.0f, 0.0f, 0.05f, 0.72f});

    const float extra = kPanelButtonStep;
    GameObject& box = uiObject(world, "Box", root);
    box.addComponent<platform::RectTransform>().place({0.5f, 0.5f}, {0.0f, 40.0f - extra * 0.5f},
                                                      {880, 780 + extra});
    box.addComponent<platform::UiImage>(
        // Painted at half size; the canvas scales it up.
        Rgba{}, made_looks::box(world, endPanelBox(extra, titleColor)));

    S::label(box, "Title", title, {0.5f, 1.0f}, {0.0f, -60.0f}, {800, 150}, 112.0f, titleColor)
        .style = platform::FontStyle::Bold;
    auto& score = S::label(box, "Score", "SCORE:00000", {0.5f, 1.0f}, {0.0f, -225.0f}, {800, 90},
                           72.0f, kAccent);
    score.style = platform::FontStyle::Bold;
    auto& best = S::label(box, "Best", "", {0.5f, 1.0f}, {0.0f, -320.0f}, {800, 70}, 54.0f,
                          {1.0f, 0.85f, 0.3f, 1.0f});
    auto& lineLabel =
        S::label(box, "Line", line, {0.5f, 1.0f}, {0.0f, -410.0f}, {800, 70}, 44.0f, kHudText);
    auto& end = root.addComponent<EndPanel>();
    end.scoreLine = &score;
    end.bestLine = &best;
    end.jingle = &root.addComponent<platform::AudioSource>(jingle);
    end.bestBefore = bestBefore;

    platform::Ref<game::GameManager> manager(gameManager);
    PanelButtons buttons;
    buttons.line = &lineLabel;
    buttons.restart = &panelButton(world, box, "RestartButton", "PLAY AGAIN", 135.0f + extra,
                                   titleColor, [manager] { manager->RestartGame(); });
    buttons.menu =
        &panelButton(world, box, "MenuButton", "MAIN MENU", 135.0f, {0.85f, 0.93f, 1.0f, 1.0f}, {});
    root.addComponent<frontend::KeyboardFocus>().onBack = [menu = platform::Ref(*buttons.menu)] {
        menu->click();
    };

    root.setActive(false);
    panelOut = &root;
    return buttons;
}

// One timer bar under the HUD bar: an icon and a track with its fill, from
// `x` along the bar's bottom edge (from its left end, or its right end for
// `x` below 0).
PowerUpTimers::Bar timerBar(platform::World& world, GameObject& under, const char* name, float x,
                            const platform::Image& icon, Rgba color, float fillLength) {
    constexpr float kRowHeight = 40.0f, kIconWidth = 80.0f, kTrackHeight = 14.0f, kGap = 14.0f;
    GameObject& root = uiObject(world, name, under);
    const float rowWidth = kIconWidth + kGap + fillLength;
    const Vec2 anchor{x < 0.0f ? 1.0f : 0.0f, 0.0f};
    auto& rootRect = root.addComponent<platform::RectTransform>();
    rootRect.place(anchor, {x, -6.0f}, {rowWidth, kRowHeight});
    rootRect.pivot = {anchor.x, 1.0f};
    PowerUpTimers::Bar bar;
    bar.root = &root;

    GameObject& iconObject = uiObject(world, "Icon", root);
    iconObject.addComponent<platform::RectTransform>().place(
        {0.0f, 0.5f}, {kIconWidth * 0.5f, 0.0f}, {kIconWidth, kRowHeight});
    auto& iconImage =
        iconObject.addComponent<platform::UiImage>(Rgba{1.0f, 1.0f, 1.0f, 1.0f}, icon);
    iconImage.preserveAspect = true;
    iconImage.blocksPointer = false;
    bar.icon = &iconImage;

    GameObject& track = uiObject(world, "Track", root);
    auto& trackRect = track.addComponent<platform::RectTransform>();
    trackRect.place({0.0f, 0.5f}, {kIconWidth + kGap, 0.0f}, {fillLength, kTrackHeight});
    trackRect.pivot = {0.0f, 0.5f};
    track.addComponent<platform::UiImage>(Rgba{1.0f, 1.0f, 1.0f, 0.14f}).blocksPointer = false;

    GameObject& fill = uiObject(world, "Fill", track);
    auto& fillRect = fill.addComponent<platform::RectTransform>();
    fillRect.place({0.0f, 0.5f}, {0.0f, 0.0f}, {fillLength, kTrackHeight});
    fillRect.pivot = {0.0f, 0.5f};
    auto& fillImage = fill.addComponent<platform::UiImage>(color);
    fillImage.blocksPointer = false;
    bar.fill = &fillRect;
    bar.fillImage = &fillImage;
    root.setActive(false);
    return bar;
}

// The gun's and a width change's time left, in the strip of field just
// under the HUD bar, above the highest row of bricks.
void addPowerUpTimers(platform::World& world, GameObject& bar, const GameLooks& looks) {
    GameObject& o = uiObject(world, "PowerUpTimers", bar);
    auto& timers = o.addComponent<PowerUpTimers>();
    timers.widerIcon = looks.wider;
    timers.narrowerIcon = looks.narrower;
    timers.gun =
        timerBar(world, bar, "GunTimer", 40.0f, looks.gun, timers.gunColor, timers.fillLength);
    timers.width = timerBar(world, bar, "WidthTimer", -160.0f, looks.wider, timers.widerColor,
                            timers.fillLength);
}

// The dark bar along the top of the field.
GameObject& addHudBar(platform::World& world, GameObject& field) {
    GameObject& bar = uiObject(world, "HudBar", field);
    auto& barRect = bar.addComponent<platform::RectTransform>();
    barRect.stretch({0.0f, 1.0f}, {1.0f, 1.0f});
    barRect.pivot = {0.5f, 1.0f};
    barRect.sizeDelta = {0.0f, kBarHeight};
    barRect.anchoredPosition = {0.0f, 0.0f};
    // A touch on the bar still steers and launches; only its pause button takes presses.
    bar.addComponent<platform::UiImage>(Rgba{0.03f, 0.04f, 0.09f, 1.0f}).blocksPointer = false;
    return bar;
}

// The HUD's five texts in two rows on the bar, wired to a UIManager on the
// canvas.
game::UIManager& addHudTexts(platform::World& world, GameObject& canvas, GameObject& bar,
                             const std::string& bestScoreKey) {
    // Below a safe margin for notches and status bars.
    constexpr float kRow1 = -kSafeTop, kRow2 = -kSafeTop - 76.0f;
    // The right end of the bar holds the pause button.
    constexpr float kRightEnd = -160.0f;
    constexpr float kLineHeight = 66.0f;
    auto& hud = world.createObject("HUD", &canvas).addComponent<game::UIManager>();
    hud.bestScoreKey = bestScoreKey;
    hud.ScoreText = &S::label(bar, "Score", "SCORE:00000", {0.0f, 1.0f}, {40.0f, kRow1},
                              {500, kLineHeight}, kHudFont, kAccent, TextAlign::Left);
    hud.hiScoreTxt = &S::label(bar, "HiScore", "Hi Score:00000", {1.0f, 1.0f}, {kRightEnd, kRow1},
                               {520, kLineHeight}, kHudFont, kHudText, TextAlign::Right);
    hud.LivesText = &S::label(bar, "Lives", "LIVES: 3", {0.0f, 1.0f}, {40.0f, kRow2},
                              {300, kLineHeight}, kHudFont, kHudText, TextAlign::Left);
    hud.levelText = &S::label(bar, "Level", "Level:  1", {0.5f, 1.0f}, {-150.0f, kRow2},
                              {300, kLineHeight}, kHudFont, kHudText);
    hud.Target = &S::label(bar, "Target", "TARGET: 0 / 0", {1.0f, 1.0f}, {kRightEnd, kRow2},
                           {420, kLineHeight}, kHudFont, kHudText, TextAlign::Right);
    for (platform::TextLabel* l : {hud.ScoreText.get(), hud.hiScoreTxt.get()})
        l->style = platform::FontStyle::Bold;
    bar.addComponent<HudPlacement>().setLines({hud.ScoreText.get(), hud.hiScoreTxt.get(),
                                               hud.LivesText.get(), hud.levelText.get(),
                                               hud.Target.get()});
    return hud;
}

// How to launch and steer, low in the field, with the driver that shows it.
LaunchHint& addLaunchHint(platform::World& world, GameObject& field) {
    auto& hint =
        S::label(field, "LaunchHint", "TAP TO LAUNCH\nhold the left or right half to steer",
                 {0.5f, 0.0f}, {0.0f, 430.0f}, {1000, 140}, 46.0f, kHudText);
    hint.blocksPointer = false;
    auto& hintDriver = world.createObject("LaunchHintDriver", &field).addComponent<LaunchHint>();
    hintDriver.label = &hint;
    return hintDriver;
}

// The level banner with its driver, and the lost-ball banner (hidden), both
// in the open field between the lowest row a level can have and the launch
// hint, where no brick makes them hard to read; under the panels. Returns
// the lost-ball banner.
platform::TextLabel& addBanners(platform::World& world, GameObject& field) {
    auto& banner = S::label(field, "LevelBanner", "Level 1", {0.5f, 0.5f}, {0.0f, -225.0f},
                            {1000, 170}, 130.0f, {1.0f, 1.0f, 1.0f, 1.0f});
    banner.style = platform::FontStyle::Bold;
    world.createObject("LevelBannerDriver", &field).addComponent<LevelBanner>().label = &banner;
    // In the same open field: a level banner never shows after a lost ball.
    auto& lost = S::label(field, "LostBallBanner", LostBallCue::kLostLine, {0.5f, 0.5f},
                          {0.0f, -225.0f}, {1040, 170}, 84.0f, S::kDanger);
    lost.style = platform::FontStyle::Bold;
    lost.visible = false;
    return lost;
}

// The game-over and victory panels over the whole canvas, inactive, each
// told of the HUD.
void addEndPanels(platform::World& world, GameObject& canvas, game::GameManager& gameManager,
                  const GameLooks& looks, const std::string& bestScoreKey, game::UIManager& hud,
                  GameHud& out) {
    // Read before this game can beat it.
    const int bestBefore =
        bestScoreKey.empty() ? 0 : static_cast<int>(world.settings().getInt(bestScoreKey));
    GameObject* gameOver = nullptr;
    GameObject* victory = nullptr;
    const PanelButtons over =
        panel(world, canvas, gameOver, "GameOverPanel", "GAME OVER", kGameOverColor,
              "Back to the menu in a moment", gameManager, looks.gameOver, bestBefore);
    out.gameOverRestart = over.restart;
    out.gameOverMenu = over.menu;
    out.gameOverLine = over.line;
    // Nothing else follows a victory: the panel itself leads back to the menu.
    const PanelButtons won =
        panel(world, canvas, victory, "VictoryPanel", "VICTORY!", kVictoryColor,
              "Every level cleared", gameManager, looks.victory, bestBefore);
    out.victoryRestart = won.restart;
    out.victoryMenu = won.menu;
    out.gameOverPanel = gameOver;
    out.victoryPanel = victory;
    for (GameObject* end : {gameOver, victory}) end->getComponent<EndPanel>()->hud = hud;
}

}  // namespace

GameHud buildGameHud(platform::World& world, game::GameManager& gameManager, const GameLooks& looks,
                     const std::string& bestScoreKey) {
    // Over the whole window, so that the HUD can stand beside the field.
    const S::WindowCanvas frame = S::windowCanvas(world, "GameCanvas");
    GameObject& bar = addHudBar(world, frame.field);
    game::UIManager& hud = addHudTexts(world, frame.canvas, bar, bestScoreKey);
    addPowerUpTimers(world, bar, looks);
    GameHud out;
    out.hud = hud;
    out.launchHint = addLaunchHint(world, frame.field);
    out.lostBallBanner = &addBanners(world, frame.field);
    addEndPanels(world, frame.canvas, gameManager, looks, bestScoreKey, hud, out);
    return out;
}

void prepareHudLooks(platform::World& world) {
    made_looks::prepareBox(world, made_looks::buttonBox({520, 150}));
    made_looks::prepareBox(world, endPanelBox(kPanelButtonStep, kGameOverColor));
    made_looks::prepareBox(world, endPanelBox(kPanelButtonStep, kVictoryColor));
}

}  // namespace app
