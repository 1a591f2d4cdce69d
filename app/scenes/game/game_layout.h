#pragma once
// Measures of the game scene's playfield (world units) and the collision
// categories of its colliders. The camera shows 12 units from top to bottom
// on a 9:16 portrait screen.

namespace app::layout {

inline constexpr float kCameraHalfHeight = 6.0f;
// Inner faces of the walls.
inline constexpr float kFieldLeft = -3.25f;
inline constexpr float kFieldRight = 3.25f;
inline constexpr float kFieldTop = 4.4f;
inline constexpr float kWallThickness = 0.5f;
// The glowing line along the walls' inner faces.
inline constexpr float kWallEdgeWidth = 0.05f;

inline constexpr float kPaddleY = -4.8f;
inline constexpr float kDeathWallY = -5.9f;

inline constexpr float kBallRadius = 0.11f;

// Twelve columns of 0.5-wide bricks, centred.
inline constexpr float kBrickWidth = 0.5f;
inline constexpr float kBrickHeight = 0.36f;
inline constexpr float kColumnStep = 0.52f;
inline constexpr float kFirstColumnX = -5.5f * kColumnStep;
inline constexpr float kFirstRowY = 3.9f;

// Collision categories.
inline constexpr int kWalls = 0;
inline constexpr int kBricks = 1;
inline constexpr int kBalls = 2;
inline constexpr int kPaddle = 3;
inline constexpr int kPowerUps = 4;
inline constexpr int kBullets = 5;
inline constexpr int kDeathWall = 6;

}  // namespace app::layout
