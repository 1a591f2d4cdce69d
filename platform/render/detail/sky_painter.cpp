#include "platform/render/detail/sky_painter.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/detail/shaders.h"

namespace platform::detail {

namespace {

constexpr float kPi = 3.14159265358979f;
// Stars fade in from this height of the view direction; below it none show.
constexpr float kStarsFrom = -0.1f;
constexpr int kMoonRim = 16;

void setMaterialUniforms(Program& program, const Material& m) {
    for (const auto& [name, value] : m.floats())
        if (GLint at = program.uniform(name); at >= 0) glUniform1f(at, value);
    for (const auto& [name, c] : m.colors())
        if (GLint at = program.uniform(name); at >= 0) glUniform4f(at, c.r, c.g, c.b, c.a);
}

float fraction(float x) {
    return x - std::floor(x);
}

// The sky's space to the target's clip space: the programs turn a view
// direction d into the sky's by +degrees about the vertical axis, so a sky
// direction shows where the view direction turned back by as much points.
Mat4 skyToClip(const Mat4& viewProjection, float degrees) {
    const float a = degrees * (kPi / 180.0f);
    const float c = std::cos(a), s = std::sin(a);
    Mat4 unturn(1.0f);  // columns: the images of the sky's axes
    unturn[0] = Vec4(c, 0.0f, -s, 0.0f);
    unturn[2] = Vec4(s, 0.0f, c, 0.0f);
    return viewProjection * unturn;
}

struct Projected {
    Vec2 at;
    bool inFront;
};
Projected project(const Mat4& viewProjection, Vec3 direction) {
    const Vec4 clip = viewProjection * Vec4(direction, 1.0f);
    if (clip.w <= 1e-6f) return {{}, false};
    return {{clip.x / clip.w, clip.y / clip.w}, true};
}

}  // namespace

bool SkyPainter::mayHoldStar(int cellX, int cellY, int cellZ, float threshold) {
    // The last step multiplies numbers up to about 250 000, whose fraction
    // depends on every rounding: a GPU may fuse the first step's multiply and
    // add, and may pair the four factors of the product in any order. A cell
    // is kept when any of those roundings gives a star.
    const auto step = [](float p, bool fused) {
        return fraction(fused ? std::fma(p, 0.3183099f, 0.1f) : p * 0.3183099f + 0.1f) * 17.0f;
    };
    const auto star = [threshold](float product) { return fraction(product) >= threshold; };
    for (const bool fused : {false, true}) {
        const float x = step(static_cast<float>(cellX), fused);
        const float y = step(static_cast<float>(cellY), fused);
        const float z = step(static_cast<float>(cellZ), fused);
        const std::array<float, 4> f{x, y, z, x + y + z};
        // Worked out exactly first: far from the threshold no rounding matters.
        const double exact = static_cast<double>(f[0]) * f[1] * f[2] * f[3];
        const double unit = exact > 1.0 ? std::ldexp(1.0, std::ilogb(exact) - 23) : 0x1p-23;
        const double hash = exact - std::floor(exact);
        if (hash < threshold - 8.0 * unit && hash > 8.0 * unit) continue;
        // Within a unit or so of the threshold the GPU's rounding decides.
        if (hash >= threshold - 1.5 * unit) return true;
        for (int a = 0; a < 4; ++a)
            for (int b = a + 1; b < 4; ++b) {
                int rest[2], n = 0;
                for (int k = 0; k < 4; ++k)
                    if (k != a && k != b) rest[n++] = k;
                const float pair = f[static_cast<std::size_t>(a)] * f[static_cast<std::size_t>(b)];
                const float c = f[static_cast<std::size_t>(rest[0])];
                const float d = f[static_cast<std::size_t>(rest[1])];
                if (star((pair * c) * d) || star((pair * d) * c) || star(pair * (c * d)))
                    return true;
            }
    }
    return false;
}

std::vector<SkyPainter::Cell> SkyPainter::starCandidates(float stars) {
    std::vector<Cell> out;
    const float threshold = 1.0f - 0.02f * stars;
    const int n = static_cast<int>(kCellsPerUnit);
    const auto lowest = [](int i) {
        return (i <= 0 && i + 1 >= 0)
                   ? 0.0f
                   : std::min(std::abs(static_cast<float>(i)), std::abs(static_cast<float>(i + 1)));
    };
    const auto highest = [](int i) {
        return std::max(std::abs(static_cast<float>(i)), std::abs(static_cast<float>(i + 1)));
    };
    const float lowestY = kStarsFrom * kCellsPerUnit;
    for (int x = -n - 1; x <= n; ++x) {
        for (int y = -n - 1; y <= n; ++y) {
            if (static_cast<float>(y + 1) <= lowestY) continue;
            const float inner =
                (lowest(x) * lowest(x) + lowest(y) * lowest(y)) / (kCellsPerUnit * kCellsPerUnit);
            const float outer = (highest(x) * highest(x) + highest(y) * highest(y)) /
                                (kCellsPerUnit * kCellsPerUnit);
            const float slack = 1e-3f;
            if (inner > 1.0f + slack) continue;
            const float zNear = std::sqrt(std::max(0.0f, 1.0f - slack - outer)) * kCellsPerUnit;
            const float zFar = std::sqrt(std::max(0.0f, 1.0f + slack - inner)) * kCellsPerUnit;
            // Cells with z in [zNear, zFar] and in [-zFar, -zNear], merged where they meet.
            const int upFrom = static_cast<int>(std::floor(zNear));
            const int upTo = static_cast<int>(std::floor(zFar));
            const int downFrom = static_cast<int>(std::floor(-zFar));
            const int downTo = static_cast<int>(std::floor(-zNear));
            const auto consider = [&](int z) {
                if (mayHoldStar(x, y, z, threshold)) out.push_back({x, y, z});
            };
            if (downTo >= upFrom) {
                for (int z = downFrom; z <= upTo; ++z) consider(z);
            } else {
                for (int z = downFrom; z <= downTo; ++z) consider(z);
                for (int z = upFrom; z <= upTo; ++z) consider(z);
            }
        }
    }
    return out;
}

SkyPainter::~SkyPainter() {
    destroyTarget(gradient_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool SkyPainter::init(std::string& error) {
    using namespace shaders;
    const std::string stars = std::string(kSkyShading) + kSkyStarFragmentMain;
    const std::string glow = std::string(kSkyShading) + kSkyGlowFragmentMain;
    if (!stars_.build(kSkyPatchVertex, stars.c_str(), error) ||
        !glow_.build(kSkyPatchVertex, glow.c_str(), error))
        return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

void SkyPainter::shadeGradient(const GradientKey& key, const Mat4& inverse, const Material& sky,
                               Program& wholeSky) {
    if (!gradient_.framebuffer || gradient_.width != key.width || gradient_.height != key.height) {
        destroyTarget(gradient_);
        std::string error;
        if (!createTarget(gradient_, key.width, key.height, 0, TextureFormat::Rgba8, error)) {
            destroyTarget(gradient_);
            return;
        }
    }
    gradient_.upsideDown = key.upsideDown;
    bindColorOnly(gradient_);
    wholeSky.use();
    glUniformMatrix4fv(wholeSky.uniform("uInverseViewProjection"), 1, GL_FALSE, &inverse[0][0]);
    for (const char* name : {"_TopColor", "_HorizonColor", "_BottomColor"}) {
        const Rgba c = sky.getColor(name);
        glUniform4f(wholeSky.uniform(name), c.r, c.g, c.b, c.a);
    }
    glUniform1f(wholeSky.uniform("_Exponent"), key.exponent);
    glUniform1f(wholeSky.uniform("_Rotation"), 0.0f);
    glUniform1f(wholeSky.uniform("_SunSize"), 0.0f);
    glUniform1f(wholeSky.uniform("_Stars"), 0.0f);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    key_ = key;
    haveGradient_ = true;
}

void SkyPainter::addWholeGlow() {
    glowCorners_.insert(glowCorners_.end(), {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1});
}

void SkyPainter::addStarPatches(const Mat4& toClip, Vec2 pixel,
                                const std::vector<AxisBox>& covered) {
    constexpr float kReach = 1.2f;  // a cell this far out of the target cannot reach into it
    const float unit = 1.0f / kCellsPerUnit;
    // Every direction that projects within kReach of the target lies inside
    // the pyramid of the directions to its corners, so inside the cone round
    // the view's axis that holds them: a dot product rules out most cells
    // before the projection does. A cone as wide as a half-space holds no
    // such promise, and is not used.
    const Mat4 toSky = glm::inverse(toClip);
    const auto direction = [&toSky](float x, float y, Vec3& out) {
        const Vec4 far = toSky * Vec4(x, y, 1.0f, 1.0f);
        if (std::abs(far.w) <= 1e-12f) return false;
        out = glm::normalize(Vec3(far) / far.w);
        return true;
    };
    Vec3 axis(0.0f);
    // Only a perspective projection (w depending on the direction) makes a cone of directions.
    const bool perspective = Vec3(toClip[0][3], toClip[1][3], toClip[2][3]) != Vec3(0.0f);
    bool useCone = perspective && direction(0.0f, 0.0f, axis);
    float cosLimit = 1.0f;
    for (const float x : {-kReach, kReach})
        for (const float y : {-kReach, kReach}) {
            Vec3 d(0.0f);
            useCone = useCone && direction(x, y, d);
            cosLimit = std::min(cosLimit, glm::dot(d, axis));
        }
    useCone = useCone && cosLimit > 0.01f;
    cosLimit -= 1e-4f;  // rounding of the directions
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        if (useCone && glm::dot(candidateDirections_[i], axis) < cosLimit) continue;
        const Cell& cell = candidates_[i];
        const Vec3 corner(static_cast<float>(cell.x) * unit, static_cast<float>(cell.y) * unit,
                          static_cast<float>(cell.z) * unit);
        const Projected centre = project(toClip, corner + Vec3(0.5f * unit));
        if (!centre.inFront || std::abs(centre.at.x) > kReach || std::abs(centre.at.y) > kReach)
            continue;
        Vec2 low(1e9f), high(-1e9f);
        bool inFront = true;
        for (int i = 0; i < 8 && inFront; ++i) {
            const Vec3 c =
                corner + Vec3(i & 1 ? unit : 0.0f, i & 2 ? unit : 0.0f, i & 4 ? unit : 0.0f);
            const Projected p = project(toClip, c);
            inFront = p.inFront;
            low = glm::min(low, p.at);
            high = glm::max(high, p.at);
        }
        if (!inFront) continue;
        // The directions in the cell run through the hull of its corners; a
        // pixel more on each side keeps rounding from cutting an edge.
        low = glm::max(low - pixel, Vec2(-1.0f));
        high = glm::min(high + pixel, Vec2(1.0f));
        if (low.x >= high.x || low.y >= high.y) continue;
        const AxisBox patch{low.x, low.y, high.x, high.y};
        if (std::any_of(covered.begin(), covered.end(),
                        [&patch](const AxisBox& b) { return b.holds(patch); }))
            continue;
        corners_.insert(corners_.end(), {low.x, low.y, high.x, low.y, high.x, high.y, low.x, low.y,
                                         high.x, high.y, low.x, high.y});
    }
}

void SkyPainter::addMoonPatch(const Mat4& toClip, float sunSize, Vec2 pixel) {
    if (sunSize <= 0.0f) return;
    const float cosine = 1.0f - sunSize;
    if (cosine <= 0.5f) {  // a moon this large is cheaper shaded everywhere
        addWholeGlow();
        return;
    }
    const float tangent = std::sqrt(1.0f - cosine * cosine) / cosine;
    // The moon lights directions within its angle of its centre: a cone, whose
    // cut by the plane one unit along its axis a polygon around the circle holds.
    const Vec3 axis = glm::normalize(Vec3(0.0f, 0.25f, -1.0f));
    const Vec3 u = glm::normalize(glm::cross(axis, Vec3(0.0f, 1.0f, 0.0f)));
    const Vec3 v = glm::cross(u, axis);
    const float radius = tangent / std::cos(kPi / kMoonRim);
    const Projected centre = project(toClip, axis);
    if (!centre.inFront) return;
    std::array<Vec2, kMoonRim> rim{};
    for (int i = 0; i < kMoonRim; ++i) {
        const float phi = 2.0f * kPi * static_cast<float>(i) / kMoonRim;
        const Projected p =
            project(toClip, axis + radius * (std::cos(phi) * u + std::sin(phi) * v));
        if (!p.inFront) {  // the moon reaches round beside the viewer
            addWholeGlow();
            return;
        }
        const Vec2 out = p.at - centre.at;
        const float length = glm::length(out);
        rim[static_cast<std::size_t>(i)] =
            length > 0.0f ? p.at + out / length * 2.0f * glm::length(pixel) : p.at;
    }
    Vec2 low(1e9f), high(-1e9f);
    for (const Vec2& p : rim) {
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    if (high.x < -1.0f || low.x > 1.0f || high.y < -1.0f || low.y > 1.0f) return;
    for (int i = 0; i < kMoonRim; ++i) {
        const Vec2 a = rim[static_cast<std::size_t>(i)];
        const Vec2 b = rim[static_cast<std::size_t>((i + 1) % kMoonRim)];
        glowCorners_.insert(glowCorners_.end(), {centre.at.x, centre.at.y, a.x, a.y, b.x, b.y});
    }
}

int SkyPainter::draw(Target& target, PixelRect rows, const Mat4& viewProjection,
                     const Material& sky, Program& wholeSky, const std::vector<AxisBox>& covered) {
    const Mat4 inverse = glm::inverse(viewProjection);
    GradientKey key;
    key.width = target.width;
    key.height = target.height;
    key.upsideDown = target.upsideDown;
    key.rows = rows;
    key.viewProjection = viewProjection;
    key.top = sky.getColor("_TopColor");
    key.horizon = sky.getColor("_HorizonColor");
    key.bottom = sky.getColor("_BottomColor");
    key.exponent = sky.getFloat("_Exponent");
    int drawCalls = 0;
    const bool scissored = glIsEnabled(GL_SCISSOR_TEST);
    if (!haveGradient_ || !(key == key_)) {
        shadeGradient(key, inverse, sky, wholeSky);
        ++drawCalls;
    }
    if (!haveGradient_) {  // no copy to start from: shade it all
        bindColorOnly(target);
        wholeSky.use();
        glUniformMatrix4fv(wholeSky.uniform("uInverseViewProjection"), 1, GL_FALSE, &inverse[0][0]);
        setMaterialUniforms(wholeSky, sky);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        return drawCalls + 1;
    }
    // A same-size, unscissored copy is a plain memory copy on the software rasteriser.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, gradient_.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER,
                      target.colorFramebuffer ? target.colorFramebuffer : target.framebuffer);
    glBlitFramebuffer(rows.x, rows.y, rows.x + rows.width, rows.y + rows.height, rows.x, rows.y,
                      rows.x + rows.width, rows.y + rows.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    bindColorOnly(target);
    if (scissored) glEnable(GL_SCISSOR_TEST);
    ++drawCalls;

    const float stars = sky.getFloat("_Stars");
    if (stars != candidatesFor_) {
        candidates_ = stars > 0.0f ? starCandidates(stars) : std::vector<Cell>{};
        candidatesFor_ = stars;
        candidateDirections_.clear();
        for (const Cell& cell : candidates_)
            candidateDirections_.push_back(
                glm::normalize((Vec3(static_cast<float>(cell.x), static_cast<float>(cell.y),
                                     static_cast<float>(cell.z)) +
                                Vec3(0.5f)) /
                               kCellsPerUnit));
    }
    const float rotation = sky.getFloat("_Rotation");
    const Vec2 pixel(2.0f / static_cast<float>(std::max(1, rows.width)),
                     2.0f / static_cast<float>(std::max(1, rows.height)));
    corners_.clear();
    glowCorners_.clear();
    const Mat4 turned = skyToClip(viewProjection, rotation);
    addStarPatches(turned, pixel, covered);
    addMoonPatch(turned, sky.getFloat("_SunSize"), pixel);
    if (corners_.empty() && glowCorners_.empty()) return drawCalls;

    // The glow first, added to the gradient (it needs only a few operations a
    // pixel, over an area far larger than the stars'); then the stars, each
    // pixel of one shaded whole, glow included, over it.
    const auto glowStart = static_cast<GLint>(corners_.size() / 2);
    corners_.insert(corners_.end(), glowCorners_.begin(), glowCorners_.end());
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners_.size() * sizeof(float)),
                 corners_.data(), GL_STREAM_DRAW);
    const auto drawPart = [&](Program& program, GLint first, GLsizei count) {
        if (count == 0) return;
        program.use();
        glUniformMatrix4fv(program.uniform("uInverseViewProjection"), 1, GL_FALSE, &inverse[0][0]);
        setMaterialUniforms(program, sky);
        glDrawArrays(GL_TRIANGLES, first, count);
        ++drawCalls;
    };
    applyBlend(Blend::Additive);
    drawPart(glow_, glowStart, static_cast<GLsizei>(glowCorners_.size() / 2));
    applyBlend(Blend::Opaque);
    drawPart(stars_, 0, glowStart);
    glBindVertexArray(0);
    return drawCalls;
}

}  // namespace platform::detail
