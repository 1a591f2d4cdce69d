// The recorder in a headless world: what it writes, where, how it treats the
// camera, and how a recording ends.

#include "tools/frame_recorder.h"

#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/render/render.h"
#include "platform/ui/interface.h"
#include "tests/support/temp_folder.h"

namespace tools {
namespace {

namespace fs = std::filesystem;
using platform::Camera;
using platform::Image;
using platform::Rgba;

// Runs a callable in its late update (after every update of the frame).
class LateCall : public platform::Component {
  public:
    std::function<void()> call;

  protected:
    void onLateUpdate() override {
        if (call) std::exchange(call, nullptr)();
    }
};

class FrameRecorderTest : public ::testing::Test {
  protected:
    FrameRecorderTest() {
        world.setDataFolder(base / "data" / "app");
        world.clock().setFixedFrameTime(1.0 / 60.0);
        platform::RendererOptions options;
        options.headless = true;
        options.width = 108;
        options.height = 192;
        std::string error;
        auto r = platform::Renderer::create(options, error);
        if (!r) {
            ADD_FAILURE() << "no headless renderer: " << error;
            return;
        }
        renderer = &world.adoptModule(std::move(r));
        world.addModule<platform::Ui>();

        platform::GameObject& cam = world.createObject("Main Camera");
        cam.transform().setPosition({0.0f, 0.0f, 10.0f});
        camera = &cam.addComponent<Camera>();
        camera->backgroundColor = {0, 0, 0, 1};

        platform::GameObject& canvas = world.createObject("Canvas");
        canvas.addComponent<platform::Canvas>();
        platform::GameObject& element = world.createObject("Preview", &canvas);
        layout = &element.addComponent<platform::RectTransform>();
        preview = &element.addComponent<platform::UiImage>(Rgba{0, 0, 0, 0});
    }

    // A recorder set up by `setUp` and then enabled (which starts recording).
    FrameRecorder& addRecorder(const std::function<void(FrameRecorder&)>& setUp = {}) {
        platform::World::BuildScope scope(world);
        auto& r = world.createObject("FrameRecorder").addComponent<FrameRecorder>();
        r.targetRes = {32, 16};
        r.frameRate = 60;
        r.renderCamera = camera;
        r.renderDisplay = preview;
        // 14:07:09.1234 on 5 March 2024, a ten-thousandth later at every call.
        r.localClock = [this] {
            return platform::LocalDateTime{2024, 3, 5, 14, 7, 9, 1234 + clockCalls++};
        };
        if (setUp) setUp(r);
        return r;
    }
    void frame(double realSeconds = 1.0 / 60.0) { world.runFrame(realSeconds); }

    static std::vector<std::string> files(const fs::path& folder) {
        std::vector<std::string> out;
        if (fs::is_directory(folder))
            for (const auto& e : fs::directory_iterator(folder))
                out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    static Image decode(const fs::path& file) {
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(file.string().c_str(), &w, &h, &n, 4);
        if (!px) return {};
        Image out = Image::fromPixels(w, h, std::vector<std::uint8_t>(px, px + w * h * 4));
        stbi_image_free(px);
        return out;
    }
    platform::GameObject& addSprite(platform::Vec3 at, platform::Vec2 size, Rgba tint) {
        platform::GameObject& o = world.createObject("Sprite");
        o.transform().setPosition(at);
        o.addComponent<platform::Sprite>(Image{}, size, tint);
        return o;
    }
    platform::GameObject& addPoint(platform::Vec3 at, float size, Rgba colour) {
        platform::GameObject& o = world.createObject("Point");
        o.transform().setPosition(at);
        auto& p = o.addComponent<platform::InstancedPoint>();
        p.size = size;
        p.color = colour;
        return o;
    }

    TempFolder tempFolder;
    const fs::path base = tempFolder.path;
    platform::World world;
    platform::Renderer* renderer = nullptr;
    Camera* camera = nullptr;
    platform::RectTransform* layout = nullptr;
    platform::UiImage* preview = nullptr;
    int clockCalls = 0;
};

struct ClampCase {
    const char* name;
    int samples, expectedSamples;
    int frameRate, expectedRate;
};

class FrameRecorderClamp : public FrameRecorderTest,
                           public ::testing::WithParamInterface<ClampCase> {};

TEST_P(FrameRecorderClamp, EnablingClampsTheSettingsAndOpensADatedFolder) {
    const ClampCase& c = GetParam();
    platform::log::Capture log;
    FrameRecorder& r = addRecorder([&](FrameRecorder& r) {
        r.samples = c.samples;
        r.frameRate = c.frameRate;
    });
    EXPECT_EQ(r.samples, c.expectedSamples);
    ASSERT_NE(r.resolver(), nullptr);
    EXPECT_EQ(r.resolver()->shaderName(), "Hidden/Tools/Resolve");
    EXPECT_EQ(r.resolver()->getFloat("_Samples"), static_cast<float>(c.expectedSamples));
    EXPECT_EQ(world.clock().captureFrameRate(), c.expectedRate);
    // Two folders above base/data/app.
    const fs::path folder = fs::absolute(base) / "2024-03-05-14-07-09-1234";
    EXPECT_EQ(r.recordingFolder(), folder);
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(log.contains("Output folder: " + folder.string()));
    EXPECT_EQ(r.recordedFrames(), 0);
}

INSTANTIATE_TEST_SUITE_P(Limits, FrameRecorderClamp,
                         ::testing::Values(ClampCase{"ZeroRaisedToOne", 0, 1, 0, 1},
                                           ClampCase{"TooHighLowered", 20, 16, 500, 120},
                                           ClampCase{"InRangeKept", 8, 8, 30, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameRecorderTest, WritesOneFilePerFrameEvenlyPacedInGameTime) {
    FrameRecorder& r = addRecorder([](FrameRecorder& r) { r.frameRate = 30; });
    const fs::path folder = r.recordingFolder();
    // However long each frame really took, game time moves 1/30 s per frame.
    for (double real : {0.5, 0.001, 0.2}) frame(real);
    EXPECT_NEAR(world.clock().time(), 0.1f, 1e-6f);
    r.flush();
    EXPECT_EQ(files(folder), (std::vector<std::string>{"Frame-000000.png", "Frame-000001.png",
                                                       "Frame-000002.png"}));
    EXPECT_EQ(r.recordedFrames(), 3);
    const Image written = decode(folder / "Frame-000002.png");
    EXPECT_EQ(written.width(), 32);
    EXPECT_EQ(written.height(), 16);

    // Disabling ends the recording: real time again, everything let go.
    r.setEnabled(false);
    EXPECT_EQ(world.clock().captureFrameRate(), 0);
    EXPECT_EQ(r.recordedFrames(), 0);
    EXPECT_EQ(r.resolver(), nullptr);
    EXPECT_TRUE(r.lastFrame().empty());
    EXPECT_EQ(preview->color, (Rgba{0, 0, 0, 0}));
    frame();
    EXPECT_EQ(files(folder).size(), 3u);

    // Enabling again starts a new recording in a new folder, from Frame-000000.
    r.setEnabled(true);
    ASSERT_NE(r.recordingFolder(), folder);
    frame();
    r.flush();
    EXPECT_EQ(files(r.recordingFolder()), (std::vector<std::string>{"Frame-000000.png"}));
}

TEST_F(FrameRecorderTest, OneSampleIsAPlainCopyOfTheCamerasOwnRender) {
    camera->orthographicSize = 4.0f;  // 8 units high, 16 wide at 32 × 16
    addSprite({-6.0f, 2.0f, 0.0f}, {4.0f, 4.0f}, {1, 0, 0, 1});  // the top-left corner
    addPoint({3.0f, -1.0f, 0.0f}, 3.0f, {0, 1, 0, 1});
    FrameRecorder& r = addRecorder();
    frame();
    r.flush();
    ASSERT_EQ(r.recordedFrames(), 1);
    // The camera is given back as it was.
    EXPECT_FALSE(camera->hasCustomProjection());
    EXPECT_FALSE(camera->targetTexture());
    EXPECT_TRUE(camera->useJitteredProjectionForTransparentObjects);

    // The same camera drawn by hand into a texture of the recorded size.
    platform::RenderTexture own =
        renderer->createRenderTexture(32, 16, 24, platform::TextureFormat::Rgba8);
    camera->setTargetTexture(own);
    camera->renderNow();
    camera->setTargetTexture({});
    Image expected = Image::blank(32, 16);
    renderer->setActiveRenderTexture(own);
    ASSERT_TRUE(renderer->readPixels({0, 0, 32, 16}, expected));
    renderer->setActiveRenderTexture({});

    const Image written = decode(r.recordingFolder() / "Frame-000000.png");
    EXPECT_EQ(written.pixels(), expected.pixels());
    EXPECT_EQ(r.lastFrame().pixels(), expected.pixels());
    EXPECT_EQ(written.pixel(1, 1), (Rgba{1, 0, 0, 1}));  // rows from the top
    EXPECT_EQ(written.pixel(30, 1), (Rgba{0, 0, 0, 1}));
}

struct StillCase {
    int samples;
    bool supersample;
};

class FrameRecorderStill : public FrameRecorderTest,
                           public ::testing::WithParamInterface<StillCase> {};

// Over a flat picture every sample is the same, so every frame, the first
// of a fresh recording included, is that picture whatever the count.
TEST_P(FrameRecorderStill, EveryFrameIsThePictureAtAnySampleCount) {
    camera->backgroundColor = {0.2f, 0.6f, 0.4f, 1.0f};
    FrameRecorder& r = addRecorder([&](FrameRecorder& r) {
        r.samples = GetParam().samples;
        r.supersample = GetParam().supersample;
    });
    frame();
    frame();
    r.flush();
    for (const char* name : {"Frame-000000.png", "Frame-000001.png"}) {
        const Image written = decode(r.recordingFolder() / name);
        ASSERT_EQ(written.width(), 32) << name;
        for (const auto& [x, y] : {std::pair{0, 0}, {31, 15}, {16, 8}})
            EXPECT_EQ(written.pixel(x, y), (Rgba{51 / 255.0f, 153 / 255.0f, 102 / 255.0f, 1}))
                << name << " at " << x << ", " << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, FrameRecorderStill,
                         ::testing::Values(StillCase{2, false}, StillCase{8, false},
                                           StillCase{16, false}, StillCase{8, true}));

struct SizeCase {
    const char* name;
    int width, height;
    bool supersample;
    bool hdr;
};

class FrameRecorderSizes : public FrameRecorderTest,
                           public ::testing::WithParamInterface<SizeCase> {};

// The render target R, the accumulation pair A and B and the output O, as
// the pool holds them after the capture gave them back.
TEST_P(FrameRecorderSizes, RendersAtTheRenderSizeAndWritesTheTargetSize) {
    const SizeCase& c = GetParam();
    camera->allowHdr = c.hdr;
    FrameRecorder& r = addRecorder([&](FrameRecorder& r) {
        r.targetRes = {c.width, c.height};
        r.supersample = c.supersample;
    });
    frame();
    r.flush();
    const int scale = c.supersample ? 2 : 1;
    const auto renderFormat =
        c.hdr ? platform::TextureFormat::RgbaHalf : platform::TextureFormat::Rgba8;
    std::multiset<std::tuple<int, int, int, platform::TextureFormat>> pooled;
    for (const auto& t : renderer->pooledRenderTextures()) {
        EXPECT_FALSE(t.data()->inUse);
        pooled.insert({t.width(), t.height(), t.depthBits(), t.format()});
    }
    const std::multiset<std::tuple<int, int, int, platform::TextureFormat>> expected = {
        {c.width * scale, c.height * scale, 24, renderFormat},
        {c.width * scale, c.height * scale, 0, platform::TextureFormat::Rgba8},
        {c.width * scale, c.height * scale, 0, platform::TextureFormat::Rgba8},
        {c.width, c.height, 0, platform::TextureFormat::Rgba8},
    };
    EXPECT_EQ(pooled, expected);
    const Image written = decode(r.recordingFolder() / "Frame-000000.png");
    EXPECT_EQ(written.width(), c.width);
    EXPECT_EQ(written.height(), c.height);
}

INSTANTIATE_TEST_SUITE_P(Targets, FrameRecorderSizes,
                         ::testing::Values(SizeCase{"Supersampled1920x1080", 1920, 1080, true,
                                                    false},
                                           SizeCase{"HdrCameraPlain", 48, 20, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Pixels of `channel` strictly between the two levels: a smoothed edge has
// them, a jagged one none.
int pixelsBetween(const Image& image, int channel, int fromX, int toX, float low, float high) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = fromX; x < toX; ++x) {
            const Rgba p = image.pixel(x, y);
            const float v = channel == 0 ? p.r : p.g;
            if (v > low && v < high) ++n;
        }
    }
    return n;
}

// The opaque drawing whose edge a recording should smooth.
enum class OpaqueDrawing { Point, Sprite };

class FrameRecorderEdges : public FrameRecorderTest,
                           public ::testing::WithParamInterface<OpaqueDrawing> {};

TEST_P(FrameRecorderEdges, AnOpaqueEdgeJaggedAtOneSampleIsSmoothedAtEight) {
    // 128 × 64 pixels over 20 × 10 units. Left: an opaque white drawing,
    // drawn jittered. Right: a half-transparent square, drawn with the
    // camera's own projection for every sample, so it stays crisp.
    if (GetParam() == OpaqueDrawing::Point) {
        addPoint({-5.0f, 0.0f, 0.0f}, 6.0f, {1, 1, 1, 1});  // a disc, lit at least 55 % inside
    } else {
        // Turned, so that its edges cross the pixel rows and columns.
        addSprite({-5.0f, 0.0f, 0.0f}, {4.2f, 4.2f}, {1, 1, 1, 1})
            .transform()
            .setRotation(glm::angleAxis(glm::radians(30.0f), platform::Vec3(0.0f, 0.0f, 1.0f)));
    }
    addSprite({5.03f, 0.07f, 0.0f}, {4.1f, 4.1f}, {0, 1, 0, 0.5f});
    auto record = [&](int samples) {
        FrameRecorder& r = addRecorder([&](FrameRecorder& r) {
            r.targetRes = {128, 64};
            r.samples = samples;
        });
        frame();
        r.flush();
        const Image out = decode(r.recordingFolder() / "Frame-000000.png");
        r.gameObject().setActive(false);
        return out;
    };
    const Image one = record(1);
    const Image eight = record(8);
    ASSERT_FALSE(one.empty());
    ASSERT_FALSE(eight.empty());
    EXPECT_EQ(pixelsBetween(one, 0, 0, 64, 8 / 255.0f, 130 / 255.0f), 0);
    EXPECT_GE(pixelsBetween(eight, 0, 0, 64, 8 / 255.0f, 130 / 255.0f), 20);
    // The square: only its own colour and the background, at both counts.
    for (const Image* image : {&one, &eight}) {
        EXPECT_EQ(pixelsBetween(*image, 1, 64, 128, 4 / 255.0f, 124 / 255.0f), 0);
        EXPECT_EQ(pixelsBetween(*image, 1, 64, 128, 132 / 255.0f, 1.0f), 0);
        EXPECT_GT(pixelsBetween(*image, 1, 64, 128, 124 / 255.0f, 132 / 255.0f), 500);
    }
}

INSTANTIATE_TEST_SUITE_P(Drawings, FrameRecorderEdges,
                         ::testing::Values(OpaqueDrawing::Point, OpaqueDrawing::Sprite),
                         [](const auto& info) {
                             return std::string(info.param == OpaqueDrawing::Point ? "Point"
                                                                                   : "Sprite");
                         });

TEST_F(FrameRecorderTest, PreviewShowsTheLastFrameOrHides) {
    FrameRecorder& r = addRecorder([](FrameRecorder& r) { r.displayRender = true; });
    frame();
    r.flush();
    EXPECT_EQ(layout->size(), platform::Vec2(32, 16));
    EXPECT_EQ(preview->color, (Rgba{1, 1, 1, 1}));
    EXPECT_TRUE(preview->image.sameAs(r.lastFrame()));

    r.displayRender = false;
    frame();
    EXPECT_EQ(preview->color, r.transparentColor);
}

// A HUD-like band across the top of a canvas of its own, over the camera's
// black: recorded only with recordInterface, in every sample and supersampled
// too, laid out for the recorded size.
struct InterfaceCase {
    const char* name;
    bool recordInterface;
    int samples;
    bool supersample;
};

class RecordedInterface : public FrameRecorderTest,
                          public ::testing::WithParamInterface<InterfaceCase> {};

TEST_P(RecordedInterface, TheBandShowsOverTheCameraOnlyWhenAskedFor) {
    const InterfaceCase& c = GetParam();
    platform::GameObject& hud = world.createObject("Hud");
    hud.addComponent<platform::Canvas>();
    platform::GameObject& band = world.createObject("Band", &hud);
    auto& rect = band.addComponent<platform::RectTransform>();
    rect.stretch({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.pivot = {0.5f, 1.0f};
    rect.sizeDelta = {0.0f, 480.0f};  // the top quarter of the reference height
    band.addComponent<platform::UiImage>(Rgba{1, 0, 0, 1});

    FrameRecorder& r = addRecorder([&](FrameRecorder& r) {
        r.recordInterface = c.recordInterface;
        r.samples = c.samples;
        r.supersample = c.supersample;
    });
    frame();
    r.flush();
    const Image shot = decode(r.recordingFolder() / "Frame-000000.png");
    ASSERT_EQ(shot.width(), 32);
    ASSERT_EQ(shot.height(), 16);
    // Rows from the top: the band covers 4 of the 16.
    const Rgba top = shot.pixel(16, 1);
    const Rgba below = shot.pixel(16, 10);
    EXPECT_EQ(below, (Rgba{0, 0, 0, 1}));
    if (c.recordInterface)
        EXPECT_EQ(top, (Rgba{1, 0, 0, 1}));
    else
        EXPECT_EQ(top, (Rgba{0, 0, 0, 1}));
    // The window's own layout is back for the next frame.
    EXPECT_EQ(hud.getComponent<platform::Canvas>()->screenArea(),
              (platform::PixelRect{0, 0, 108, 192}));
}

INSTANTIATE_TEST_SUITE_P(Cases, RecordedInterface,
                         ::testing::Values(InterfaceCase{"Off", false, 1, false},
                                           InterfaceCase{"OneSample", true, 1, false},
                                           InterfaceCase{"EightSamples", true, 8, false},
                                           InterfaceCase{"Supersampled", true, 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameRecorderTest, ThePreviewIsNeverRecorded) {
    // The preview covers the whole frame: recorded, it would show the last one.
    auto* previewCanvas = world.findActiveByName("Canvas")->getComponent<platform::Canvas>();
    previewCanvas->referenceWidth = 32.0f;
    previewCanvas->referenceHeight = 16.0f;
    layout->place({0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    layout->pivot = {0.0f, 0.0f};
    platform::GameObject& band = addSprite({0.0f, 4.0f, 0.0f}, {20.0f, 2.0f}, Rgba{1, 0, 0, 1});

    FrameRecorder& r = addRecorder([](FrameRecorder& r) {
        r.recordInterface = true;
        r.displayRender = true;
    });
    frame();
    r.flush();
    ASSERT_TRUE(preview->image.sameAs(r.lastFrame()));
    const Rgba red = decode(r.recordingFolder() / "Frame-000000.png").pixel(16, 1);
    ASSERT_EQ(red, (Rgba{1, 0, 0, 1}));
    band.setActive(false);
    frame();
    r.flush();
    EXPECT_EQ(decode(r.recordingFolder() / "Frame-000001.png").pixel(16, 1), (Rgba{0, 0, 0, 1}));
}

TEST_F(FrameRecorderTest, AFailedWriteEndsTheRecordingCleanly) {
    platform::log::Capture log;
    platform::log::setQuiet(true);
    FrameRecorder& r = addRecorder([](FrameRecorder& r) { r.displayRender = true; });
    std::vector<std::string> failures;
    r.RecordingFailed.add([&](const std::string& why) { failures.push_back(why); });
    frame();
    r.flush();
    ASSERT_EQ(r.recordedFrames(), 1);
    ASSERT_TRUE(preview->image.sameAs(r.lastFrame()));
    fs::remove_all(r.recordingFolder());  // the next write has nowhere to go

    frame();
    frame();
    r.flush();
    platform::log::setQuiet(false);
    EXPECT_FALSE(r.enabled());
    EXPECT_TRUE(log.contains("Frame recorder: cannot write"));
    // Once, with the reason: the second frame's write is not tried.
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_NE(failures[0].find("Frame-000001.png"), std::string::npos);
    EXPECT_EQ(std::count_if(log.lines().begin(), log.lines().end(),
                            [](const std::string& l) {
                                return l.find("Frame recorder: ") != std::string::npos;
                            }),
              1);
    EXPECT_EQ(world.clock().captureFrameRate(), 0);
    EXPECT_EQ(r.recordedFrames(), 0);
    EXPECT_TRUE(r.lastFrame().empty());
    // The preview shows nothing, and no longer holds the freed frame.
    EXPECT_EQ(preview->color.a, 0.0f);
    EXPECT_TRUE(preview->image.empty());
    frame();
    EXPECT_FALSE(fs::exists(r.recordingFolder()));
}

TEST_F(FrameRecorderTest, StartingInAFolderRemovesWritesCutShortThere) {
    // What a killed recording left in the folder this one is about to use.
    const fs::path folder = base / "2024-03-05-14-07-09-1234";
    fs::create_directories(folder);
    for (const char* name : {".Frame-000007.png.partial", "Frame-000003.png", "notes.txt"})
        std::ofstream(folder / name) << "x";
    FrameRecorder& r = addRecorder();
    ASSERT_EQ(r.recordingFolder(), fs::absolute(folder));
    EXPECT_EQ(files(folder), (std::vector<std::string>{"Frame-000003.png", "notes.txt"}));
}

TEST_F(FrameRecorderTest, AFolderThatCannotBeMadeTurnsTheRecorderOff) {
    std::ofstream(base / "file") << "not a folder";
    world.setDataFolder(base / "file" / "a" / "b");
    platform::log::Capture log;
    platform::log::setQuiet(true);
    FrameRecorder& r = addRecorder();
    platform::log::setQuiet(false);
    EXPECT_FALSE(r.enabled());
    EXPECT_TRUE(log.contains("Frame recorder: cannot create folder"));
    EXPECT_FALSE(log.contains("Output folder: "));
    EXPECT_EQ(world.clock().captureFrameRate(), 0);
    EXPECT_EQ(r.resolver(), nullptr);
    frame(2);
    EXPECT_EQ(r.runningSequences(), 0);
}

TEST_F(FrameRecorderTest, ACaptureOfAnEndedRecordingDoesNothing) {
    FrameRecorder& r = addRecorder();
    const fs::path first = r.recordingFolder();
    auto& late = world.createObject("Late").addComponent<LateCall>();

    // Ended in the frame whose capture waits for the frame's end.
    late.call = [&] { r.setEnabled(false); };
    frame();
    EXPECT_TRUE(files(first).empty());

    // Ended and started again: the waiting capture belongs to the old one.
    r.setEnabled(true);
    const fs::path second = r.recordingFolder();
    late.call = [&] {
        r.setEnabled(false);
        r.setEnabled(true);
    };
    frame();
    const fs::path third = r.recordingFolder();
    EXPECT_TRUE(files(second).empty());
    EXPECT_TRUE(files(third).empty());
    frame();
    r.flush();
    EXPECT_EQ(files(third), (std::vector<std::string>{"Frame-000000.png"}));
}

}  // namespace
}  // namespace tools
