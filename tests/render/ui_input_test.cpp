/*
 * Drives buttons, sliders, text fields and the on-screen keyboard with injected pointer, key and
 * text input. A test places its controls on a canvas, injects input and runs a frame so that the
 * controls react, then checks their state and what their callbacks recorded. Positions of elements
 * are given in canvas pixels but pointer positions in screen pixels, so the two differ by a factor
 * of ten. The suite is instantiated with and without a GPU, which holds input handling to the same
 * results whether or not anything is drawn.
 */
#include <gtest/gtest.h>

#include "render_fixture.h"

namespace platform {
namespace {

// A 108 × 192 screen with a 1080 × 1920 canvas: one screen pixel is ten
// canvas pixels.
class UiInputTest : public ::testing::TestWithParam<bool> {
  protected:
    UiInputTest() : h(108, 192, 9.0f / 16.0f, GetParam()) {
        canvas = &h.world.createObject("Canvas");
        canvas->addComponent<Canvas>();
    }
    // The anchor is the canvas's bottom-left corner, so centre is measured from there: centre 540
    // and width 400 span canvas x 340..740, which is screen x 34..74. The remaining arguments go
    // to T's constructor. A later element lies on top of an earlier one where they overlap, so the
    // order of calls matters.
    template <class T, class... A>
    T& element(Vec2 centre, Vec2 size, A&&... args) {
        GameObject& o = h.world.createObject("Element", canvas);
        o.addComponent<RectTransform>().place({0, 0}, centre, size);
        return o.addComponent<T>(std::forward<A>(args)...);
    }
    // Runs a frame at once, so that the controls have seen the press when this returns and a
    // following release falls in a frame of its own.
    void press(Vec2 screen) {
        h.input->injectPointer(screen, true);
        h.frame();
    }
    void release(Vec2 screen) {
        h.input->injectPointer(screen, false);
        h.frame();
    }
    void click(Vec2 screen) {
        press(screen);
        release(screen);
    }
    testing::HeadlessWorld h;
    GameObject* canvas = nullptr;
};

TEST_P(UiInputTest, ButtonIsClickedAtItsPlaceAndNotOutside) {
    int clicks = 0;
    // Screen x 34..74, y 86..106.
    Button& b = element<Button>({540, 960}, {400, 200}, [&] { ++clicks; });
    click({54, 96});
    EXPECT_EQ(clicks, 1);
    // Just off the button on each axis: x 30 is left of 34, and y 110 is above 106.
    click({30, 96});
    click({54, 110});
    EXPECT_EQ(clicks, 1);
    // Pressed inside, released outside: no click.
    press({54, 96});
    EXPECT_TRUE(b.isPressed());
    EXPECT_EQ(b.currentColor(), b.pressedColor);
    // x 90 is past the right edge at 74. The button must let go of its pressed state all the same,
    // or it would stay stuck in its pressed look.
    release({90, 96});
    EXPECT_FALSE(b.isPressed());
    EXPECT_EQ(clicks, 1);
    // Not interactable: nothing.
    b.interactable = false;
    click({54, 96});
    EXPECT_EQ(clicks, 1);
}

TEST_P(UiInputTest, HoverLookFollowsThePointer) {
    Button& b = element<Button>({540, 960}, {400, 200});
    // A pointer that is not held down is enough for hovering; no press is involved.
    h.input->injectPointer({54, 96}, false);
    h.frame();
    EXPECT_TRUE(b.isHovered());
    EXPECT_EQ(b.currentColor(), b.hoverColor);
    h.input->injectPointer({5, 5}, false);
    h.frame();
    EXPECT_FALSE(b.isHovered());
    EXPECT_EQ(b.currentColor(), b.normalColor);
}

TEST_P(UiInputTest, APanelOnTopTakesTheClickUntilItIsHidden) {
    int clicks = 0;
    element<Button>({540, 960}, {400, 200}, [&] { ++clicks; });
    // Covers the whole canvas and is created after the button, so it lies above it. Being half
    // transparent does not let the press through.
    UiImage& panel = element<UiImage>({540, 960}, {1080, 1920}, Rgba{0, 0, 0, 0.5f});
    click({54, 96});
    EXPECT_EQ(clicks, 0);
    panel.gameObject().setActive(false);
    click({54, 96});
    EXPECT_EQ(clicks, 1);
}

TEST_P(UiInputTest, CaptionAndIconPassPressesOnToTheirButton) {
    int clicks = 0;
    Button& b = element<Button>({540, 960}, {400, 200}, [&] { ++clicks; });
    GameObject& icon = h.world.createObject("Icon", &b.gameObject());
    // Anchored a quarter of the way across the button: canvas x 340 + 100 = 440, so the 100-wide
    // icon spans screen x 39..49. The press at 44 hits it, while the one at 60 misses it and meets
    // only the caption.
    icon.addComponent<RectTransform>().place({0.25f, 0.5f}, {0, 0}, {100, 100});
    icon.addComponent<UiImage>(Rgba{1, 0, 0, 1});
    GameObject& caption = h.world.createObject("Caption", &b.gameObject());
    caption.addComponent<TextLabel>("Play");
    click({44, 96});  // on the icon
    click({60, 96});  // on the caption
    EXPECT_EQ(clicks, 2);
}

TEST_P(UiInputTest, ButtonCallbackMayDeactivateItsOwnPanel) {
    // Declared before the button exists because the callback captures it by reference. The
    // callback runs only on a click, by which time the assignment below has been made.
    Button* b = nullptr;
    b = &element<Button>({540, 960}, {400, 200}, [&] { b->gameObject().setActive(false); });
    // The panel goes inactive while its own click is still being delivered, so the input code must
    // cope with the button vanishing under it.
    click({54, 96});
    EXPECT_FALSE(b->gameObject().activeSelf());
    click({54, 96});  // nothing there any more
}

TEST_P(UiInputTest, SliderFollowsADrag) {
    // Screen x 14..94 (80 px), y 91..101.
    Slider& s = element<Slider>({540, 960}, {800, 100});
    std::vector<float> seen;
    s.onValueChanged = [&](float v) { seen.push_back(v); };
    // The value is the pointer's share of the track: (34 - 14) / 80 = 0.25, and at x 74 it is 60 /
    // 80 = 0.75.
    press({34, 96});
    EXPECT_NEAR(s.value(), 0.25f, 1e-4f);
    EXPECT_TRUE(s.isDragging());
    h.input->injectPointer({74, 150}, true);  // off the slider vertically: still follows
    h.frame();
    EXPECT_NEAR(s.value(), 0.75f, 1e-4f);
    // Far past the right end at 94, so the value stops at the maximum.
    h.input->injectPointer({200, 96}, true);
    h.frame();
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    release({200, 96});
    EXPECT_FALSE(s.isDragging());
    h.input->injectPointer({14, 96}, false);  // moving without holding changes nothing
    h.frame();
    EXPECT_FLOAT_EQ(s.value(), 1.0f);
    // One call for each change: 0.25, 0.75 and 1. Neither the release at the same place nor the
    // later move without holding adds another.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 0.25f, 1e-4f);

    s.minValue = 0;
    s.maxValue = 10;
    s.wholeNumbers = true;
    // Whole numbers round 3.4 to 3, and the range stops -5 at the minimum of 0.
    s.setValue(3.4f);
    EXPECT_FLOAT_EQ(s.value(), 3.0f);
    s.setValue(-5.0f);
    EXPECT_FLOAT_EQ(s.value(), 0.0f);
}

TEST_P(UiInputTest, TextFieldReceivesTypedText) {
    TextField& f = element<TextField>({540, 960}, {800, 150});
    std::string submitted;
    f.onSubmit = [&](const std::string& t) { submitted = t; };
    EXPECT_FALSE(f.isFocused());
    // Injected ahead of the frame in which the click gives the field its focus, so this also
    // checks that earlier typing does not slip in along with the focus.
    h.input->injectText("ignored");  // not focused yet
    click({54, 96});
    EXPECT_TRUE(f.isFocused());
    EXPECT_TRUE(h.input->textInputActive());
    EXPECT_EQ(f.text(), "");
    h.input->injectText("Jö");
    h.frame();
    h.input->injectText("e");
    h.frame();
    EXPECT_EQ(f.text(), "Jöe");
    // Takes away only the "e". The "ö" before it is two bytes in UTF-8 and has to stay whole.
    h.input->injectKey(Key::Backspace, true);
    h.frame();
    h.input->injectKey(Key::Backspace, false);
    h.frame();
    EXPECT_EQ(f.text(), "Jö");
    // Enter hands over the text and also ends the edit: the focus goes and text input is switched
    // off.
    h.input->injectKey(Key::Enter, true);
    h.frame();
    h.input->injectKey(Key::Enter, false);
    h.frame();
    EXPECT_EQ(submitted, "Jö");
    EXPECT_FALSE(f.isFocused());
    EXPECT_FALSE(h.input->textInputActive());
}

TEST_P(UiInputTest, TextFieldKeepsFocusBesideItAndLosesItToAnotherControl) {
    TextField& f = element<TextField>({540, 960}, {800, 150});
    f.characterLimit = 3;
    std::string ended;
    f.onEndEdit = [&](const std::string& t) { ended = t; };
    int clicks = 0;
    element<Button>({540, 300}, {400, 200}, [&] { ++clicks; });  // screen y 20..40
    click({54, 96});
    // Six characters arrive in one frame against a limit of three; the first three are kept and
    // the rest dropped.
    h.input->injectText("abcdef");
    h.frame();
    EXPECT_EQ(f.text(), "abc");
    // A press on no control, beside the field: the name being typed goes on.
    click({54, 150});
    EXPECT_TRUE(f.isFocused());
    EXPECT_TRUE(h.input->textInputActive());
    // Key and text arrive in the same frame, and the Backspace must act first: "abc" becomes "ab",
    // then "abx". The other way round, the full field would refuse the "x".
    h.input->injectKey(Key::Backspace, true);
    h.input->injectKey(Key::Backspace, false);
    h.input->injectText("x");
    h.frame();
    EXPECT_EQ(f.text(), "abx");
    EXPECT_EQ(ended, "");
    // Another control takes the press and ends the edit.
    click({54, 30});
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(f.isFocused());
    EXPECT_EQ(ended, "abx");
    h.input->injectText("y");
    h.frame();
    EXPECT_EQ(f.text(), "abx");
}

TEST_P(UiInputTest, TextFieldCountsWhatIsLeftAndRefusesMoreVisibly) {
    struct Typing {
        std::vector<std::string> frames;  // text typed in each frame; "<" is a Backspace
        const char* text;
        // Expected charactersLeft() after the last frame, out of a limit of five.
        int left;
        int refusals;
    };
    // Refusals count only text that found no room: "abcdef" in one frame is refused once, "f" and
    // "g" in separate frames twice. A Backspace makes room again, so "x" is then accepted. The
    // last case is five two-byte characters, ten bytes in all, which fit because the limit counts
    // characters.
    const Typing cases[] = {
        {{"abc"}, "abc", 2, 0},
        {{"abcde"}, "abcde", 0, 0},
        {{"abcdef"}, "abcde", 0, 1},
        {{"abcde", "f", "g"}, "abcde", 0, 2},
        {{"abcde", "<", "x"}, "abcdx", 0, 0},
        {{"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9", "\xc3\xa9"},
         "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         0,
         0},
    };
    for (const Typing& c : cases) {
        // A new world for each case, so that text and refusals start from nothing.
        testing::HeadlessWorld w(108, 192, 9.0f / 16.0f, GetParam());
        GameObject& canvasObject = w.world.createObject("Canvas");
        canvasObject.addComponent<Canvas>();
        GameObject& o = w.world.createObject("Field", &canvasObject);
        o.addComponent<RectTransform>().place({0, 0}, {540, 960}, {800, 150});
        TextField& f = o.addComponent<TextField>();
        f.characterLimit = 5;
        EXPECT_EQ(f.charactersLeft(), 5);
        f.focus();
        w.frame();
        for (const std::string& typed : c.frames) {
            if (typed == "<") {
                w.input->injectKey(Key::Backspace, true);
                w.input->injectKey(Key::Backspace, false);
            } else {
                w.input->injectText(typed);
            }
            w.frame();
        }
        EXPECT_EQ(f.text(), c.text) << c.text;
        EXPECT_EQ(f.charactersLeft(), c.left) << c.text;
        EXPECT_EQ(f.refusals(), c.refusals) << c.text;
    }
}

TEST_P(UiInputTest, ARefusalFlashesTheFieldAndFades) {
    if (!GetParam()) GTEST_SKIP() << "nothing is drawn without a GPU";
    TextField& f = element<TextField>({540, 960}, {800, 150});
    f.characterLimit = 2;
    f.backgroundColor = {1, 1, 1, 1};
    f.refusedColor = {1, 0, 0, 1};
    click({54, 96});
    h.input->injectText("ab");
    h.frame();
    // Taken with the field already full. The refused "c" leaves the text as it is, so the
    // background colour is what should differ between the two readings.
    const Rgba calm = h.pixel(40, 96);
    h.input->injectText("c");
    h.frame();
    const Rgba flash = h.pixel(40, 96);
    // The calm background is white, with red equal to green, so a clear lead of red can come only
    // from the refusal colour.
    EXPECT_GT(flash.r, flash.g + 0.3f) << "red at the refusal";
    for (int i = 0; i < 30; ++i) h.frame();  // half a second
    EXPECT_EQ(h.pixel(40, 96), calm);
}

TEST_P(UiInputTest, EveryBackspaceOfAFrameRemovesOneCharacter) {
    // A phone's keyboard replaces a corrected word at once: three Backspaces
    // and the new word in one frame.
    TextField& f = element<TextField>({540, 960}, {800, 150});
    click({54, 96});
    h.input->injectText("Jon teh");
    h.frame();
    // Three presses and releases fall within one frame. Looking only at whether the key is down at
    // the end of the frame would miss them; each press has to count, which cuts "Jon teh" back to
    // "Jon " before the new word is added.
    for (int i = 0; i < 3; ++i) {
        h.input->injectKey(Key::Backspace, true);
        h.input->injectKey(Key::Backspace, false);
    }
    h.input->injectText("thé");
    h.frame();
    EXPECT_EQ(f.text(), "Jon thé");
}

TEST_P(UiInputTest, OnScreenKeyboardCollectsTextUntilEnter) {
    OnScreenKeyboard kb = OnScreenKeyboard::open(h.world, "");
    EXPECT_EQ(kb.status(), KeyboardStatus::Visible);
    EXPECT_TRUE(OnScreenKeyboard::visible(h.world));
    h.input->injectText("AB");
    h.frame();
    // Opening while a keyboard is visible returns the one in use with its text, and does not start
    // over.
    EXPECT_EQ(OnScreenKeyboard::open(h.world).text(), "AB");  // still the same keyboard
    h.input->injectKey(Key::Enter, true);
    h.frame();
    EXPECT_TRUE(kb.done());
    EXPECT_EQ(kb.text(), "AB");
    EXPECT_FALSE(OnScreenKeyboard::visible(h.world));
}

TEST_P(UiInputTest, ClosingTheKeyboardEndsTextInputUnlessAFieldTakesIt) {
    OnScreenKeyboard kb = OnScreenKeyboard::open(h.world, "");
    h.input->injectText("Zo");
    h.frame();
    OnScreenKeyboard::close(h.world);
    // Closing takes effect at once, with no frame in between, and the handle still gives the text
    // collected so far.
    EXPECT_TRUE(kb.done());
    EXPECT_EQ(kb.text(), "Zo");
    EXPECT_FALSE(OnScreenKeyboard::visible(h.world));
    h.input->injectText("x");
    h.frame();
    EXPECT_EQ(kb.text(), "Zo");
    // The next open is a new keyboard.
    EXPECT_EQ(OnScreenKeyboard::open(h.world).text(), "");

    // A focused field keeps text input on; closing a closed keyboard does nothing.
    TextField& f = element<TextField>({540, 960}, {600, 120});
    // The keyboard opened just above is still showing when the field takes the focus, so text
    // input passes to the field. That is why the next close leaves it on.
    f.focus();
    h.frame();
    OnScreenKeyboard::close(h.world);
    EXPECT_TRUE(OnScreenKeyboard::visible(h.world));
    OnScreenKeyboard::close(h.world);
    h.input->injectText("y");
    h.frame();
    EXPECT_EQ(f.text(), "y");
}

// Notes what the game would see of the pointer in its updates.
class PressWitness : public Component {
  public:
    int primaryPresses = 0;
    // Keeps the highest count of all updates, so that a touch seen in a single frame still shows
    // at the end.
    std::size_t mostTouches = 0;

  protected:
    // Looks during the update, where game code would, because a press belongs to one frame and
    // could be gone once the frame is over.
    void onUpdate() override {
        const Input& input = *world().module<Input>();
        if (input.primaryPressed()) ++primaryPresses;
        mostTouches = std::max(mostTouches, input.touches().size());
    }
};

TEST_P(UiInputTest, APressTakenByAButtonIsNoPrimaryPressAndNoTouch) {
    int clicks = 0;
    element<Button>({540, 960}, {400, 200}, [&] { ++clicks; });
    auto& witness = h.world.createObject("Game").addComponent<PressWitness>();
    h.frame();
    press({54, 96});
    h.frame(5);  // held on the button
    release({54, 96});
    h.frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(witness.primaryPresses, 0);
    EXPECT_EQ(witness.mostTouches, 0u);

    // Also shows that the witness does notice presses, without which the zeros above would prove
    // nothing.
    click({10, 20});  // beside the button: the game's press
    EXPECT_EQ(witness.primaryPresses, 1);
    EXPECT_EQ(witness.mostTouches, 1u);
}

INSTANTIATE_TEST_SUITE_P(HeadlessAndWithoutGpu, UiInputTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Gpu" : "NoGpu"; });

}  // namespace
}  // namespace platform
