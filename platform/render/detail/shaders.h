#pragma once
// GLSL ES 3.00 sources of the renderer's programs.

namespace platform::detail::shaders {

// Batched quads: position, texture coordinates, colour. Sprites, particles,
// text and user interface.
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;
// Instanced camera-facing discs (InstancedPoint).
extern const char* const kPointVertex;
extern const char* const kPointFragment;
// A full-target triangle for the sky and copies.
extern const char* const kFullscreenVertex;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Patches of the sky, corners in clip space.
extern const char* const kSkyPatchVertex;
extern const char* const kBlitFragment;
extern const char* const kResolveAccumulateFragment;
extern const char* const kResolveReduceFragment;

}  // namespace platform::detail::shaders
