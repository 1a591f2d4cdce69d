/*
 * Gives the menus' generated pictures and sounds the names under which the world's resources hold
 * them. Boxes spell their name from their own numbers, icons take theirs from a switch, and the
 * rest use fixed strings. prepareMenuLooks starts the work ahead, and the getters later ask with
 * the same type and name, so the two sides must change together.
 */
#include "app/scenes/menu/made_looks.h"

#include <array>
#include <cstdio>

#include "app/scenes/menu/circuit_texture.h"
#include "app/scenes/menu/menu_style.h"
#include "assets/sounds/game_sounds.h"
#include "assets/sprites/game_sprites.h"
#include "assets/sprites/music_icons.h"

namespace app::made_looks {

namespace {

using platform::Image;
using platform::Rgba;

// %g keeps six significant digits, so colours differing only beyond that give the same text.
// kAccent becomes "0.35,0.85,1,1".
std::string text(Rgba c) {
    std::array<char, 64> out{};
    std::snprintf(out.data(), out.size(), "%g,%g,%g,%g", c.r, c.g, c.b, c.a);
    return out.data();
}

struct IconLook {
    const char* name;
    Image (*make)(int);
};

IconLook iconLook(Icon which) {
    switch (which) {
        case Icon::Previous:
            return {"icon previous", sprites::previousIcon};
        case Icon::Play:
            return {"icon play", sprites::playIcon};
        case Icon::Stop:
            return {"icon stop", sprites::stopIcon};
        case Icon::Next:
            return {"icon next", sprites::nextIcon};
        case Icon::Speaker:
            return {"icon speaker", sprites::speakerIcon};
        case Icon::MuteCross:
            break;
    }
    // MuteCross, and a value outside the enum, end here; with no default in the switch, a compiler
    // can warn about an icon left out.
    return {"icon mute cross", sprites::muteCross};
}

}  // namespace

// Every field goes into the name, because boxes with equal names share one picture: a new field
// that changes the drawing must be added here too. titlePlate() gives "box 520x180 r60 w2
// 0.02,0.03,0.09,0.9 0.35,0.85,1,0.3".
std::string Box::name() const {
    std::array<char, 64> size{};
    std::snprintf(size.data(), size.size(), "box %dx%d r%g w%g ", width, height, radius,
                  borderWidth);
    return size.data() + text(fill) + " " + text(border);
}

Image Box::make() const {
    return sprites::roundedBox(width, height, radius, fill, border, borderWidth);
}

Image box(platform::World& world, const Box& shape) {
    return world.resources().made<Image>(shape.name(), [shape] { return shape.make(); });
}

void prepareBox(platform::World& world, const Box& shape) {
    // The shape is captured by value, since a worker may draw it after the caller's Box is gone.
    world.resources().prepare<Image>(shape.name(), [shape] { return shape.make(); });
}

// Painted at half size; the canvas scales them up.
Box buttonBox(platform::Vec2 size) {
    // The casts drop fractions: 640 by 150 becomes 320 by 75. The fill is plain white and the
    // button's colour is set apart from it, so buttons of one size share a picture whatever their
    // colour.
    return {static_cast<int>(size.x / 2), static_cast<int>(size.y / 2), 20.0f,
            {1.0f, 1.0f, 1.0f, 1.0f},     {1.0f, 1.0f, 1.0f, 1.0f},     0.0f};
}

// The title's colour is the border and so part of the name: equal panels with different title
// colours are separate pictures.
Box panelBox(platform::Vec2 size, Rgba titleColor) {
    return {static_cast<int>(size.x / 2),
            static_cast<int>(size.y / 2),
            24.0f,
            {0.07f, 0.09f, 0.16f, 1.0f},
            titleColor,
            3.0f};
}

// Half of the 1040 by 360 that addMainPanel gives the plate.
Box titlePlate() {
    return {520, 180, 60.0f, {0.02f, 0.03f, 0.09f, 0.9f}, {0.35f, 0.85f, 1.0f, 0.3f}, 2.0f};
}

Box spinnerSquare() {
    // The fill's alpha is 0, so only the white border shows, and each spinner brings its own tint.
    return {64, 64, 10.0f, {1.0f, 1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 1.0f, 1.0f}, 3.0f};
}

Image circuit(platform::World& world) {
    return world.resources().made<Image>("circuit", [] { return circuitTexture(); });
}

Image ring(platform::World& world) {
    return world.resources().made<Image>("ring", sprites::ring);
}

Image icon(platform::World& world, Icon which) {
    const IconLook look = iconLook(which);
    // The size 96 is not in the name, so it must equal the one in prepareMenuLooks.
    return world.resources().made<Image>(look.name, [make = look.make] { return make(96); });
}

platform::AudioClip click(platform::World& world) {
    return world.resources().made<platform::AudioClip>("click", sounds::menuClick);
}

const std::vector<platform::AudioClip>& musicPlaylist(platform::World& world) {
    return world.resources().made<std::vector<platform::AudioClip>>("music playlist",
                                                                    sounds::musicPlaylist);
}

void prepareMenuLooks(platform::World& world) {
    platform::Resources& r = world.resources();
    // The longest first, so that it does not finish last.
    r.prepare<std::vector<platform::AudioClip>>("music playlist", sounds::musicPlaylist);
    r.prepare<Image>("circuit", [] { return circuitTexture(); });
    r.prepare<Image>("ring", sprites::ring);
    r.prepare<platform::AudioClip>("click", sounds::menuClick);
    for (Icon which :
         {Icon::Previous, Icon::Play, Icon::Stop, Icon::Next, Icon::Speaker, Icon::MuteCross}) {
        const IconLook look = iconLook(which);
        r.prepare<Image>(look.name, [make = look.make] { return make(96); });
    }
    namespace S = menu_style;
    prepareBox(world, spinnerSquare());
    prepareBox(world, titlePlate());
    // The menu's and panels' buttons, the sound panel's icon buttons and
    // choices, and the name field's OK button.
    for (platform::Vec2 size :
         {platform::Vec2{S::kButtonWidth, S::kButtonHeight}, platform::Vec2{140, 140},
          S::kChoiceButtonSize, platform::Vec2{220, 124}})
        prepareBox(world, buttonBox(size));
    // The levels, sound and high-score panels.
    prepareBox(world, panelBox(S::kLevelsPanelSize, S::kAccent));
    // The size follows kInBrowser: the picture is 450 by 715 on a web page and 450 by 625
    // elsewhere.
    prepareBox(world, panelBox(S::kSoundPanelSize, S::kAccent));
    prepareBox(world, panelBox({960, 1560}, S::kWarm));
}

}  // namespace app::made_looks
