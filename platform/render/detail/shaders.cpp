#include "platform/render/detail/shaders.h"

namespace platform::detail::shaders {

const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kQuadFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

const char* const kPointVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec4 eye = uView * vec4(aCenterSize.xyz, 1.0);
    eye.xy += aCorner * (aCenterSize.w * 0.5);
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uProjection * eye;
}
)";

const char* const kPointSpriteVertex = R"(#version 300 es
layout(location = 1) in vec4 aCenterSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uProjection;
uniform float uPixelsPerUnit;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uProjection * (uView * vec4(aCenterSize.xyz, 1.0));
    // The disc's width in pixels at its distance, as the quad's would be.
    gl_PointSize = aCenterSize.w * uPixelsPerUnit / gl_Position.w;
}
)";

const char* const kPointShading = R"(#version 300 es
precision mediump float;
out vec4 fragColor;
// corner: the fragment's place on the disc, -1 to 1 both ways, up positive.
void shade(vec2 corner, vec4 color) {
    float r2 = dot(corner, corner);
    if (r2 > 1.0) discard;
    // A lit sphere seen from the front: light from the upper left.
    vec3 n = vec3(corner, sqrt(1.0 - r2));
    float light = 0.55 + 0.45 * max(dot(n, normalize(vec3(-0.4, 0.5, 0.75))), 0.0);
    fragColor = vec4(color.rgb * light, color.a);
}
)";

const char* const kPointFragmentMain = R"(
in vec2 vCorner;
in vec4 vColor;
void main() {
    shade(vCorner, vColor);
}
)";

const char* const kPointSpriteFragmentMain = R"(
in vec4 vColor;
// -1 where the target's rows are stored bottom up, so that up stays up.
uniform float uUpSign;
void main() {
    shade(vec2(gl_PointCoord.x * 2.0 - 1.0, (1.0 - gl_PointCoord.y * 2.0) * uUpSign), vColor);
}
)";

const char* const kFullscreenVertex = R"(#version 300 es
uniform float uFlipY;
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = vec2(p.x, mix(p.y, 1.0 - p.y, uFlipY));
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The camera sits at the origin of the sky's space, so the far-plane point
// under each pixel is its view direction; it varies linearly across the
// screen, so the vertices work it out.
const char* const kSkyVertex = R"(#version 300 es
uniform mat4 uInverseViewProjection;
uniform float _Rotation;
out vec3 vDirection;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 farPoint = uInverseViewProjection * vec4(p, 1.0, 1.0);
    vec3 d = farPoint.xyz / farPoint.w;
    // Turning the sky by +a about the vertical axis shows the direction turned by -a.
    float a = radians(_Rotation);
    vDirection = vec3(cos(a) * d.x - sin(a) * d.z, d.y, sin(a) * d.x + cos(a) * d.z);
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The same directions for patches of the target given in clip space: the
// sky's small bright parts, drawn over a copy of its gradient.
const char* const kSkyPatchVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
uniform mat4 uInverseViewProjection;
uniform float _Rotation;
out vec3 vDirection;
void main() {
    vec4 farPoint = uInverseViewProjection * vec4(aPosition, 1.0, 1.0);
    vec3 d = farPoint.xyz / farPoint.w;
    float a = radians(_Rotation);
    vDirection = vec3(cos(a) * d.x - sin(a) * d.z, d.y, sin(a) * d.x + cos(a) * d.z);
    gl_Position = vec4(aPosition, 0.0, 1.0);
}
)";

// The sky's colour as parts: the gradient by the height of the view
// direction, the moon's glow round its direction, and the stars, one to a
// cell of a lattice where a hash of the cell says so.
const char* const kSkyShading = R"(#version 300 es
precision highp float;
in vec3 vDirection;
uniform vec4 _TopColor;
uniform vec4 _HorizonColor;
uniform vec4 _BottomColor;
uniform vec4 _SunColor;
uniform float _Exponent;
uniform float _SunSize;
uniform float _Stars;
out vec4 fragColor;
float hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
vec3 gradient(vec3 dir) {
    float e = max(_Exponent, 0.01);
    if (dir.y >= 0.0) {
        return mix(_HorizonColor.rgb, _TopColor.rgb, pow(dir.y, 1.0 / e));
    }
    return mix(_HorizonColor.rgb, _BottomColor.rgb, pow(-dir.y, 1.0 / e));
}
float sunLight(vec3 dir) {
    vec3 sunDir = normalize(vec3(0.0, 0.25, -1.0));
    return _SunSize > 0.0 ? smoothstep(1.0 - _SunSize, 1.0, dot(dir, sunDir)) : 0.0;
}
float starLight(vec3 dir) {
    vec3 cell = floor(dir * 180.0);
    return step(1.0 - 0.02 * _Stars, hash(cell)) * smoothstep(-0.1, 0.3, dir.y);
}
vec4 skyColor(vec3 dir, float sun, float star) {
    vec3 color = gradient(dir);
    color += _SunColor.rgb * (sun * sun);
    color += vec3(star * 0.8);
    return vec4(color, 1.0);
}
)";

const char* const kSkyFragmentMain = R"(
void main() {
    vec3 dir = normalize(vDirection);
    fragColor = skyColor(dir, sunLight(dir), starLight(dir));
}
)";

// Over the gradient's copy with the glow added: only a star changes a pixel.
const char* const kSkyStarFragmentMain = R"(
void main() {
    vec3 dir = normalize(vDirection);
    float sun = sunLight(dir);
    float star = starLight(dir);
    if (star <= 0.0) discard;
    fragColor = skyColor(dir, sun, star);
}
)";

// Added to the gradient's copy: the moon's glow alone.
const char* const kSkyGlowFragmentMain = R"(
void main() {
    float sun = sunLight(normalize(vDirection));
    fragColor = vec4(_SunColor.rgb * (sun * sun), 1.0);
}
)";

const char* const kBlitFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    fragColor = texture(_MainTex, vUv);
}
)";

// Pass 0: the running mean. "_HistoryTex" holds the mean of the renders
// 0 .. _SampleIndex - 1, the source is render _SampleIndex; mixing by
// 1 / (_SampleIndex + 1) gives every render of a frame the same weight.
// All three have the same size, so each pixel reads its own texel of both
// (texelFetch: the same values as filtered sampling at texel centres, for a
// fraction of a software rasteriser's work).
const char* const kResolveAccumulateFragment = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
uniform sampler2D _HistoryTex;
uniform float _SampleIndex;
uniform float uFlipY;
out vec4 fragColor;
void main() {
    ivec2 at = ivec2(gl_FragCoord.xy);
    ivec2 source = uFlipY > 0.5 ? ivec2(at.x, textureSize(_MainTex, 0).y - 1 - at.y) : at;
    vec4 current = texelFetch(_MainTex, source, 0);
    vec4 history = texelFetch(_HistoryTex, at, 0);
    fragColor = mix(history, current, 1.0 / (max(_SampleIndex, 0.0) + 1.0));
}
)";

// Pass 1: each output pixel is the mean of the 2×2 source block it covers.
const char* const kResolveReduceFragment = R"(#version 300 es
precision highp float;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() {
    ivec2 size = textureSize(_MainTex, 0);
    ivec2 base = ivec2(gl_FragCoord.xy) * 2;
    ivec2 hi = size - 1;
    vec4 sum = texelFetch(_MainTex, min(base, hi), 0)
             + texelFetch(_MainTex, min(base + ivec2(1, 0), hi), 0)
             + texelFetch(_MainTex, min(base + ivec2(0, 1), hi), 0)
             + texelFetch(_MainTex, min(base + ivec2(1, 1), hi), 0);
    fragColor = sum * 0.25;
}
)";

}  // namespace platform::detail::shaders
