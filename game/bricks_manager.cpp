#include "game/bricks_manager.h"

#include <algorithm>

#include "game/brick.h"
#include "game/game_manager.h"
#include "game/level_file.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace game {

void BricksManager::onStart() {
    bricksContainer = &world().createObject("BricksContainer");
    levelsData_ = LoadLevelsData();
    globalLevel = currentLevel_;
    GenerateBricks();
    const int count = static_cast<int>(levelsData_.size());
    // A start past the file's last level (the Levels panel's starts on a short
    // file of one's own) finds the levels run out, as a game cleared to its end.
    if (count > 0 && currentLevel_ >= count) {
        platform::log::warning("The level file ends at level " + std::to_string(count) +
                               "; a start at level " + std::to_string(currentLevel_ + 1) +
                               " finds none left");
        referee->ShowVictoryScreen();
        return;
    }
    // A first level without bricks could never be finished.
    if (InitialBricksCount == 0 && currentLevel_ >= 0 && currentLevel_ < count) LoadNextLevel();
}

std::vector<LevelGrid> BricksManager::LoadLevelsData() const {
    const auto text = world().resources().text(levelsResource);
    if (!text) {
        platform::log::error("No \"" + levelsResource + "\" resource: the playfield stays empty");
        return {};
    }
    LevelFile parsed;
    std::string error;
    if (!parseLevelFile(*text, levelsResource, parsed, error, {maxRows, maxCols})) {
        platform::log::error("Level file rejected: " + error);
        return {};
    }
    return std::move(parsed.levels);
}

platform::Image BricksManager::spriteFor(int hitPoints) const {
    if (Sprites.empty()) return {};
    const int i = std::clamp(hitPoints - 1, 0, static_cast<int>(Sprites.size()) - 1);
    return Sprites[static_cast<std::size_t>(i)];
}

platform::Image BricksManager::damagedSpriteFor(int hitPoints, int startingHitPoints) const {
    if (hitPoints >= startingHitPoints || CrackedSprites.empty()) return spriteFor(hitPoints);
    const int row = std::clamp(hitPoints - 1, 0, static_cast<int>(CrackedSprites.size()) - 1);
    const auto& stages = CrackedSprites[static_cast<std::size_t>(row)];
    if (stages.empty()) return spriteFor(hitPoints);
    // The share of hit points lost, over the stages: one hit of many cracks a
    // little, the last hit point left shows the most cracks.
    const int count = static_cast<int>(stages.size());
    const int lost = startingHitPoints - hitPoints;
    const int stage =
        std::clamp((lost * count + startingHitPoints - 1) / startingHitPoints, 1, count);
    return stages[static_cast<std::size_t>(stage - 1)];
}

platform::Rgba BricksManager::colorFor(int hitPoints) const {
    if (BrickColors.empty()) return {};
    const int i = std::clamp(hitPoints, 0, static_cast<int>(BrickColors.size()) - 1);
    return BrickColors[static_cast<std::size_t>(i)];
}

void BricksManager::GenerateBricks() {
    remainingBricks_.clear();
    Brick::bricksHit = 0;
    InitialBricksCount = 0;
    if (currentLevel_ < 0 || currentLevel_ >= static_cast<int>(levelsData_.size())) {
        // No such level (after the last one, or an empty level file): nothing to lay out,
        // and whatever panel is up stays up.
        return;
    }
    const LevelGrid& grid = levelsData_[static_cast<std::size_t>(currentLevel_)];
    int placed = 0;
    for (int r = 0; r < maxRows; ++r) {
        for (int c = 0; c < maxCols; ++c) {
            const int n = grid.at(r, c);
            if (n < 1) continue;
            const platform::Vec3 position{initialBrickSpawnPositionX + c * shiftAmount,
                                          initialBrickSpawnPositionY - r * kRowStep,
                                          -placed * kDepthStep};
            platform::GameObject& object =
                world().instantiate(brickTemplate, position, platform::identityRotation());
            Brick* brick = object.getComponent<Brick>();
            if (!brick) throw platform::MissingReference("the brick template makes no Brick");
            brick->Init(*bricksContainer, spriteFor(n), colorFor(n), n);
            remainingBricks_.emplace_back(*brick);
            ++placed;
        }
    }
    InitialBricksCount = placed;
    OnLevelLoaded.raise();
}

void BricksManager::ClearRemainingBricks() {
    for (const auto& brick : std::vector<platform::Ref<Brick>>(remainingBricks_))
        if (Brick* b = brick.get()) world().removeNow(b->gameObject());
    remainingBricks_.clear();
}

void BricksManager::forget(const Brick& brick) {
    std::erase_if(remainingBricks_,
                  [&brick](const platform::Ref<Brick>& b) { return b.get() == &brick; });
}

void BricksManager::LoadLevel(int level) {
    currentLevel_ = level;
    globalLevel = currentLevel_;
    ClearRemainingBricks();
    GenerateBricks();
}

void BricksManager::LoadNextLevel() {
    // A level without bricks counts as cleared at once: the loop goes on to
    // the next (one frame, however many there are in a row).
    do {
        for (const auto& effect : effectsLevels)
            if (platform::GameObject* o = effect.get()) o->setActive(false);
        if (!effectsLevels.empty()) {
            const int pick = world().random().index(static_cast<int>(effectsLevels.size()));
            if (platform::GameObject* o = effectsLevels[static_cast<std::size_t>(pick)].get())
                o->setActive(true);
        }
        ++currentLevel_;
        globalLevel = currentLevel_;
        if (currentLevel_ >= static_cast<int>(levelsData_.size())) {
            referee->ShowVictoryScreen();
            return;
        }
        ClearRemainingBricks();
        GenerateBricks();
    } while (InitialBricksCount == 0);
}

}  // namespace game
