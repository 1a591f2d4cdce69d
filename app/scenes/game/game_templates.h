#pragma once
// The templates of the game scene: ball, brick with its two effects, bullet
// and the five power-ups. Each copy paints nothing: the looks and sounds are
// made once and shared by every copy.

#include <vector>

#include "assets/sprites/game_sprites.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/template.h"
#include "platform/render/image.h"

namespace app {

// Looks and sounds shared by the copies of a scene, made once per world
// under the name kGameLooks.
struct GameLooks {
    std::vector<platform::Image> brickLooks;
    std::vector<std::vector<platform::Image>> crackedBrickLooks;
    std::vector<platform::Rgba> brickColors;
    platform::Image ball, paddle, barrel, bullet, shard, softDot, lightningGlow, muzzleFlash, ring,
        deathGlow, backdrop;
    platform::Image wider, narrower, lightning, multiBall, gun;
    platform::AudioClip ping, paddleHit, volley, knock, wall, buff, debuff, lost, lifeLost,
        levelCleared, gameOver, victory;

    static GameLooks make();
};
inline constexpr const char* kGameLooks = "game looks";

struct GameTemplates {
    platform::Template ball;
    platform::Template brick;
    platform::Template bullet;
    platform::Template widerPaddle;
    platform::Template narrowerPaddle;
    platform::Template lightning;
    platform::Template multiBall;
    platform::Template gun;
};

[[nodiscard]] GameTemplates makeGameTemplates(const GameLooks& looks);

}  // namespace app
