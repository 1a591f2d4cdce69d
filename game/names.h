#pragma once
// The names that link the game's subsystems at run time: the scenes loaded by
// name and the tags looked for on contact or across scene loads. Code names
// them through these constants, so that a misspelt name fails to compile
// instead of quietly matching nothing.

namespace game {

// Scenes, in build order.
namespace scene {
inline constexpr const char* kIntro = "Intro";
inline constexpr const char* kMenu = "Menu";
inline constexpr const char* kGame = "Game";
inline constexpr const char* kLevel1 = "Level1";
inline constexpr const char* kLevel2 = "Level2";
// The web page's first scene, before the intro; last, so the others keep
// their indices.
inline constexpr const char* kStart = "Start";
// The level editor ("MY LEVELS") and a game of the player's own levels.
inline constexpr const char* kEditor = "Editor";
inline constexpr const char* kOwnLevels = "OwnLevels";
}  // namespace scene

namespace tag {
inline constexpr const char* kBall = "Ball";
inline constexpr const char* kPaddle = "Paddle";
inline constexpr const char* kDeathWall = "DeathWall";
// The interface canvas kept across scene loads.
inline constexpr const char* kCanvas = "Canvas";
// The music object kept across scene loads.
inline constexpr const char* kMusic = "Music";
}  // namespace tag

}  // namespace game
