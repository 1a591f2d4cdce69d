#pragma once
// The look of the menus: the same deep blue and cyan as the game's HUD,
// rounded boxes, and buttons big enough for a thumb (at least 150 reference
// pixels high on the 1080 × 1920 portrait canvas).

#include <functional>
#include <string>

#include "app/in_browser.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"

namespace app::menu_style {

inline const platform::Rgba kText{0.85f, 0.93f, 1.0f, 1.0f};
inline const platform::Rgba kAccent{0.35f, 0.85f, 1.0f, 1.0f};
inline const platform::Rgba kWarm{1.0f, 0.72f, 0.35f, 1.0f};
inline const platform::Rgba kDanger{1.0f, 0.36f, 0.42f, 1.0f};
inline const platform::Rgba kButtonText{0.05f, 0.06f, 0.1f, 1.0f};
inline constexpr float kButtonWidth = 640.0f;
inline constexpr float kButtonHeight = 150.0f;
// The sound panel's box (taller on a web page, which offers one choice more)
// and its choices' buttons.
inline const platform::Vec2 kSoundPanelSize{900.0f, kInBrowser ? 1430.0f : 1250.0f};
inline const platform::Vec2 kChoiceButtonSize{760.0f, 130.0f};
// The menu's Levels panel: its two start levels, "MY LEVELS" and Back.
inline constexpr platform::Vec2 kLevelsPanelSize{860.0f, 1160.0f};

// A text label placed at `position` from `anchor` of its parent.
platform::TextLabel& label(platform::GameObject& parent, const char* name, std::string text,
                           platform::Vec2 anchor, platform::Vec2 position, platform::Vec2 size,
                           float fontSize, platform::Rgba color,
                           platform::TextAlign align = platform::TextAlign::Center);

// `c` lightened (`f` above 1) or darkened, no channel above 1: a button's
// hover and pressed colours.
[[nodiscard]] platform::Rgba scaled(platform::Rgba c, float f);

// A rounded button of kButtonWidth × kButtonHeight (unless `size` says
// otherwise) with a bold caption; hovering lightens it, pressing darkens it.
platform::Button& button(platform::GameObject& parent, const char* name, std::string caption,
                         platform::Vec2 anchor, platform::Vec2 position, platform::Rgba color,
                         std::function<void()> onClick,
                         platform::Vec2 size = {kButtonWidth, kButtonHeight});

// A canvas over the whole window, so that a panel's dimming covers all of
// it, and in it a frame of the field's reference size that the canvas's
// scale maps exactly onto the 9:16 field: what belongs to the field goes in
// the frame, panels go on the canvas.
struct WindowCanvas {
    platform::GameObject& canvas;
    platform::GameObject& field;
};
WindowCanvas windowCanvas(platform::World& world, const char* name);

// A sub-panel over the whole canvas: a dimmed backdrop and a centred box of
// `boxSize` with `title` at its top. Returns the panel's root (inactive); the
// box is its child named "Box".
platform::GameObject& panel(platform::GameObject& canvas, const char* name, const char* title,
                            platform::Vec2 boxSize, platform::Rgba titleColor);
// The box of a panel made by panel().
platform::GameObject& boxOf(platform::GameObject& panel);

}  // namespace app::menu_style
