#pragma once
// Reads the levels from the "levels" text resource, lays the current level
// out as a grid of bricks under "BricksContainer", keeps the bricks still
// standing, and moves on to the next level until none is left.

#include <string>
#include <vector>

#include "game/level_grid.h"
#include "game/static_state.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/singleton.h"
#include "platform/core/template.h"
#include "platform/render/image.h"

namespace game {

class Brick;
class GameManager;

class BricksManager : public platform::Component, public platform::Singleton<BricksManager> {
  public:
    BricksManager() { disableFrameCalls(); }

    // --- Design names: kept as the game's design spells them ---
    // Raised at the end of every layout.
    static constexpr platform::Event<>& OnLevelLoaded = classState.onLevelLoaded;

    // World x of column 0 and y of row 0; horizontal distance between columns.
    float initialBrickSpawnPositionX = -1.96f;
    float initialBrickSpawnPositionY = 3.325f;
    float shiftAmount = 0.6f;
    platform::Template brickTemplate;
    // Entry n - 1: the look of a brick with n hit points left.
    std::vector<platform::Image> Sprites;
    // Entry n: the tint of a brick that starts with n hit points (entry 0 unused).
    std::vector<platform::Rgba> BrickColors;
    // Bricks of the current layout not yet destroyed, in layout order;
    // changed only by the layouts and forget().
    const std::vector<platform::Ref<Brick>>& RemainingBricks = remainingBricks_;
    // Every level of the "levels" resource, read on the first frame.
    const std::vector<LevelGrid>& LevelsData = levelsData_;
    int InitialBricksCount = 0;
    // Index into LevelsData of the level laid out; changed only by
    // startAtLevel() and the level changes below.
    const int& CurrentLevel = currentLevel_;
    // CurrentLevel, kept across scene loads (the HUD shows it plus one).
    static constexpr int& globalLevel = classState.globalLevel;
    // Decorations of which one is active after every change of level.
    std::vector<platform::ObjectRef> effectsLevels;

    void LoadNextLevel();
    void LoadLevel(int level);
    // --- end of design names ---

    // The look of a brick that started with more hit points than it has left:
    // entry [n - 1][k - 1] shows n left with k of three crack stages.
    std::vector<std::vector<platform::Image>> CrackedSprites;
    // Told when the level after the last one is asked for; wired by the scene.
    platform::Ref<GameManager> referee;
    // The text resource the levels are read from: the packaged "levels", or
    // a run of the player's own levels.
    std::string levelsResource = "levels";

    // Vertical distance between rows.
    static constexpr float kRowStep = 0.4f;
    // Each brick of a layout lies this much further back than the one before.
    static constexpr float kDepthStep = 0.0001f;

    // The level the first layout shows; set by the scene before its first frame.
    void startAtLevel(int level) { currentLevel_ = level; }
    // Takes a destroyed brick out of RemainingBricks.
    void forget(const Brick& brick);

    // The look for `hitPoints` left and the tint for `hitPoints` at the start;
    // values past the tables take their last entry.
    [[nodiscard]] platform::Image spriteFor(int hitPoints) const;
    [[nodiscard]] platform::Rgba colorFor(int hitPoints) const;
    // The look for `hitPoints` left of `startingHitPoints`: whole at the start,
    // cracking further with every hit point lost.
    [[nodiscard]] platform::Image damagedSpriteFor(int hitPoints, int startingHitPoints) const;

  protected:
    void onCreate() override { claimSingleton(this); }
    void onStart() override;
    void onDestroy() override { releaseSingleton(this); }

  private:
    // --- Design names: kept as the game's design spells them ---
    [[nodiscard]] std::vector<LevelGrid> LoadLevelsData() const;
    void GenerateBricks();
    void ClearRemainingBricks();

    int maxRows = 17;
    int maxCols = 12;
    platform::ObjectRef bricksContainer;
    // --- end of design names ---

    std::vector<platform::Ref<Brick>> remainingBricks_;
    std::vector<LevelGrid> levelsData_;
    int currentLevel_ = 0;
};

}  // namespace game
