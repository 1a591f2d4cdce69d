/*
 * Fills in and sounds an end panel each time its object is activated; each reference is tested
 * first, so a scene may leave parts unset.
 */
#include "app/scenes/game/end_panel.h"

#include "frontend/high_score_ticket.h"
#include "frontend/pause_menu.h"
#include "game/game_manager.h"
#include "game/hud_text.h"
#include "game/ui_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/ui/text_label.h"

namespace app {

void EndPanel::onEnable() {
    // The HUD keeps the score it last showed; the panel shows it as it stands.
    const int score = game::UIManager::GlobalScore;
    if (auto* l = scoreLine.get()) l->setText(game::hud::scoreLine(score));
    // Measured against the best from before the game, since play may already have raised the
    // stored one; an equal score is no new best.
    if (auto* l = bestLine.get())
        l->setText(score > bestBefore ? kNewBest : game::hud::hiScoreLine(bestBefore));
    if (auto* p = pause.get()) p->PlayEnded();
    if (auto* s = jingle.get()) s->play();
    if (auto* h = hud.get()) {
        if (h->LivesText && h->referee)
            h->LivesText->setText(game::hud::livesLine(h->referee->Lives));
        h->StoreBest();
    }
    if (auto* t = ticket.get()) t->GameEnded();
}

}  // namespace app
