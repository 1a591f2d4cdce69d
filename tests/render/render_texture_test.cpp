#include <gtest/gtest.h>

#include "render_fixture.h"
#include "tests/support/temp_folder.h"

namespace platform {
namespace {

using testing::HeadlessWorld;
using testing::near;

class RenderTextureTest : public ::testing::Test {
  protected:
    // A camera that sees exactly an 8 × 8 unit square (one unit per pixel of
    // an 8 × 8 target).
    Camera& squareCamera(RenderTexture target, Rgba background = {0, 0, 0, 1}) {
        Camera& cam = h.addCamera(background);
        cam.orthographicSize = target.height() * 0.5f;
        cam.setTargetTexture(target);
        return cam;
    }
    Sprite& addSprite(Vec3 at, Vec2 size, Image image, Rgba tint = {}) {
        GameObject& o = h.world.createObject("Sprite");
        o.transform().setPosition(at);
        return o.addComponent<Sprite>(std::move(image), size, tint);
    }
    Image read(const RenderTexture& rt) {
        Image out = Image::blank(rt.width(), rt.height());
        const RenderTexture previous = h.renderer->activeRenderTexture();
        h.renderer->setActiveRenderTexture(rt);
        EXPECT_TRUE(h.renderer->readPixels({0, 0, rt.width(), rt.height()}, out));
        h.renderer->setActiveRenderTexture(previous);
        return out;
    }
    static Image checker(int n) {
        std::vector<std::uint8_t> px(static_cast<std::size_t>(n) * n * 4, 255);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x)
                if ((x + y) % 2) std::fill_n(&px[(y * n + x) * 4], 3, std::uint8_t{0});
        Image img = Image::fromPixels(n, n, std::move(px));
        img.setFilter(TextureFilter::Nearest);
        return img;
    }
    HeadlessWorld h;
};

TEST_F(RenderTextureTest, ReadingBackGivesWhatWasDrawnTheRightWayUp) {
    RenderTexture rt = h.renderer->createRenderTexture(8, 8, 24, TextureFormat::Rgba8);
    squareCamera(rt, {0, 0, 1, 1});
    // A red unit square in the top-left pixel (world (-3.5, 3.5)).
    addSprite({-3.5f, 3.5f, 0.0f}, {1.0f, 1.0f}, {}, {1, 0, 0, 1});
    h.frame();
    const Image out = read(rt);
    EXPECT_TRUE(near(out.pixel(0, 0), {1, 0, 0, 1}));  // image rows from the top
    EXPECT_TRUE(near(out.pixel(1, 0), {0, 0, 1, 1}));
    EXPECT_TRUE(near(out.pixel(0, 7), {0, 0, 1, 1}));
    // The screen is untouched by that camera.
    EXPECT_TRUE(near(h.pixel(54, 96), {0, 0, 0, 1}));
}

TEST_F(RenderTextureTest, ReadsARectangleIntoPlace) {
    RenderTexture rt = h.renderer->createRenderTexture(8, 8, 0, TextureFormat::Rgba8);
    squareCamera(rt, {0, 1, 0, 1});
    h.frame();
    Image into = Image::blank(4, 4);
    h.renderer->setActiveRenderTexture(rt);
    // 2 × 2 pixels into the image's bottom-right corner.
    ASSERT_TRUE(h.renderer->readPixels({3, 3, 2, 2}, into, 2, 0));
    EXPECT_FALSE(h.renderer->readPixels({7, 7, 2, 2}, into, 0, 0));  // leaves the texture
    EXPECT_FALSE(h.renderer->readPixels({0, 0, 2, 2}, into, 3, 0));  // leaves the image
    h.renderer->setActiveRenderTexture({});
    EXPECT_TRUE(near(into.pixel(3, 3), {0, 1, 0, 1}));
    EXPECT_TRUE(near(into.pixel(2, 2), {0, 1, 0, 1}));
    EXPECT_TRUE(near(into.pixel(1, 3), {0, 0, 0, 0}));
    EXPECT_TRUE(near(into.pixel(3, 1), {0, 0, 0, 0}));
}

TEST_F(RenderTextureTest, RenderNowDrawsOutsideTheFrame) {
    RenderTexture rt = h.renderer->createRenderTexture(8, 8, 24, TextureFormat::Rgba8);
    Camera& cam = squareCamera(rt, {1, 1, 0, 1});
    cam.setEnabled(false);  // not drawn by the frame
    h.frame();
    EXPECT_TRUE(near(read(rt).pixel(4, 4), {0, 0, 0, 0}));
    cam.renderNow();
    EXPECT_TRUE(near(read(rt).pixel(4, 4), {1, 1, 0, 1}));
}

TEST_F(RenderTextureTest, HalfFloatTargetsDrawAndReadBack) {
    RenderTexture rt = h.renderer->createRenderTexture(8, 8, 24, TextureFormat::RgbaHalf);
    squareCamera(rt, {0.25f, 0.5f, 0.75f, 1.0f});
    h.frame();
    EXPECT_TRUE(near(read(rt).pixel(2, 5), {0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(RenderTextureTest, PoolHandsOutReleasedTexturesAgain) {
    Renderer& r = *h.renderer;
    RenderTexture a = r.temporaryRenderTexture(16, 16, 24, TextureFormat::Rgba8);
    RenderTexture b = r.temporaryRenderTexture(16, 16, 24, TextureFormat::Rgba8);
    EXPECT_FALSE(a == b);  // both in use
    r.releaseTemporary(a);
    EXPECT_TRUE(r.temporaryRenderTexture(16, 16, 24, TextureFormat::Rgba8) == a);
    r.releaseTemporary(b);
    EXPECT_FALSE(r.temporaryRenderTexture(16, 16, 0, TextureFormat::Rgba8) == b);  // other depth
    EXPECT_FALSE(r.temporaryRenderTexture(16, 8, 24, TextureFormat::Rgba8) == b);  // other size
}

TEST_F(RenderTextureTest, PlainCopyAndResolvePasses) {
    Renderer& r = *h.renderer;
    RenderTexture source = r.createRenderTexture(8, 8, 24, TextureFormat::Rgba8);
    squareCamera(source);
    Sprite& board = addSprite({0, 0, 0}, {8, 8}, checker(8));
    h.frame();

    RenderTexture copy = r.createRenderTexture(8, 8, 0, TextureFormat::Rgba8);
    r.blit(source, copy);
    EXPECT_EQ(read(copy).pixels(), read(source).pixels());

    // Pass 1 halves the size: every output pixel is the mean of a 2 × 2 block,
    // so the checker board becomes an even grey.
    Material resolve = Material::fromShader("Hidden/Tools/Resolve");
    RenderTexture half = r.createRenderTexture(4, 4, 0, TextureFormat::Rgba8);
    r.blit(source, half, resolve, 1);
    const Image reduced = read(half);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) EXPECT_NEAR(reduced.pixel(x, y).r, 0.5f, 1.0f / 255.0f);

    // Pass 0 keeps a running mean: with the history the mean of renders 0..2,
    // render 3 weighs a quarter.
    board.gameObject().setActive(false);
    RenderTexture black = r.createRenderTexture(4, 4, 0, TextureFormat::Rgba8);
    RenderTexture white = r.createRenderTexture(4, 4, 0, TextureFormat::Rgba8);
    RenderTexture out = r.createRenderTexture(4, 4, 0, TextureFormat::Rgba8);
    Camera& fill = squareCamera(white, {1, 1, 1, 1});
    fill.setEnabled(false);
    fill.renderNow();
    Camera& clear = squareCamera(black, {0, 0, 0, 1});
    clear.setEnabled(false);
    clear.renderNow();
    resolve.setFloat("_Samples", 4.0f);
    resolve.setFloat("_SampleIndex", 3.0f);
    resolve.setTexture("_HistoryTex", black);
    r.blit(white, out, resolve, 0);
    EXPECT_NEAR(read(out).pixel(1, 1).r, 0.25f, 1.0f / 255.0f);
    resolve.setFloat("_SampleIndex", 1.0f);  // the second render: half and half
    r.blit(white, out, resolve, 0);
    EXPECT_NEAR(read(out).pixel(1, 1).r, 0.5f, 1.0f / 255.0f);
}

// The recorder's accumulation: render 0 copied, renders 1..7 through pass 0
// with their index. One white render among black ones gives 1/8 wherever it
// comes in the frame.
TEST_F(RenderTextureTest, AccumulationWeighsEveryRenderTheSame) {
    Renderer& r = *h.renderer;
    RenderTexture white = r.createRenderTexture(4, 4, 0, TextureFormat::Rgba8);
    RenderTexture black = r.createRenderTexture(4, 4, 0, TextureFormat::Rgba8);
    for (auto [target, colour] : {std::pair{white, Rgba{1, 1, 1, 1}}, {black, Rgba{0, 0, 0, 1}}}) {
        Camera& c = squareCamera(target, colour);
        c.setEnabled(false);
        c.renderNow();
    }
    Material resolve = Material::fromShader("Hidden/Tools/Resolve");
    resolve.setFloat("_Samples", 8.0f);
    for (int whiteAt : {0, 3, 7}) {
        RenderTexture a = r.createRenderTexture(4, 4, 0, TextureFormat::Rgba8);
        RenderTexture b = r.createRenderTexture(4, 4, 0, TextureFormat::Rgba8);
        r.blit(whiteAt == 0 ? white : black, a);
        for (int sample = 1; sample < 8; ++sample) {
            resolve.setTexture("_HistoryTex", a);
            resolve.setFloat("_SampleIndex", static_cast<float>(sample));
            r.blit(sample == whiteAt ? white : black, b, resolve, 0);
            std::swap(a, b);
        }
        EXPECT_NEAR(read(a).pixel(2, 2).r, 1.0f / 8.0f, 2.0f / 255.0f) << "white at " << whiteAt;
    }
}

// A pass whose material names a render texture never drawn before: that
// texture's target is made during the pass's set-up, and the pass must still
// draw into its destination, not into the new target.
TEST_F(RenderTextureTest, PassDrawsIntoItsDestinationWhenATextureIsNew) {
    Renderer& r = *h.renderer;
    RenderTexture white = r.createRenderTexture(4, 4, 0, TextureFormat::Rgba8);
    Camera& fill = squareCamera(white, {1, 1, 1, 1});
    fill.setEnabled(false);
    fill.renderNow();
    RenderTexture out = r.createRenderTexture(4, 4, 0, TextureFormat::Rgba8);
    Material resolve = Material::fromShader("Hidden/Tools/Resolve");
    resolve.setFloat("_SampleIndex", 0.0f);  // the source alone, whatever the history
    resolve.setTexture("_HistoryTex", r.createRenderTexture(4, 4, 0, TextureFormat::Rgba8));
    r.blit(white, out, resolve, 0);
    EXPECT_EQ(read(out).pixels(), read(white).pixels());
}

// A plain copy between textures of one size and kind moves the bytes as they
// are, whatever was drawn there; other pairs are drawn through the copy pass.
TEST_F(RenderTextureTest, PlainCopiesKeepEveryByte) {
    Renderer& r = *h.renderer;
    RenderTexture source = r.createRenderTexture(8, 8, 24, TextureFormat::Rgba8);
    squareCamera(source, {0.2f, 0.4f, 0.6f, 1.0f});
    addSprite({-1.5f, 0.5f, 0}, {3, 5}, checker(8), {1, 0.5f, 0.25f, 0.75f});
    h.frame();
    const Image drawn = read(source);
    RenderTexture same = r.createRenderTexture(8, 8, 0, TextureFormat::Rgba8);
    r.blit(source, same);
    EXPECT_EQ(read(same).pixels(), drawn.pixels());
    RenderTexture again = r.createRenderTexture(8, 8, 24, TextureFormat::Rgba8);
    r.blit(same, again);
    EXPECT_EQ(read(again).pixels(), drawn.pixels());
    RenderTexture half = r.createRenderTexture(8, 8, 0, TextureFormat::RgbaHalf);
    r.blit(source, half);
    EXPECT_EQ(read(half).pixels(), drawn.pixels());
    RenderTexture wider = r.createRenderTexture(16, 8, 0, TextureFormat::Rgba8);
    r.blit(source, wider);
    EXPECT_TRUE(near(read(wider).pixel(1, 0), drawn.pixel(0, 0)));
    EXPECT_TRUE(near(read(wider).pixel(14, 7), drawn.pixel(7, 7)));
}

TEST_F(RenderTextureTest, ScreenshotWritesAPng) {
    h.addCamera({0, 1, 0, 1});
    h.frame();
    TempFolder tmp;
    const auto path = tmp.path / "shot.png";
    std::string error;
    ASSERT_TRUE(h.renderer->screenshot(path, error)) << error;
    EXPECT_GT(std::filesystem::file_size(path), 8u);
    const auto unwritable = tmp.path / "no-such-folder" / "x.png";
    EXPECT_FALSE(h.renderer->screenshot(unwritable, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace platform
