#pragma once
// FrameRecorder: records what one camera sees, one numbered PNG file per
// frame, into a new folder named after the moment the recording started
// (yyyy-MM-dd-HH-mm-ss-ffff, two folders above the application's data folder).
//
//   auto& recorder = object.addComponent<tools::FrameRecorder>();
//   recorder.renderCamera = mainCamera;        // the camera recorded
//   recorder.renderDisplay = previewImage;     // a UI image with a RectTransform
//   recorder.targetRes = {1080, 1920};
//   recorder.samples = 8;                      // jittered renders per frame (anti-aliasing)
//   recorder.supersample = true;               // render at twice the size and reduce
//
// Set it up inside a World::BuildScope (or disabled, then enable it): a
// recording starts each time the component is enabled and ends when it is
// disabled. While it records, game time advances by exactly 1 / frameRate per
// frame however long a capture takes, so the files form an evenly paced
// sequence. Each frame is captured at its end, after drawing, with the
// camera's own passes rendered into the recorder's textures (so it works
// whether or not the frame itself was drawn; with recordInterface the
// screen-space interface is drawn over each of them). The preview element shows the
// last frame read back when displayRender is on, and is hidden otherwise.
//
// The capture does not wait for its pixels: their read-back is collected two
// frames later, while the GPU draws the frames in between, and a FrameWriter
// encodes and writes the files on worker threads, each file renamed into
// place whole, in frame order. flush() waits for everything captured so far;
// ending the recording (disabling, destroying, the program's end) does too,
// so a recording ends with every captured frame on disk.
//
// A folder that cannot be made, a frame that cannot be read back, encoded or
// written (memory running out, a full disk, a file-size limit) is logged
// once, raises RecordingFailed with the reason, and turns the recorder off.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/local_time.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/camera.h"
#include "platform/render/image.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "tools/frame_writer.h"

namespace tools {

class FrameRecorder : public platform::Component {
  public:
    // --- Design names: kept as the game's design spells them ---
    // A size in pixels.
    struct Resolution {
        int width = 0;
        int height = 0;

        Resolution() = default;
        Resolution(int width, int height) : width(width), height(height) {}
        [[nodiscard]] int Width() const { return width; }
        [[nodiscard]] int Height() const { return height; }
        platform::Vec2 Size() const {
            return {static_cast<float>(width), static_cast<float>(height)};
        }
        // Both sides scaled by t, each truncated toward zero.
        friend Resolution operator*(float t, Resolution r) {
            return {static_cast<int>(t * static_cast<float>(r.width)),
                    static_cast<int>(t * static_cast<float>(r.height))};
        }
        friend bool operator==(const Resolution&, const Resolution&) = default;
    };

    static constexpr int minFrameRate = 1;
    static constexpr int maxFrameRate = 120;
    static constexpr int minSamples = 1;
    static constexpr int maxSamples = 16;

    // --- Parameters --------------------------------------------------------------
    Resolution targetRes{1080, 1920};
    int frameRate = 60;  // game frames per second while recording, 1..120
    int samples = 1;     // renders per written frame, 1..16 (clamped and stored back)
    bool supersample = false;
    // --- Display -----------------------------------------------------------------
    bool displayRender = false;
    // --- Setup -------------------------------------------------------------------
    platform::Ref<platform::Camera> renderCamera;
    platform::Ref<platform::UiImage> renderDisplay;

    const platform::Rgba transparentColor{0.0f, 0.0f, 0.0f, 0.0f};

    // --- Helpers (pure) ------------------------------------------------------------
    // The radical inverse of index in base radix: 0, 1/2, 1/4, 3/4, ... for base 2.
    static float HaltonSeq(int index, int radix);
    // The camera's projection shifted by `offset` pixels of its current target.
    static platform::Mat4 GetPerspProjectionMatrix(const platform::Camera& camera,
                                                   platform::Vec2 offset);
    static platform::Mat4 GetOrthoProjectionMatrix(const platform::Camera& camera,
                                                   platform::Vec2 offset);
    // Makes sure `texture` exists with the size of `resolution` (8-bit RGBA),
    // keeping it when it already has that size.
    static void FormatOutputTexture(platform::Texture2D& texture, Resolution resolution);
    // --- end of design names ---

    // Also records the screen-space interface (HUD, panels) over the camera,
    // laid out for the recorded size, in every sample; the preview is left out.
    bool recordInterface = false;
    // Where the date and time of the folder name come from.
    platform::LocalClock localClock = platform::systemLocalClock;
    // Raised once when a recording ends on a fault, with the logged reason.
    platform::Event<const std::string&> RecordingFailed;

    // Frames captured but not yet read back, at most, between two frames.
    static constexpr int readsInFlight = 2;

    // --- State of the recording (read only) ----------------------------------------
    // Number of the next file (frames captured so far).
    [[nodiscard]] int recordedFrames() const { return frameCount; }
    // Files in place so far.
    [[nodiscard]] int writtenFrames() const { return writer_ ? writer_->framesWritten() : 0; }
    [[nodiscard]] const std::filesystem::path& recordingFolder() const { return outputFolder; }
    // The last frame read back (empty before the first and after disabling).
    const platform::Texture2D& lastFrame() const { return outputTexture; }
    // Waits until every frame captured so far is read back and in place (or
    // the recording has failed), and shows the last one on the preview.
    void flush();
    // Where the last frames' time went, in seconds of real time.
    struct CaptureTimes {
        double render = 0.0;  // sending every sample, the accumulation and the reduction
        double readBack =
            0.0;              // starting this read, collecting an earlier one (waiting for the GPU)
        double encode = 0.0;  // PNG, on a worker, of the frame written last
        double write = 0.0;   // its file, on a worker
    };
    [[nodiscard]] const CaptureTimes& lastCaptureTimes() const { return captureTimes_; }
    // The resolve material of the recording; null while disabled.
    [[nodiscard]] const platform::Material* resolver() const {
        return resolverMaterial ? &*resolverMaterial : nullptr;
    }

    // Pure helpers.
    // "yyyy-MM-dd-HH-mm-ss-ffff".
    static std::string folderName(const platform::LocalDateTime& moment);
    // "Frame-000042.png": the count padded to at least six digits.
    static std::string frameFileName(int count);

  protected:
    void onEnable() override;
    void onStart() override;
    void onUpdate() override;
    void onDisable() override;

  private:
    // A captured frame whose pixels are on their way back from the GPU.
    struct PendingRead {
        std::uint64_t ticket = 0;
        std::filesystem::path file;
        Resolution size;
    };
    // --- Design names: kept as the game's design spells them ---
    platform::Sequence CaptureFrame(std::uint64_t recording);
    void SetProjectionMatrix(platform::Camera& camera, int sample);

    int frameCount = 0;
    std::optional<platform::Material> resolverMaterial;
    platform::Texture2D outputTexture;
    std::filesystem::path outputFolder;
    // --- end of design names ---

    // Renders the samples, starts the read-back and collects the frames
    // older than readsInFlight; false (and why) on a fault.
    bool captureAndCollect(platform::Renderer& renderer, std::string& error);
    // Reads the oldest pending frame into outputTexture and hands it to the
    // writer; false when the read-back or the memory for it fails.
    bool collectOldest(platform::Renderer& renderer, std::string& error);
    // Collects every pending frame; false on a fault (reported).
    bool collectAll();
    void showPreview();
    // The interface over `target`, without the preview.
    void drawInterface(platform::Renderer& renderer, const platform::RenderTexture& target);
    // Logs why the recording failed and raises RecordingFailed, once a recording.
    void reportFault(const std::string& why);
    // Reports and ends the recording.
    void fail(const std::string& why);

    platform::Ref<platform::RectTransform> displayLayout_;
    // The camera's projection without jitter, for every sample of a frame.
    platform::Mat4 ownProjection_{1.0f};
    // Bumped by every enable, so a capture left over from an earlier
    // recording does nothing.
    std::uint64_t recording_ = 0;
    CaptureTimes captureTimes_;
    std::deque<PendingRead> pendingReads_;
    std::unique_ptr<FrameWriter> writer_;
    bool failed_ = false;  // this recording's fault is logged
};

}  // namespace tools
