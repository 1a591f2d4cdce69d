// The menu's title and tagline stay readable over the turning sky: they lie
// on a dark plate drawn under them, which the stars and the moon's glow pass
// behind, and the plate keeps their contrast above 4.5:1 over the brightest
// sky it can cover.

#include <algorithm>
#include <cmath>

#include "app/scenes/menu/made_looks.h"
#include "app_world.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace {

using MenuTitle = testing_app::AppWorld;

// Relative luminance and contrast ratio as the web's accessibility rules define them.
double luminance(platform::Rgba c) {
    const auto lin = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}
double contrast(platform::Rgba a, platform::Rgba b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
platform::Rgba over(platform::Rgba top, platform::Rgba below) {
    const float a = top.a;
    return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a),
            top.b * a + below.b * (1 - a), 1.0f};
}

TEST_F(MenuTitle, TheTitleAndTaglineLieOnAPlateThatKeepsThemReadable) {
    ASSERT_TRUE(world.loadSceneNow("Menu"));
    frames(3);
    platform::GameObject* plate = world.findActiveByName("TitlePlate");
    ASSERT_NE(plate, nullptr);
    const platform::UiRect plateRect = plate->getComponent<platform::UiImage>()->rect();
    const auto& siblings = plate->transform().parent()->transform().children();
    const auto indexOf = [&](const platform::GameObject* o) {
        return std::find(siblings.begin(), siblings.end(), o) - siblings.begin();
    };
    const platform::Image look = app::made_looks::titlePlate().make();
    const platform::Rgba fill = look.pixel(look.width() / 2, look.height() / 2);
    for (const char* name : {"Title", "Tagline"}) {
        SCOPED_TRACE(name);
        platform::GameObject* o = world.findActiveByName(name);
        ASSERT_NE(o, nullptr);
        const auto& label = *o->getComponent<platform::TextLabel>();
        const platform::UiRect r = label.rect();
        // Drawn after the plate (so over it), and inside it.
        EXPECT_LT(indexOf(plate), indexOf(o));
        EXPECT_LE(plateRect.x, r.x);
        EXPECT_GE(plateRect.max().x, r.max().x);
        EXPECT_LE(plateRect.y, r.y);
        EXPECT_GE(plateRect.max().y, r.max().y);
        for (const platform::Rgba sky : {platform::Rgba{1, 1, 1, 1}, platform::Rgba{0, 0, 0, 1},
                                         platform::Rgba{0.46f, 0.58f, 0.9f, 1}})
            EXPECT_GE(contrast(label.color, over(fill, sky)), 4.5);
    }
}

}  // namespace
