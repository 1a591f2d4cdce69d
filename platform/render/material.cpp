/*
 * Builds materials from a fixed list of shader names and answers lookups of their properties.
 * Floats, colours and textures live in separate maps, so one name can hold a value of each kind. A
 * failed lookup returns a fallback and passes through reportMiss(), which keeps a repeated read in
 * every frame from flooding the log.
 */
#include "platform/render/material.h"

#include <algorithm>
#include <array>

#include "platform/core/log.h"

namespace platform {

namespace {

// The first entry is the default that the constructor takes, so its place matters.
constexpr std::array<std::string_view, 5> kShaders = {
    "Sprites/Default", "Particles/Additive",   "Skybox/Gradient",
    "Hidden/Blit",     "Hidden/Tools/Resolve",
};

}  // namespace

Material::Material() : shader_(kShaders[0]) {}

Material Material::fromShader(std::string_view shaderName) {
    Material m;
    if (shaderExists(shaderName)) {
        m.shader_ = std::string(shaderName);
    } else {
        // The constructor has already set the default shader, so the message names what will
        // really be used.
        log::warning("unknown shader \"" + std::string(shaderName) + "\": using " + m.shader_);
    }
    return m;
}

bool Material::shaderExists(std::string_view shaderName) {
    for (auto s : kShaders)
        if (s == shaderName) return true;
    return false;
}

// Only the name is remembered, not the kind: after a missing float "_X", a missing colour "_X" on
// the same material stays silent. The list is copied with the material, so a copy does not repeat
// warnings already given.
void Material::reportMiss(std::string_view kind, const std::string& name) const {
    if (std::find(reportedMisses_.begin(), reportedMisses_.end(), name) != reportedMisses_.end())
        return;
    reportedMisses_.push_back(name);
    log::warning("material \"" + shader_ + "\" has no " + std::string(kind) + " \"" + name +
                 "\"; reading its fallback");
}

float Material::getFloat(const std::string& name, float fallback) const {
    auto it = floats_.find(name);
    if (it != floats_.end()) return it->second;
    reportMiss("float", name);
    return fallback;
}

Rgba Material::getColor(const std::string& name, Rgba fallback) const {
    auto it = colors_.find(name);
    if (it != colors_.end()) return it->second;
    reportMiss("color", name);
    return fallback;
}

TextureRef Material::getTexture(const std::string& name) const {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second;
    reportMiss("texture", name);
    return TextureRef{};
}

// Bypasses getTexture(), whose miss would log a warning for a material that is meant to be plain
// tint.
TextureRef Material::mainTexture() const {
    auto it = textures_.find(shader_property::kMainTex);
    return it == textures_.end() ? TextureRef{} : it->second;
}

Material defaultSkyMaterial() {
    Material sky = Material::fromShader("Skybox/Gradient");
    sky.setColor(shader_property::sky::kTopColor, {0.02f, 0.03f, 0.12f, 1.0f});
    sky.setColor(shader_property::sky::kHorizonColor, {0.20f, 0.26f, 0.45f, 1.0f});
    sky.setColor(shader_property::sky::kBottomColor, {0.03f, 0.02f, 0.06f, 1.0f});
    sky.setColor(shader_property::sky::kSunColor, {1.0f, 0.85f, 0.6f, 1.0f});
    sky.setFloat(shader_property::sky::kExponent, 1.5f);
    sky.setFloat(shader_property::sky::kSunSize, 0.04f);
    sky.setFloat(shader_property::sky::kStars, 0.5f);
    // Zero is set explicitly, so that reading the rotation is not logged as a miss.
    sky.setFloat(shader_property::sky::kRotation, 0.0f);
    return sky;
}

}  // namespace platform
