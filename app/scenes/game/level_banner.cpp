/*
 * Shows the number of a newly loaded level and fades it in and out. While enabled it listens for
 * the level-loaded event; the handler filters out repeats and starts a sequence that drives the
 * label's alpha frame by frame.
 */
#include "app/scenes/game/level_banner.h"

#include <algorithm>
#include <string>

#include "game/bricks_manager.h"
#include "platform/core/world.h"
#include "platform/ui/text_label.h"

namespace app {

void LevelBanner::onCreate() {
    setAlpha(0.0f);
}

void LevelBanner::onEnable() {
    game::BricksManager::OnLevelLoaded.add(this, &LevelBanner::onLevelLoaded);
}

void LevelBanner::onDisable() {
    game::BricksManager::OnLevelLoaded.remove(this, &LevelBanner::onLevelLoaded);
}

void LevelBanner::onLevelLoaded() {
    const int level = game::BricksManager::globalLevel;
    // Starts at -1, so level 0 counts as new and reads "Level 1"; the same level laid out again
    // shows nothing.
    if (level == shownLevel_) return;
    shownLevel_ = level;
    if (auto* l = label.get()) l->setText("Level " + std::to_string(level + 1));
    // Two running sequences would both write the alpha.
    stopSequences("show");
    startSequence(show(), "show");
}

platform::Sequence LevelBanner::show() {
    float t = 0.0f;
    const float total = fadeIn + hold + fadeOut;
    while (t < total) {
        // With the defaults, 0.075 s gives 0.5 on the way in and 1.35 s gives 0.5 on the way out.
        const float a = t < fadeIn          ? t / fadeIn
                        : t < fadeIn + hold ? 1.0f
                                            : 1.0f - (t - fadeIn - hold) / fadeOut;
        setAlpha(std::clamp(a, 0.0f, 1.0f));
        co_await platform::nextFrame();
        t += world().clock().deltaTime();
    }
    setAlpha(0.0f);
}

void LevelBanner::setAlpha(float a) {
    platform::TextLabel* l = label.get();
    if (!l) return;
    l->color.a = a;
    l->visible = a > 0.0f;
}

}  // namespace app
