#include "platform/render/material.h"

#include <array>

#include "platform/core/log.h"

namespace platform {

namespace {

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
        log::warning("unknown shader \"" + std::string(shaderName) + "\": using " + m.shader_);
    }
    return m;
}

bool Material::shaderExists(std::string_view shaderName) {
    for (auto s : kShaders)
        if (s == shaderName) return true;
    return false;
}

float Material::getFloat(const std::string& name, float fallback) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? fallback : it->second;
}

Rgba Material::getColor(const std::string& name, Rgba fallback) const {
    auto it = colours_.find(name);
    return it == colours_.end() ? fallback : it->second;
}

TextureRef Material::getTexture(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? TextureRef{} : it->second;
}

Material defaultSkyMaterial() {
    Material sky = Material::fromShader("Skybox/Gradient");
    sky.setColor("_TopColor", {0.02f, 0.03f, 0.12f, 1.0f});
    sky.setColor("_HorizonColor", {0.20f, 0.26f, 0.45f, 1.0f});
    sky.setColor("_BottomColor", {0.03f, 0.02f, 0.06f, 1.0f});
    sky.setColor("_SunColor", {1.0f, 0.85f, 0.6f, 1.0f});
    sky.setFloat("_Exponent", 1.5f);
    sky.setFloat("_SunSize", 0.04f);
    sky.setFloat("_Stars", 0.5f);
    sky.setFloat("_Rotation", 0.0f);
    return sky;
}

}  // namespace platform
