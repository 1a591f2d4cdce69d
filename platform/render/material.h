#pragma once
// Materials: a shader chosen by name plus the values it reads.
//
// Known shaders:
//   "Sprites/Default"       sprites, particles and UI: texture × tint, alpha blended
//   "Particles/Additive"    like Sprites/Default, added onto what is behind
//   "Skybox/Gradient"       procedural sky: colours "_TopColor", "_HorizonColor",
//                           "_BottomColor", "_SunColor"; floats "_Exponent" (gradient
//                           sharpness), "_SunSize" (0 hides the sun), "_Stars"
//                           (0..1 density), "_Rotation" (degrees about the vertical axis)
//   "Hidden/Blit"           plain copy of "_MainTex"
//   "Hidden/Tools/Resolve"  frame accumulation: texture "_HistoryTex", floats
//                           "_SampleIndex" and "_Samples" (the renders per frame, kept
//                           for the user). Pass 0 takes the source as render number
//                           _SampleIndex (1 for the second) and the history as the
//                           mean of the renders before it, and gives their mean, so
//                           all renders weigh the same; pass 1 halves the size, each
//                           output pixel the mean of a 2×2 block.
// A Material is a plain value: copying it makes an independent copy. Code
// names the properties through the constants below. Reading a property that
// was never set gives the fallback and logs a warning, once per material and
// name, so that a misspelt name shows.

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/image.h"
#include "platform/render/render_texture.h"

namespace platform {

// The property names of the known shaders.
namespace shader_property {
// Every shader that draws a texture.
inline constexpr const char* kMainTex = "_MainTex";
// "Skybox/Gradient".
namespace sky {
inline constexpr const char* kTopColor = "_TopColor";
inline constexpr const char* kHorizonColor = "_HorizonColor";
inline constexpr const char* kBottomColor = "_BottomColor";
inline constexpr const char* kSunColor = "_SunColor";
inline constexpr const char* kExponent = "_Exponent";
inline constexpr const char* kSunSize = "_SunSize";
inline constexpr const char* kStars = "_Stars";
inline constexpr const char* kRotation = "_Rotation";
}  // namespace sky
// "Hidden/Tools/Resolve".
namespace resolve {
inline constexpr const char* kHistoryTex = "_HistoryTex";
inline constexpr const char* kSampleIndex = "_SampleIndex";
inline constexpr const char* kSamples = "_Samples";
}  // namespace resolve
}  // namespace shader_property

// What a texture property refers to: nothing, an image or a render texture.
using TextureRef = std::variant<std::monostate, Image, RenderTexture>;

class Material {
  public:
    // "Sprites/Default".
    Material();
    // A material of the named shader. An unknown name is logged and gives
    // "Sprites/Default", so drawing goes on.
    static Material fromShader(std::string_view shaderName);
    static bool shaderExists(std::string_view shaderName);

    [[nodiscard]] const std::string& shaderName() const { return shader_; }

    void setFloat(const std::string& name, float value) { floats_[name] = value; }
    [[nodiscard]] float getFloat(const std::string& name, float fallback = 0.0f) const;
    [[nodiscard]] bool hasFloat(const std::string& name) const { return floats_.count(name) != 0; }

    void setColor(const std::string& name, Rgba value) { colors_[name] = value; }
    [[nodiscard]] Rgba getColor(const std::string& name, Rgba fallback = {}) const;
    [[nodiscard]] bool hasColor(const std::string& name) const { return colors_.count(name) != 0; }

    void setTexture(const std::string& name, TextureRef texture) {
        textures_[name] = std::move(texture);
    }
    [[nodiscard]] TextureRef getTexture(const std::string& name) const;

    // The main texture ("_MainTex") and its placement: texture coordinates are
    // uv × scale + offset, so a growing offset scrolls the picture (images
    // with TextureWrap::Repeat tile).
    // No main texture is no miss: it draws the tint alone.
    void setMainTexture(TextureRef texture) {
        setTexture(shader_property::kMainTex, std::move(texture));
    }
    [[nodiscard]] TextureRef mainTexture() const;
    [[nodiscard]] Vec2 mainTextureOffset() const { return offset_; }
    void setMainTextureOffset(Vec2 offset) { offset_ = offset; }
    [[nodiscard]] Vec2 mainTextureScale() const { return scale_; }
    void setMainTextureScale(Vec2 scale) { scale_ = scale; }

    [[nodiscard]] const std::map<std::string, float, std::less<>>& floats() const {
        return floats_;
    }
    [[nodiscard]] const std::map<std::string, Rgba, std::less<>>& colors() const { return colors_; }
    [[nodiscard]] const std::map<std::string, TextureRef, std::less<>>& textures() const {
        return textures_;
    }

  private:
    std::string shader_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Rgba, std::less<>> colors_;
    std::map<std::string, TextureRef, std::less<>> textures_;
    Vec2 offset_{0.0f};
    Vec2 scale_{1.0f};
    // Names whose miss was logged.
    mutable std::vector<std::string> reportedMisses_;

    void reportMiss(std::string_view kind, const std::string& name) const;
};

// The default procedural sky: deep blue overhead, a lighter horizon, a faint
// sun and a scattering of stars (so that "_Rotation" is visible).
[[nodiscard]] Material defaultSkyMaterial();

}  // namespace platform
