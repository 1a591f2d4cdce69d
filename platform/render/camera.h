#pragma once
// Cameras: what the renderer draws, from where, into which target.
//
// A camera looks along its object's local −Z axis with +Y up (an unrotated
// camera at (0, 0, 10) sees the origin). Orthographic cameras (the default)
// show `orthographicSize` world units above and below their centre;
// perspective cameras have a vertical field of view in degrees.
//
// Every active camera is drawn each frame, in ascending `depth`, into its
// target: the screen (the letterboxed presentation area, see Renderer) or a
// render texture. renderNow() draws one camera at once, outside the frame
// (frame capture).
//
// Screen coordinates used by worldToScreen/screenToWorld are pixels of the
// camera's target with the origin at the bottom left; for the screen they
// are window pixels (so they include the letterbox offset).

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/render/material.h"
#include "platform/render/render_texture.h"

namespace platform {

enum class CameraClear : std::uint8_t {
    Color,      // fill with backgroundColor
    Sky,        // draw the sky material (the camera's own, else the renderer's)
    DepthOnly,  // keep the colours, clear depth
    Nothing,
};

class Camera : public Component {
  public:
    Camera() { disableFrameCalls(); }

    // --- Lens ----------------------------------------------------------------
    bool orthographic = true;
    float orthographicSize = 5.0f;  // half of the visible height, world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    bool allowHdr = false;
    float depth = 0.0f;  // draw order among cameras
    // On the screen: draw over the whole window, not only the presentation
    // area. The presentation area keeps its place and scale (what it showed
    // it still shows, pixel for pixel); the view grows in the free direction,
    // so a backdrop reaches the window's edges instead of black bands.
    bool fillWindow = false;

    // --- Clearing --------------------------------------------------------------
    CameraClear clear = CameraClear::Color;
    Rgba backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};
    void setSkyMaterial(Material m);
    void clearSkyMaterial() { hasSky_ = false; }
    // The camera's own sky material, or null when it uses the renderer's.
    Material* skyMaterial() { return hasSky_ ? &sky_ : nullptr; }

    // --- Target --------------------------------------------------------------
    // Empty: the screen.
    [[nodiscard]] const RenderTexture& targetTexture() const { return target_; }
    void setTargetTexture(RenderTexture target) { target_ = std::move(target); }

    // Pixel area drawn: the target's size (for the screen, the presentation
    // area as last reported by the renderer, or with fillWindow the whole
    // window; before a report, world.screen()).
    [[nodiscard]] int pixelWidth() const;
    [[nodiscard]] int pixelHeight() const;
    [[nodiscard]] PixelRect pixelRect() const;
    // pixelWidth / pixelHeight unless set with setAspect.
    [[nodiscard]] float aspect() const;
    void setAspect(float aspect) { aspect_ = aspect; }
    // The presentation area's aspect, which a camera filling the window frames
    // its subject for (aspect() for any other camera).
    [[nodiscard]] float presentationAspect() const;
    void resetAspect() { aspect_ = 0.0f; }

    // --- Matrices --------------------------------------------------------------
    // The projection in use: the custom one if set, else the one made from the
    // lens settings and aspect.
    [[nodiscard]] Mat4 projection() const;
    void setProjection(const Mat4& projection);
    void resetProjection();
    [[nodiscard]] bool hasCustomProjection() const { return customProjection_; }
    [[nodiscard]] Mat4 automaticProjection() const;
    // The projection without sub-pixel jitter. Defaults to projection(); set
    // by frame capture while it jitters the projection.
    [[nodiscard]] Mat4 nonJitteredProjection() const;
    void setNonJitteredProjection(const Mat4& projection);
    // When false, alpha-blended drawings (sprites, particle effects) use the
    // non-jittered projection while opaque ones use projection().
    bool useJitteredProjectionForTransparentObjects = true;
    // World to camera space (the inverse of the camera's drawn placement,
    // ignoring scale).
    [[nodiscard]] Mat4 view() const;

    // --- Helpers -------------------------------------------------------------
    // World point to target pixels (x, y) and distance in front of the camera (z).
    [[nodiscard]] Vec3 worldToScreen(Vec3 world) const;
    // Target pixels (x, y) and distance in front of the camera (z) to a world point.
    [[nodiscard]] Vec3 screenToWorld(Vec3 screen) const;

    // Draws this camera now into its target (needs a Renderer in the world).
    void renderNow();

    // Kept current by the renderer: the presentation area on the screen.
    void setScreenArea(PixelRect area) { screenArea_ = area; }

  private:
    [[nodiscard]] PixelRect targetRect() const;
    // How many times the presentation area's height the drawn area is (1
    // unless fillWindow widens the view upwards and downwards).
    [[nodiscard]] float heightGrowth() const;

    RenderTexture target_;
    Material sky_;
    bool hasSky_ = false;
    float aspect_ = 0.0f;
    bool customProjection_ = false;
    Mat4 projection_{1.0f};
    bool customNonJittered_ = false;
    Mat4 nonJittered_{1.0f};
    PixelRect screenArea_{};
};

}  // namespace platform
