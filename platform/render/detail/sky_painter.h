#pragma once
// Draws the procedural sky without shading every pixel each frame. Turning
// the sky about the vertical axis leaves its gradient in place (it depends on
// the height of the view direction alone), so the gradient is shaded once
// into a copy that each frame starts from. The moon's glow is added to it,
// round the moon alone, and the patches where the turning stars can show are
// shaded again with the whole sky's own colour, only at the pixels of a
// star, so that they look as they would in a whole-target pass.

#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/detail/gpu.h"
#include "platform/render/material.h"

namespace platform::detail {

class SkyPainter {
  public:
    SkyPainter() = default;
    ~SkyPainter();
    SkyPainter(const SkyPainter&) = delete;
    SkyPainter& operator=(const SkyPainter&) = delete;

    bool init(std::string& error);
    // Draws the sky into `rows` of the bound target. `viewProjection` maps view
    // directions of the sky's space to the target's clip space; `wholeSky` is
    // the program that shades every pixel; `covered` boxes of clip space that
    // are drawn over opaquely later, where no star need be shaded. Returns the
    // draw calls made.
    int draw(Target& target, PixelRect rows, const Mat4& viewProjection, const Material& sky,
             Program& wholeSky, const std::vector<AxisBox>& covered = {});

    // A star cell of the sky's lattice: floor(direction × kCellsPerUnit).
    struct Cell {
        int x, y, z;
    };
    static constexpr float kCellsPerUnit = 180.0f;
    // The cells on the unit sphere, above the height where stars fade out,
    // that may hold a star at the given density, as the hash rounds on this
    // CPU or a GPU that fuses or reorders its arithmetic; a few more than do.
    static std::vector<Cell> starCandidates(float stars);
    // Whether the programs' hash of the cell could reach `threshold` as a GPU
    // rounds it; true for every cell that does and for a few that do not.
    static bool mayHoldStar(int x, int y, int z, float threshold);

  private:
    struct GradientKey {
        int width = 0, height = 0;
        bool upsideDown = false;
        PixelRect rows{};
        Mat4 viewProjection{0.0f};
        Rgba top{}, horizon{}, bottom{};
        float exponent = 0.0f;
        bool operator==(const GradientKey&) const = default;
    };
    void shadeGradient(const GradientKey& key, const Mat4& inverse, const Material& sky,
                       Program& wholeSky);
    void addStarPatches(const Mat4& toClip, Vec2 pixel, const std::vector<AxisBox>& covered);
    void addMoonPatch(const Mat4& toClip, float sunSize, Vec2 pixel);
    void addWholeGlow();

    Program stars_;  // shades the pixels of a star, leaves out the rest
    Program glow_;   // the moon's glow, to be added to the gradient
    GLuint vao_ = 0, vbo_ = 0;
    Target gradient_;
    GradientKey key_;
    bool haveGradient_ = false;
    std::vector<Cell> candidates_;
    float candidatesFor_ = -1.0f;
    std::vector<Vec3> candidateDirections_;  // of each candidate's centre, unit length
    // Clip-space x, y of the triangles of the star patches, and of the glow's.
    std::vector<float> corners_;
    std::vector<float> glowCorners_;
};

}  // namespace platform::detail
