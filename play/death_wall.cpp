/*
 * Takes a ball that enters the trigger out of the manager's list at once, then starts its delayed
 * death, so the object outlives its place in the list.
 */
#include "play/death_wall.h"

#include "game/names.h"
#include "platform/core/game_object.h"
#include "platform/core/live_instance.h"
#include "platform/physics/collider_2d.h"
#include "play/ball.h"
#include "play/balls_manager.h"

namespace play {

void DeathWall::onTriggerEnter(platform::Collider2D& other) {
    platform::GameObject& object = other.gameObject();
    if (!object.compareTag(game::tag::kBall)) return;
    Ball* ball = object.getComponent<Ball>();
    if (!ball) return;
    platform::liveInstance<BallsManager>().remove(*ball);
    ball->Die();
}

}  // namespace play
