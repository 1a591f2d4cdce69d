#include "tools/frame_recorder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/render_texture.h"
#include "platform/render/renderer.h"

namespace tools {

namespace {

double secondsSince(std::chrono::steady_clock::time_point& start) {
    const auto now = std::chrono::steady_clock::now();
    const double s = std::chrono::duration<double>(now - start).count();
    start = now;
    return s;
}

}  // namespace

using platform::Camera;
using platform::Mat4;
using platform::RenderTexture;
using platform::TextureFormat;
using platform::Vec2;

// --- Helpers -------------------------------------------------------------------------

float FrameRecorder::HaltonSeq(int index, int radix) {
    float result = 0.0f;
    float f = 1.0f;
    while (index > 0) {
        f /= static_cast<float>(radix);
        result += f * static_cast<float>(index % radix);
        index /= radix;
    }
    return result;
}

// The camera's own projection, its near-plane window moved by `offset` pixels.
Mat4 FrameRecorder::GetPerspProjectionMatrix(const Camera& camera, Vec2 offset) {
    const float n = camera.nearClip;
    const float tanHalf = std::tan(camera.fieldOfView * 0.008726646f);
    const float halfWidth = tanHalf * camera.aspect();
    const float ox = offset.x * halfWidth / (static_cast<float>(camera.pixelWidth()) * 0.5f);
    const float oy = offset.y * tanHalf / (static_cast<float>(camera.pixelHeight()) * 0.5f);
    return glm::frustum(n * (ox - halfWidth), n * (halfWidth + ox), n * (oy - tanHalf),
                        n * (tanHalf + oy), n, camera.farClip);
}

Mat4 FrameRecorder::GetOrthoProjectionMatrix(const Camera& camera, Vec2 offset) {
    const float halfHeight = camera.orthographicSize;
    const float halfWidth = halfHeight * camera.aspect();
    const float ox = offset.x * halfWidth / (static_cast<float>(camera.pixelWidth()) * 0.5f);
    const float oy = offset.y * halfHeight / (static_cast<float>(camera.pixelHeight()) * 0.5f);
    return glm::ortho(ox - halfWidth, halfWidth + ox, oy - halfHeight, halfHeight + oy,
                      camera.nearClip, camera.farClip);
}

void FrameRecorder::FormatOutputTexture(platform::Texture2D& texture, Resolution resolution) {
    if (!texture.empty() && texture.width() == resolution.width &&
        texture.height() == resolution.height)
        return;
    texture = platform::Texture2D::blank(resolution.width, resolution.height, "recorded frame");
}

std::string FrameRecorder::folderName(const platform::LocalDateTime& t) {
    char name[64];
    std::snprintf(name, sizeof name, "%04d-%02d-%02d-%02d-%02d-%02d-%04d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, t.tenThousandths);
    return name;
}

std::string FrameRecorder::frameFileName(int count) {
    char name[32];
    std::snprintf(name, sizeof name, "Frame-%06d.png", count);
    return name;
}

// --- Life ------------------------------------------------------------------------------

void FrameRecorder::onEnable() {
    ++recording_;
    frameCount = 0;
    world().clock().setCaptureFrameRate(std::clamp(frameRate, minFrameRate, maxFrameRate));
    resolverMaterial = platform::Material::fromShader("Hidden/Tools/Resolve");
    samples = std::clamp(samples, minSamples, maxSamples);
    resolverMaterial->setFloat("_Samples", static_cast<float>(samples));

    // The data folder's own name ends the path, whether or not it was given
    // with a trailing separator.
    std::filesystem::path data = std::filesystem::absolute(world().dataFolder()).lexically_normal();
    if (!data.has_filename()) data = data.parent_path();
    outputFolder = data.parent_path().parent_path() / folderName(localClock());
    std::string error;
    if (!platform::createFolder(outputFolder, error)) {
        platform::log::error("Frame recorder: " + error);
        setEnabled(false);
        return;
    }
    platform::log::info("Output folder: " + outputFolder.string());
}

void FrameRecorder::onStart() {
    displayLayout_ = renderDisplay->rectTransform();
}

void FrameRecorder::onUpdate() {
    startSequence(CaptureFrame(recording_), "CaptureFrame");
}

void FrameRecorder::onDisable() {
    world().clock().setCaptureFrameRate(0);
    frameCount = 0;
    // At a scene change the preview may have gone first.
    if (platform::UiImage* display = renderDisplay.get()) {
        display->color = transparentColor;
        if (display->image.sameAs(outputTexture)) display->image = {};
    }
    resolverMaterial.reset();
    outputTexture = {};
}

void FrameRecorder::fail(const std::string& why) {
    platform::log::error("Frame recorder: " + why);
    setEnabled(false);
}

// --- Capture ---------------------------------------------------------------------------

platform::Sequence FrameRecorder::CaptureFrame(std::uint64_t recording) {
    co_await platform::endOfFrame();
    // Disabled in this frame, or a later recording already started: not ours.
    if (!isActiveAndEnabled() || recording != recording_) co_return;
    platform::Renderer* renderer = world().module<platform::Renderer>();
    if (!renderer) {
        fail("no renderer to record with");
        co_return;
    }
    Camera& camera = *renderCamera;
    CaptureTimes times;
    auto lap = std::chrono::steady_clock::now();

    const RenderTexture previousActive = renderer->activeRenderTexture();
    const RenderTexture ownTarget = camera.targetTexture();
    const TextureFormat format = camera.allowHdr ? TextureFormat::RgbaHalf : TextureFormat::Rgba8;
    const Resolution size = supersample ? 2.0f * targetRes : targetRes;

    const RenderTexture r = renderer->temporaryRenderTexture(size.width, size.height, 24, format);
    RenderTexture a =
        renderer->temporaryRenderTexture(size.width, size.height, 0, TextureFormat::Rgba8);
    RenderTexture b =
        renderer->temporaryRenderTexture(size.width, size.height, 0, TextureFormat::Rgba8);
    const RenderTexture o = renderer->temporaryRenderTexture(targetRes.width, targetRes.height, 0,
                                                             TextureFormat::Rgba8);

    camera.setTargetTexture(r);
    // Taken with R as the target, so it has the recorded frame's shape.
    ownProjection_ = camera.projection();
    for (int sample = 0; sample < samples; ++sample) {
        camera.setTargetTexture(r);
        if (samples >= 2) SetProjectionMatrix(camera, sample);
        camera.renderNow();
        if (sample == 0) {
            renderer->blit(r, a);
        } else {
            resolverMaterial->setTexture("_HistoryTex", a);
            resolverMaterial->setFloat("_SampleIndex", static_cast<float>(sample));
            renderer->blit(r, b, *resolverMaterial, 0);
            std::swap(a, b);
        }
    }
    RenderTexture result = a;
    if (supersample) {
        renderer->blit(a, o, *resolverMaterial, 1);
        result = o;
    }
    camera.resetProjection();
    camera.setTargetTexture(ownTarget);
    // The read-back waits for the drawing anyway; waiting here tells the two apart.
    renderer->finish();
    times.render = secondsSince(lap);

    renderer->setActiveRenderTexture(result);
    FormatOutputTexture(outputTexture, targetRes);
    const bool read =
        renderer->readPixels({0, 0, targetRes.width, targetRes.height}, outputTexture, 0, 0);
    renderer->setActiveRenderTexture(previousActive);
    for (const RenderTexture& t : {r, a, b, o}) renderer->releaseTemporary(t);
    times.readBack = secondsSince(lap);
    if (!read) {
        fail("cannot read the rendered frame back");
        co_return;
    }

    const std::vector<std::uint8_t> png = platform::encodePng(outputTexture);
    if (png.empty()) {
        fail("cannot encode frame " + std::to_string(frameCount) + " as PNG");
        co_return;
    }
    times.encode = secondsSince(lap);
    std::string error;
    if (!platform::writeFile(outputFolder / frameFileName(frameCount), png, error)) {
        fail(error);
        co_return;
    }
    times.write = secondsSince(lap);
    captureTimes_ = times;
    ++frameCount;

    platform::UiImage& display = *renderDisplay;
    if (displayRender) {
        platform::RectTransform& layout = *displayLayout_;
        if (layout.size() != targetRes.Size()) layout.setSize(targetRes.Size());
        display.color = {1.0f, 1.0f, 1.0f, 1.0f};
        display.image = outputTexture;
    } else if (display.color != transparentColor) {
        display.color = transparentColor;
    }
}

void FrameRecorder::SetProjectionMatrix(Camera& camera, int sample) {
    const int i = sample & 1023;
    const Vec2 jitter(HaltonSeq(i, 2), HaltonSeq(i, 3));
    // Every sample's transparent drawings use the camera's own projection.
    camera.setNonJitteredProjection(ownProjection_);
    const Mat4 projection = camera.orthographic ? GetOrthoProjectionMatrix(camera, jitter)
                                                : GetPerspProjectionMatrix(camera, jitter);
    camera.setProjection(projection);
    camera.useJitteredProjectionForTransparentObjects = false;
}

}  // namespace tools
