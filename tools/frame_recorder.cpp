/*
 * Turns a camera's view into numbered image files, one step per frame: onUpdate starts a
 * CaptureFrame sequence, which at the end of the frame renders the samples, starts a GPU read and
 * passes an older finished read to the writer. Pending reads form a queue, oldest first, so files
 * are submitted in the order of their numbers. onEnable has to make the folder and the writer
 * before a capture can run, and onDisable drains the queue before it lets the writer go. Faults of
 * the capture and of the writer meet in reportFault, which lets one through per recording.
 */
#include "tools/frame_recorder.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <glm/gtc/matrix_transform.hpp>
#include <new>
#include <utility>

#include "platform/core/files.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/render_texture.h"

namespace tools {

namespace {

// Moves start forward to now as it measures, so successive calls time adjoining laps: in
// captureAndCollect the first call gives the render time, the second the time spent since then.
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
    // Mirrors the digits of index about the radix point: 6 in base 3 is written 20, so the loop
    // adds 0/3 and then 2/9, giving about 0.222. An index of 0 gives 0. The radix must be at least
    // 2, since dividing by 1 would never bring index down to 0.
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
    // The factor is pi/360, which halves the angle and turns degrees into radians in one step.
    const float tanHalf = std::tan(camera.fieldOfView * 0.008726646f);
    const float halfWidth = tanHalf * camera.aspect();
    // At unit distance the window is 2 * halfWidth wide, so one pixel is halfWidth / (pixelWidth /
    // 2); at 1080 pixels an offset of 0.5 gives halfWidth / 1080. Opposite edges move by the same
    // amount, so the window keeps its size.
    const float ox = offset.x * halfWidth / (static_cast<float>(camera.pixelWidth()) * 0.5f);
    const float oy = offset.y * tanHalf / (static_cast<float>(camera.pixelHeight()) * 0.5f);
    return glm::frustum(n * (ox - halfWidth), n * (halfWidth + ox), n * (oy - tanHalf),
                        n * (tanHalf + oy), n, camera.farClip);
}

Mat4 FrameRecorder::GetOrthoProjectionMatrix(const Camera& camera, Vec2 offset) {
    const float halfHeight = camera.orthographicSize;
    const float halfWidth = halfHeight * camera.aspect();
    // The same pixel step as for perspective, but the extents do not grow with distance, so
    // nothing is multiplied by the near plane. With a half height of 5 and 1000 pixels, an offset
    // of 1 moves the window by 0.01.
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
    // Each field is padded with zeros to a fixed width, so sorting the folder names as text also
    // sorts them by time.
    std::snprintf(name, sizeof name, "%04d-%02d-%02d-%02d-%02d-%02d-%04d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second, t.tenThousandths);
    return name;
}

std::string FrameRecorder::frameFileName(int count) {
    char name[32];
    // From 1000000 on the number simply takes seven digits; the buffer has room for every int.
    std::snprintf(name, sizeof name, "Frame-%06d.png", count);
    return name;
}

// --- Life ------------------------------------------------------------------------------

void FrameRecorder::onEnable() {
    // Comes first, so a sequence still waiting from before this enable no longer matches and gives
    // up.
    ++recording_;
    frameCount = 0;
    failed_ = false;
    // The clamped rate goes to the clock only; frameRate keeps the value it was given, unlike
    // samples below.
    world().clock().setCaptureFrameRate(std::clamp(frameRate, minFrameRate, maxFrameRate));
    resolverMaterial = platform::Material::fromShader("Hidden/Tools/Resolve");
    samples = std::clamp(samples, minSamples, maxSamples);
    resolverMaterial->setFloat(platform::shader_property::resolve::kSamples,
                               static_cast<float>(samples));

    // The data folder's own name ends the path, whether or not it was given
    // with a trailing separator.
    std::filesystem::path data = std::filesystem::absolute(world().dataFolder()).lexically_normal();
    // A trailing separator leaves an empty last component, which would count as one of the folders
    // climbed. With it removed, /a/b/Data/ and /a/b/Data both lead to a recording folder directly
    // inside /a.
    if (!data.has_filename()) data = data.parent_path();
    outputFolder = data.parent_path().parent_path() / folderName(localClock());
    std::string error;
    if (!platform::createFolder(outputFolder, error)) {
        fail(error);
        return;
    }
    // What a recording into this folder cut short (the process killed mid-write).
    platform::removePartialFiles(outputFolder);
    // Made only once the folder exists. After a failure above it stays null, which is why
    // onDisable, flush and collectAll test it.
    writer_ = std::make_unique<FrameWriter>(FrameWriter::defaultThreads());
    platform::log::info("Output folder: " + outputFolder.string());
}

void FrameRecorder::onStart() {
    displayLayout_ = renderDisplay->rectTransform();
}

void FrameRecorder::onUpdate() {
    // The recording number is passed by value, so the sequence remembers which recording it was
    // started for.
    startSequence(CaptureFrame(recording_), "CaptureFrame");
}

void FrameRecorder::onDisable() {
    // Every frame captured goes to disk before the recording ends.
    collectAll();
    if (writer_) {
        // The order matters: collectAll has submitted the last frames, finish waits until they are
        // dealt with, and only then are the fault and the count of written files final. A fault is
        // reported without calling fail, because the component is already being disabled.
        writer_->finish();
        if (const auto why = writer_->fault()) reportFault(*why);
        platform::log::info("Recorded " + std::to_string(writer_->framesWritten()) + " of " +
                            std::to_string(frameCount) + " frames in " + outputFolder.string());
        writer_.reset();
    }
    world().clock().setCaptureFrameRate(0);
    frameCount = 0;
    // At a scene change the preview may have gone first.
    if (platform::UiImage* display = renderDisplay.get()) {
        display->color = transparentColor;
        // The image is cleared only if it is still the recorder's own texture; one that other code
        // has put there since stays.
        if (display->image.sameAs(outputTexture)) display->image = {};
    }
    resolverMaterial.reset();
    outputTexture = {};
}

void FrameRecorder::flush() {
    if (!isActiveAndEnabled()) return;
    if (!collectAll()) {
        // collectAll has already reported the fault, so the recorder only needs to be turned off.
        setEnabled(false);
        return;
    }
    if (writer_) writer_->finish();
    if (const auto why = writer_ ? writer_->fault() : std::nullopt) {
        fail(*why);
        return;
    }
    showPreview();
}

void FrameRecorder::reportFault(const std::string& why) {
    if (failed_) return;
    // Set before the event is raised, so a handler that leads back here, for instance by disabling
    // the recorder, does not raise it a second time.
    failed_ = true;
    platform::log::error("Frame recorder: " + why);
    RecordingFailed.raise(why);
}

void FrameRecorder::fail(const std::string& why) {
    // Reporting goes before disabling, because onDisable may find a fault of the writer too and
    // the first one reported is the one kept.
    reportFault(why);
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
    std::string error;
    bool captured = false;
    try {
        // Running out of memory while rendering or queueing arrives as an exception; it is turned
        // into the same error path as a false return, so the recording ends through fail.
        captured = captureAndCollect(*renderer, error);
    } catch (const std::bad_alloc&) {
        error = "not enough memory to record frame " + std::to_string(frameCount);
    }
    if (!captured) {
        fail(error);
        co_return;
    }
    // Read by a worker meanwhile: a fault of an earlier frame ends the recording now.
    if (const auto why = writer_->fault()) {
        fail(*why);
        co_return;
    }
    showPreview();
}

bool FrameRecorder::captureAndCollect(platform::Renderer& renderer, std::string& error) {
    Camera& camera = *renderCamera;
    CaptureTimes times = captureTimes_;
    auto lap = std::chrono::steady_clock::now();

    const RenderTexture previousActive = renderer.activeRenderTexture();
    const RenderTexture ownTarget = camera.targetTexture();
    const TextureFormat format = camera.allowHdr ? TextureFormat::RgbaHalf : TextureFormat::Rgba8;
    const Resolution size = supersample ? 2.0f * targetRes : targetRes;
    // A lone 8-bit render is read as it is: its copy in A would hold the very
    // same bytes, at the cost of a pass over every pixel.
    const bool readRenderItself = samples == 1 && !supersample && format == TextureFormat::Rgba8;

    // Each texture is noted here as soon as it is obtained, so a throw halfway still returns those
    // already taken. GiveBack refers to this array and is declared after it, so it runs while the
    // array is alive.
    std::array<RenderTexture, 4> taken;
    // The camera and the pool as they were, whether the capture ends or throws.
    struct GiveBack {
        platform::Renderer& renderer;
        Camera& camera;
        const RenderTexture& ownTarget;
        const RenderTexture& previousActive;
        const std::array<RenderTexture, 4>& taken;
        ~GiveBack() {
            camera.resetProjection();
            camera.setTargetTexture(ownTarget);
            renderer.setActiveRenderTexture(previousActive);
            for (const RenderTexture& t : taken) renderer.releaseTemporary(t);
        }
    };
    std::uint64_t ticket = 0;
    {
        const GiveBack giveBack{renderer, camera, ownTarget, previousActive, taken};
        const RenderTexture r = taken[0] =
            renderer.temporaryRenderTexture(size.width, size.height, 24, format);
        RenderTexture a = taken[1] =
            renderer.temporaryRenderTexture(size.width, size.height, 0, TextureFormat::Rgba8);
        RenderTexture b = taken[2] =
            renderer.temporaryRenderTexture(size.width, size.height, 0, TextureFormat::Rgba8);
        const RenderTexture o = taken[3] = renderer.temporaryRenderTexture(
            targetRes.width, targetRes.height, 0, TextureFormat::Rgba8);

        camera.setTargetTexture(r);
        // Taken with R as the target, so it has the recorded frame's shape.
        ownProjection_ = camera.projection();
        for (int sample = 0; sample < samples; ++sample) {
            camera.setTargetTexture(r);
            // A single sample is rendered without jitter, using the projection the camera already
            // has.
            if (samples >= 2) SetProjectionMatrix(camera, sample);
            camera.renderNow();
            if (recordInterface) drawInterface(renderer, r);
            if (sample == 0) {
                if (!readRenderItself) renderer.blit(r, a);
            } else {
                // A holds the samples accumulated so far. The new render is combined with it into
                // B, as a pass cannot read the texture it writes, and the swap makes A name the
                // newest result again. With 3 samples the result ends up in the texture first
                // taken as A. The swap exchanges handles only; taken still lists both textures for
                // release.
                resolverMaterial->setTexture(platform::shader_property::resolve::kHistoryTex, a);
                resolverMaterial->setFloat(platform::shader_property::resolve::kSampleIndex,
                                           static_cast<float>(sample));
                renderer.blit(r, b, *resolverMaterial, 0);
                std::swap(a, b);
            }
        }
        RenderTexture result = readRenderItself ? r : a;
        // Pass 1 brings the double-size accumulation down to the output size: a 1080 by 1920
        // target is rendered at 2160 by 3840. A is filled here, because readRenderItself is false
        // whenever supersample is on.
        if (supersample) {
            renderer.blit(a, o, *resolverMaterial, 1);
            result = o;
        }
        times.render = secondsSince(lap);

        // Started now, collected readsInFlight frames later: the GPU draws
        // this frame while the next ones are prepared.
        renderer.setActiveRenderTexture(result);
        // Must be started inside this block: at its end GiveBack releases the textures and makes
        // the previous one active again.
        ticket = renderer.beginReadPixels({0, 0, targetRes.width, targetRes.height});
    }
    // A ticket of 0 means no read was started. Returning before frameCount moves leaves this frame
    // uncounted.
    if (ticket == 0) {
        error = "cannot read the rendered frame back";
        return false;
    }
    // The size and the path travel with the read, so changing targetRes between frames does not
    // affect reads already under way.
    pendingReads_.push_back({ticket, outputFolder / frameFileName(frameCount), targetRes});
    ++frameCount;

    // With readsInFlight at 2, frames 0 and 1 only queue up; frame 2 makes three pending reads,
    // and frame 0 is collected.
    while (pendingReads_.size() > static_cast<std::size_t>(readsInFlight))
        if (!collectOldest(renderer, error)) return false;
    times.readBack = secondsSince(lap);
    // These times belong to whichever frame was last written, which is usually an earlier one than
    // the frame just rendered.
    const FrameWriter::Times work = writer_->lastTimes();
    times.encode = work.encode;
    times.write = work.write;
    captureTimes_ = times;
    return true;
}

bool FrameRecorder::collectOldest(platform::Renderer& renderer, std::string& error) {
    // Taken off the queue before anything can fail, so each ticket is collected once and
    // collectAll always makes progress.
    const PendingRead read = std::move(pendingReads_.front());
    pendingReads_.pop_front();
    try {
        FormatOutputTexture(outputTexture, read.size);
        std::vector<std::uint8_t>& pixels = outputTexture.mutablePixels();
        if (!renderer.finishReadPixels(read.ticket, pixels)) {
            error = "cannot read " + read.file.filename().string() + " back";
            return false;
        }
        outputTexture.apply();
        // The pixels are copied because the texture keeps its own for the preview while the writer
        // takes ownership of this buffer. submit may block here until the writer has room, which
        // slows the capture instead of letting frames pile up.
        std::vector<std::uint8_t> rgba = writer_->buffer(pixels.size());
        std::copy(pixels.begin(), pixels.end(), rgba.begin());
        writer_->submit({read.file, read.size.width, read.size.height, std::move(rgba)});
    } catch (const std::bad_alloc&) {
        (void)renderer.finishReadPixels(read.ticket, {});  // only ends the read, if it was not yet
        error = "not enough memory to record " + read.file.filename().string();
        return false;
    }
    return true;
}

bool FrameRecorder::collectAll() {
    platform::Renderer* renderer = world().module<platform::Renderer>();
    std::string error;
    bool ok = true;
    while (!pendingReads_.empty()) {
        // After the first fault, later frames are not written: their reads are only ended so that
        // no ticket is left open. Both branches remove one entry, so the loop ends.
        if (ok && renderer && writer_) {
            ok = collectOldest(*renderer, error);
            if (!ok) reportFault(error);
        } else {
            if (renderer)
                (void)renderer->finishReadPixels(pendingReads_.front().ticket, {});  // ends it
            pendingReads_.pop_front();
        }
    }
    return ok;
}

void FrameRecorder::drawInterface(platform::Renderer& renderer, const RenderTexture& target) {
    // The preview belongs to the screen, not to the recording.
    platform::UiImage* display = renderDisplay.get();
    // The earlier visibility is put back after drawing, so a preview that was already hidden stays
    // hidden.
    const bool shown = display && display->visible;
    if (display) display->visible = false;
    renderer.drawOverlay(world(), target);
    if (display) display->visible = shown;
}

void FrameRecorder::showPreview() {
    platform::UiImage& display = *renderDisplay;
    if (displayRender) {
        if (outputTexture.empty()) return;  // nothing read back yet
        platform::RectTransform& layout = *displayLayout_;
        // The size is set only when it differs, so an unchanged layout is not touched every frame.
        if (layout.size() != targetRes.Size()) layout.setSize(targetRes.Size());
        display.color = {1.0f, 1.0f, 1.0f, 1.0f};
        display.image = outputTexture;
    } else if (display.color != transparentColor) {
        display.color = transparentColor;
    }
}

void FrameRecorder::SetProjectionMatrix(Camera& camera, int sample) {
    const int i = sample & 1023;
    // Bases 2 and 3 spread the offsets evenly within one pixel of the render target: sample 0
    // gives (0, 0), sample 1 (1/2, 1/3), sample 2 (1/4, 2/3). Index 0 thus renders the unshifted
    // view.
    const Vec2 jitter(HaltonSeq(i, 2), HaltonSeq(i, 3));
    // Every sample's transparent drawings use the camera's own projection.
    camera.setNonJitteredProjection(ownProjection_);
    const Mat4 projection = camera.orthographic ? GetOrthoProjectionMatrix(camera, jitter)
                                                : GetPerspProjectionMatrix(camera, jitter);
    camera.setProjection(projection);
    camera.useJitteredProjectionForTransparentObjects = false;
}

}  // namespace tools
