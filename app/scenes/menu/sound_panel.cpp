#include "app/scenes/menu/sound_panel.h"

#include <cmath>
#include <functional>
#include <iterator>
#include <string>

#include "app/in_browser.h"
#include "app/scenes/menu/controls_choice.h"
#include "app/scenes/menu/kept_canvas.h"
#include "app/scenes/menu/made_looks.h"
#include "app/scenes/menu/menu_style.h"
#include "app/scenes/menu/music_object.h"
#include "app/scenes/menu/resolution_choice.h"
#include "frontend/keyboard_focus.h"
#include "frontend/music_volume.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace app {

namespace {

namespace S = menu_style;
using platform::GameObject;
using platform::Vec2;

// Lights the button of the player's state: play while it runs, stop once
// stopped.
void light(platform::Button& button, bool on) {
    const platform::Rgba color = on ? S::kWarm : S::kAccent;
    if (button.normalColor == color) return;
    button.normalColor = color;
    button.hoverColor = S::scaled(color, 1.25f);
}

// Shows the live player's title, time, state and mute state, and the music
// volume, while the panel is open.
class MusicPanelView : public platform::Component {
  public:
    platform::Ref<platform::TextLabel> title;
    platform::Ref<platform::TextLabel> time;
    platform::Ref<platform::Button> play;
    platform::Ref<platform::Button> stop;
    platform::ObjectRef mutedPicture;
    platform::Ref<platform::Slider> volume;
    platform::Ref<platform::TextLabel> volumeText;

  protected:
    void onEnable() override { show(); }
    void onUpdate() override { show(); }

  private:
    void show() {
        if (!title || !stop) return;  // onEnable during the build, before the wiring
        if (const frontend::AudioManager* player = livePlayer(world())) {
            title->setText(player->clipTitleText->text());
            time->setText(player->clipTimeText->text());
            mutedPicture->setActive(player->muteImage->activeSelf());
            light(*play, player->running());
            light(*stop, !player->running());
        }
        if (!volume->isDragging())
            volume->setValueWithoutNotify(frontend::MusicVolume::musicVolume);
        volumeText->setText(std::to_string(static_cast<int>(std::lround(volume->value() * 100))) +
                            "%");
    }
};

// A square button showing `icon`, tinted like a caption.
platform::Button& iconButton(GameObject& parent, const char* name, const platform::Image& icon,
                             float x, float y, std::function<void()> onClick) {
    constexpr float kSize = 140.0f;
    platform::Button& b = S::button(parent, name, "", {0.5f, 1.0f}, {x, y}, S::kAccent,
                                    std::move(onClick), {kSize, kSize});
    GameObject& o = parent.world().createObject("Icon", &b.gameObject());
    o.addComponent<platform::RectTransform>().place({0.5f, 0.5f}, {0.0f, 0.0f}, {96, 96});
    auto& image = o.addComponent<platform::UiImage>(S::kButtonText, icon);
    image.blocksPointer = false;
    return b;
}

// The label of a button made by menu_style's button().
platform::Ref<platform::TextLabel> captionOf(platform::Button& button) {
    return platform::Ref<platform::TextLabel>(
        *button.gameObject().transform().children().at(0)->getComponent<platform::TextLabel>());
}

// Keeps the resolution button's caption on what is chosen and in force: on
// Auto the page may step down while the panel is open.
class ResolutionCaptionView : public platform::Component {
  public:
    platform::Ref<platform::TextLabel> caption;

  protected:
    void onEnable() override { show(); }
    void onUpdate() override { show(); }

  private:
    void show() {
        if (!caption) return;  // onEnable during the build, before the wiring
        std::string text = resolutionCaption(world());
        if (caption->text() != text) caption->setText(std::move(text));
    }
};

// Calls `op` on the live player, if there is one.
std::function<void()> onPlayer(platform::World& world, void (frontend::AudioManager::*op)()) {
    platform::World* w = &world;
    return [w, op] {
        if (frontend::AudioManager* player = livePlayer(*w)) (player->*op)();
    };
}

// The title and time of the music playing, under a caption.
void addNowPlaying(GameObject& box, MusicPanelView& view) {
    S::label(box, "MusicCaption", "MUSIC", {0.5f, 1.0f}, {0.0f, -200.0f}, {800, 60}, 44.0f,
             S::kText);
    auto& title =
        S::label(box, "ClipTitle", "", {0.5f, 1.0f}, {0.0f, -270.0f}, {800, 90}, 68.0f, S::kAccent);
    title.style = platform::FontStyle::Bold;
    view.title = title;
    view.time =
        S::label(box, "ClipTime", "", {0.5f, 1.0f}, {0.0f, -365.0f}, {800, 70}, 54.0f, S::kText);
}

// The mute picture crosses the loudspeaker's waves out while the music is muted.
void addMutePicture(platform::Button& mute, MusicPanelView& view) {
    platform::World& world = mute.gameObject().world();
    GameObject& muted = world.createObject("MutePicture", &mute.gameObject());
    muted.addComponent<platform::RectTransform>().place({0.5f, 0.5f}, {0.0f, 0.0f}, {96, 96});
    muted
        .addComponent<platform::UiImage>(platform::Rgba{1.0f, 1.0f, 1.0f, 1.0f},
                                         made_looks::icon(world, made_looks::Icon::MuteCross))
        .blocksPointer = false;
    muted.setActive(false);
    view.mutedPicture = &muted;
}

// The player's buttons in a row, each working the live player: previous,
// play, stop, next and mute.
void addPlayerButtons(GameObject& box, MusicPanelView& view) {
    using AM = frontend::AudioManager;
    using made_looks::Icon;
    struct PlayerButton {
        const char* name;
        Icon icon;
        void (AM::*op)();
    };
    static constexpr PlayerButton kButtons[] = {
        {"PreviousButton", Icon::Previous, &AM::PreviousTitle},
        {"PlayButton", Icon::Play, &AM::PlayMusic},
        {"StopButton", Icon::Stop, &AM::StopMusic},
        {"NextButton", Icon::Next, &AM::NextTitle},
        {"MuteButton", Icon::Speaker, &AM::MuteMusic},
    };
    constexpr float kRow = -500.0f, kStep = 165.0f;
    platform::World& world = box.world();
    platform::Button* made[std::size(kButtons)] = {};
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        const float x = (static_cast<float>(i) - 2.0f) * kStep;
        made[i] = &iconButton(box, kButtons[i].name, made_looks::icon(world, kButtons[i].icon), x,
                              kRow, onPlayer(world, kButtons[i].op));
    }
    view.play = made[1];
    view.stop = made[2];
    addMutePicture(*made[4], view);
}

// The music volume: a slider and the percentage beside it.
void addVolume(GameObject& box, MusicPanelView& view) {
    S::label(box, "VolumeCaption", "VOLUME", {0.5f, 1.0f}, {0.0f, -690.0f}, {800, 60}, 44.0f,
             S::kText);
    GameObject& sliderObject = box.world().createObject("VolumeSlider", &box);
    sliderObject.addComponent<platform::RectTransform>().place({0.5f, 1.0f}, {-60.0f, -800.0f},
                                                               {620, 124});
    auto& slider = sliderObject.addComponent<platform::Slider>();
    slider.fillColor = S::kAccent;
    slider.setValueWithoutNotify(frontend::MusicVolume::musicVolume);
    slider.onValueChanged = [](float v) { frontend::MusicVolume::SetVolume(v); };
    view.volume = slider;
    view.volumeText = S::label(box, "VolumeValue", "", {0.5f, 1.0f}, {330.0f, -755.0f}, {160, 70},
                               50.0f, S::kText);
}

// How a finger steers; the button switches between the two ways.
void addControlsButton(GameObject& box) {
    platform::World* w = &box.world();
    platform::Button& controls =
        S::button(box, "ControlsButton", controlsCaption(dragControls(*w)), {0.5f, 1.0f},
                  {0.0f, -930.0f}, S::kText, {}, S::kChoiceButtonSize);
    controls.onClick = [w, caption = captionOf(controls)] {
        const bool drag = !dragControls(*w);
        setDragControls(*w, drag);
        caption->setText(controlsCaption(drag));
    };
}

// The web page's drawing resolution; the button steps to the next choice.
void addResolutionButton(GameObject& box) {
    platform::World* w = &box.world();
    platform::Button& choice =
        S::button(box, "ResolutionButton", resolutionCaption(*w), {0.5f, 1.0f}, {0.0f, -1080.0f},
                  S::kText, {}, S::kChoiceButtonSize);
    choice.onClick = [w] { setResolutionChoice(*w, nextResolutionChoice(resolutionChoice(*w))); };
    choice.gameObject().addComponent<ResolutionCaptionView>().caption = captionOf(choice);
}

}  // namespace

GameObject& buildSoundPanel(platform::World& world, GameObject& canvas) {
    // Below the volume: how a finger steers, and on a web page the drawing
    // resolution.
    GameObject& root = S::panel(canvas, "SoundPanel", "SOUND", S::kSoundPanelSize, S::kAccent);
    GameObject& box = S::boxOf(root);
    auto& view = root.addComponent<MusicPanelView>();
    addNowPlaying(box, view);
    addPlayerButtons(box, view);
    addVolume(box, view);
    addControlsButton(box);
    if (kInBrowser) addResolutionButton(box);

    platform::World* w = &world;
    S::button(box, "CloseButton", "CLOSE", {0.5f, 0.0f}, {0.0f, 130.0f}, S::kAccent,
              [w] { toggleSoundPanel(*w); });
    auto& keys = root.addComponent<frontend::KeyboardFocus>();
    keys.priority = 2;  // over the menu's panels and the pause panel
    keys.onBack = [w] { toggleSoundPanel(*w); };
    return root;
}

}  // namespace app
