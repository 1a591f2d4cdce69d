// The focus ring that keys and pads move over the buttons: wide enough to
// see on a phone and in contrast with the button and with what lies behind
// it, read from drawn frames.

#include "frontend/focus_ring.h"

#include <algorithm>
#include <cmath>

#include "app_world.h"
#include "frontend/keyboard_focus.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {

// WCAG's relative luminance and contrast ratio.
double channel(float c) {
    return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(platform::Rgba c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
double contrast(platform::Rgba a, platform::Rgba b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

class FocusRing : public testing_app::AppWorld {
  public:
    FocusRing() { drawsFrames = true; }

    // The focused button of the panel that has the keys.
    platform::Button* focused() {
        platform::Button* out = nullptr;
        int best = -1;
        for (frontend::KeyboardFocus* f : world.findActiveComponents<frontend::KeyboardFocus>())
            if (f->focused() && f->priority > best) {
                out = f->focused();
                best = f->priority;
            }
        return out;
    }

    // Along a line from the middle of the button's left edge outwards, in
    // screen pixels: the button just inside its edge, the two bands, and the
    // backdrop beyond the ring.
    struct Samples {
        platform::Rgba button, inner, outer, backdrop;
        double innerWidth, outerWidth;  // screen pixels
    };
    Samples sample(const platform::Button& b) {
        const platform::UiRect r = platform::layoutRectOf(b.gameObject());
        const platform::Canvas* canvas = platform::canvasOf(b.gameObject());
        const float scale = canvas ? canvas->scale() : 1.0f;
        const platform::Image screen = world.module<platform::Renderer>()->readScreen();
        const float y = (r.y + r.height * 0.5f) * scale;
        const float edge = r.x * scale;
        const auto at = [&](float x) {
            return screen.pixel(static_cast<int>(std::lround(x)),
                                screen.height() - 1 - static_cast<int>(std::lround(y)));
        };
        namespace R = frontend::focus_ring;
        return {at(edge + 4.0f),
                at(edge - R::kInnerWidth * 0.5f * scale),
                at(edge - (R::kInnerWidth + R::kOuterWidth * 0.5f) * scale),
                at(edge - (R::kInnerWidth + R::kOuterWidth) * scale - 4.0f),
                R::kInnerWidth * scale,
                R::kOuterWidth * scale};
    }
    void expectReadable(const char* where) {
        SCOPED_TRACE(where);
        platform::Button* b = focused();
        ASSERT_NE(b, nullptr);
        const Samples s = sample(*b);
        EXPECT_GE(s.innerWidth, 2.0);
        EXPECT_GE(s.outerWidth, 2.0);
        EXPECT_GE(contrast(s.inner, s.button), 3.0) << b->gameObject().name();
        EXPECT_GE(contrast(s.outer, s.backdrop), 3.0) << b->gameObject().name();
    }
    void press(const char* line) {
        script(at(1, line));
        frames(3);
    }
};

TEST_F(FocusRing, StandsOutOnEveryButtonOfTheMenuAndThePausePanel) {
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    frames(3);
    ASSERT_EQ(focused(), nullptr);
    // Play, Levels, Settings, High scores, Quit: light and red buttons over the sky.
    for (int i = 0; i < 5; ++i) {
        press("pad press DpadDown");
        expectReadable("menu");
    }
    // The sound panel's first button, over the panel's dark box.
    press("key press Up");
    press("key press Up");
    press("key press Enter");
    press("key press Down");
    expectReadable("settings");

    ASSERT_TRUE(world.loadSceneNow("Game"));
    frames(3);
    press("key press Escape");
    press("key press Down");
    expectReadable("pause");
}

TEST_F(FocusRing, GoesWithTheFocus) {
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    frames(3);
    press("key press Down");
    platform::Button* first = focused();
    ASSERT_NE(first, nullptr);
    const auto ringShown = [](const platform::Button& b) {
        for (const platform::GameObject* c : b.gameObject().transform().children())
            if (c->name() == "FocusRing") return c->activeSelf();
        return false;
    };
    EXPECT_TRUE(ringShown(*first));
    press("key press Down");
    EXPECT_FALSE(ringShown(*first));
    EXPECT_TRUE(ringShown(*focused()));
}

}  // namespace
