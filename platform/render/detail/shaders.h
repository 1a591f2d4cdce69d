#pragma once
// GLSL ES 3.00 sources of the renderer's programs.

namespace platform::detail::shaders {

// Batched quads: position, texture coordinates, colour. Sprites, particles,
// text and user interface.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
// Camera-facing, sphere-shaded discs (InstancedPoint): instanced quads, and
// point sprites of one vertex each. A fragment program is kPointShading
// followed by one of the two mains.
extern const char* const kPointVertex;
extern const char* const kPointSpriteVertex;
extern const char* const kPointShading;
extern const char* const kPointFragmentMain;
extern const char* const kPointSpriteFragmentMain;
// A full-target triangle for the sky and copies.
extern const char* const kFullscreenVertex;
extern const char* const kSkyVertex;
// Patches of the sky, corners in clip space.
extern const char* const kSkyPatchVertex;
// A sky fragment program is kSkyShading followed by one of the mains: the
// whole sky, its stars alone (leaving out every pixel without one), or the
// moon's glow alone (to be added).
extern const char* const kSkyShading;
extern const char* const kSkyFragmentMain;
extern const char* const kSkyStarFragmentMain;
extern const char* const kSkyGlowFragmentMain;
extern const char* const kBlitFragment;
extern const char* const kResolveAccumulateFragment;
extern const char* const kResolveReduceFragment;

}  // namespace platform::detail::shaders
