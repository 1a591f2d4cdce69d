// The interface's routing with no renderer at all: a world of Input and Ui,
// canvases laid out on world.screen(), input injected frame by frame.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/ui/interface.h"

namespace platform {
namespace {

// A 540 × 960 screen with a 1080 × 1920 canvas: one screen pixel is two
// canvas pixels. Screen y grows upwards, as the canvas's does.
class UiRoutingTest : public ::testing::Test {
  protected:
    UiRoutingTest() {
        world.clock().setFixedFrameTime(1.0 / 60.0);
        world.screen() = {540, 960};
        input = &world.addModule<Input>(Input::Source::InjectedOnly);
        ui = &world.addModule<Ui>();
        canvas = &world.createObject("Canvas");
        canvas->addComponent<Canvas>();
    }
    template <class T, class... A>
    T& element(GameObject* parent, Vec2 centre, Vec2 size, A&&... args) {
        GameObject& o = world.createObject("Element", parent);
        o.addComponent<RectTransform>().place({0, 0}, centre, size);
        return o.addComponent<T>(std::forward<A>(args)...);
    }
    void frame(int n = 1) {
        for (int i = 0; i < n; ++i) world.runFrame(1.0 / 60.0);
    }
    void pointer(Vec2 screen, bool down) {
        input->injectPointer(screen, down);
        frame();
    }
    void click(Vec2 screen) {
        pointer(screen, true);
        pointer(screen, false);
    }
    void key(Key k) {
        input->injectKey(k, true);
        frame();
        input->injectKey(k, false);
        frame();
    }

    World world;
    Input* input = nullptr;
    Ui* ui = nullptr;
    GameObject* canvas = nullptr;
};

// Watches whether the game below the interface sees the frame's press.
struct PressWitness : Component {
    int primaryPresses = 0;
    void onUpdate() override {
        if (world().module<Input>()->primaryPressed()) ++primaryPresses;
    }
};

// A button (canvas 340..740 × 860..1060: screen 170..370 × 430..530) under a
// caption that does not block the pointer, beside a backdrop that does
// (canvas 0..300 × 0..300: screen 0..150 × 0..150).
struct Scene {
    Button* button;
    TextLabel* caption;
    UiImage* backdrop;
};

TEST_F(UiRoutingTest, ThePointerFindsWhatItIsOver) {
    int clicks = 0;
    Scene s;
    s.button = &element<Button>(canvas, {540, 960}, {400, 200}, [&] { ++clicks; });
    s.caption = &element<TextLabel>(&s.button->gameObject(), {200, 100}, {400, 200}, "Go");
    s.backdrop = &element<UiImage>(canvas, {150, 150}, {300, 300}, Rgba{0, 0, 0, 0.5f});
    auto& witness = world.createObject("Game").addComponent<PressWitness>();
    frame();

    struct Case {
        const char* what;
        Vec2 at;
        UiElement* hovered;
        int clicks;  // after a click there
        int gamePresses;
    };
    const Case cases[] = {
        {"the button's middle, under its caption", {270, 480}, s.button, 1, 0},
        {"the button's lower left corner", {171, 431}, s.button, 1, 0},
        {"just left of the button", {169, 480}, nullptr, 0, 1},
        {"just above the button", {270, 531}, nullptr, 0, 1},
        {"the backdrop: no control, but the press stays off the game", {75, 75}, nullptr, 0, 0},
        {"nothing at all", {450, 900}, nullptr, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clicks = 0;
        witness.primaryPresses = 0;
        pointer(c.at, false);
        EXPECT_EQ(ui->hovered(), c.hovered);
        EXPECT_EQ(s.button->isHovered(), c.hovered == s.button);
        pointer(c.at, true);
        EXPECT_EQ(ui->pressed(), c.hovered);
        pointer(c.at, false);
        EXPECT_EQ(ui->pressed(), nullptr);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(witness.primaryPresses, c.gamePresses);
    }
}

TEST_F(UiRoutingTest, APressKeepsItsElementUntilReleasedAndClicksOnlyWhereItBegan) {
    int clicks = 0;
    Button& b = element<Button>(canvas, {540, 960}, {400, 200}, [&] { ++clicks; });
    Slider& s = element<Slider>(canvas, {540, 400}, {800, 100});  // screen x 70..470, y 175..225
    pointer({270, 480}, true);
    pointer({500, 900}, true);  // dragged off while held
    EXPECT_EQ(ui->pressed(), &b);
    EXPECT_TRUE(b.isPressed());
    pointer({500, 900}, false);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b.isPressed());

    pointer({70, 200}, true);
    EXPECT_EQ(ui->pressed(), &s);
    EXPECT_FLOAT_EQ(s.value(), 0.0f);
    pointer({370, 600}, true);  // drags follow the pointer anywhere
    EXPECT_FLOAT_EQ(s.value(), 0.75f);
    pointer({370, 600}, false);
    EXPECT_EQ(ui->pressed(), nullptr);
}

TEST_F(UiRoutingTest, FocusFollowsPressesAndTypedTextReachesTheFocusedField) {
    TextField& field = element<TextField>(canvas, {540, 960}, {800, 150});  // y 442..517
    Button& other = element<Button>(canvas, {540, 300}, {400, 200});        // y 100..200
    element<UiImage>(canvas, {150, 1700}, {300, 300});                      // a panel, no control

    input->injectText("lost");  // nothing has the focus yet
    click({270, 480});
    EXPECT_EQ(ui->focused(), &field);
    EXPECT_TRUE(input->textInputActive());
    input->injectText("Ann");
    frame();
    key(Key::Backspace);
    EXPECT_EQ(field.text(), "An");

    click({75, 850});  // the panel: no control, the focus stays
    EXPECT_EQ(ui->focused(), &field);
    click({450, 50});  // nothing at all: stays too
    EXPECT_EQ(ui->focused(), &field);
    click({270, 150});  // another control takes it
    EXPECT_EQ(ui->focused(), nullptr);
    EXPECT_FALSE(field.isFocused());
    EXPECT_FALSE(input->textInputActive());
    EXPECT_FALSE(other.isPressed());

    field.focus();  // from code
    frame();
    EXPECT_EQ(ui->focused(), &field);
    input->injectText("e");
    frame();
    key(Key::Enter);  // submits and ends the focus
    EXPECT_EQ(field.text(), "Ane");
    EXPECT_EQ(ui->focused(), nullptr);
    EXPECT_FALSE(input->textInputActive());
}

TEST_F(UiRoutingTest, TheOnScreenKeyboardCollectsTextUntilEnterOrEscape) {
    struct Case {
        Key ending;
        KeyboardStatus status;
    };
    for (const Case c :
         {Case{Key::Enter, KeyboardStatus::Done}, Case{Key::Escape, KeyboardStatus::Canceled}}) {
        OnScreenKeyboard kb = OnScreenKeyboard::open(world, "Bo");
        EXPECT_TRUE(OnScreenKeyboard::visible(world));
        input->injectText("bé");
        frame();
        key(Key::Backspace);
        EXPECT_EQ(kb.text(), "Bob");
        EXPECT_EQ(kb.status(), KeyboardStatus::Visible);
        key(c.ending);
        EXPECT_EQ(kb.status(), c.status);
        EXPECT_EQ(kb.text(), "Bob");
        EXPECT_FALSE(OnScreenKeyboard::visible(world));
    }
}

TEST_F(UiRoutingTest, WithoutTheModuleTheKeyboardIsDoneAtOnce) {
    World bare;
    bare.addModule<Input>(Input::Source::InjectedOnly);
    const OnScreenKeyboard kb = OnScreenKeyboard::open(bare, "kept");
    EXPECT_EQ(kb.status(), KeyboardStatus::Done);
    EXPECT_EQ(kb.text(), "kept");
    EXPECT_FALSE(OnScreenKeyboard::visible(bare));
}

TEST_F(UiRoutingTest, ElementsThatGoAwayAreForgottenAndTheirCanvasFollowsTheScreen) {
    TextField& field = element<TextField>(canvas, {540, 960}, {800, 150});
    click({270, 480});
    pointer({270, 480}, true);
    ASSERT_EQ(ui->focused(), &field);
    ASSERT_EQ(ui->pressed(), &field);
    // The panel is hidden while the field is held and focused: no stale
    // element is left, and text input ends with the focus.
    canvas->setActive(false);
    frame();
    EXPECT_EQ(ui->hovered(), nullptr);
    EXPECT_EQ(ui->pressed(), nullptr);
    EXPECT_EQ(ui->focused(), nullptr);
    EXPECT_FALSE(input->textInputActive());
    pointer({270, 480}, false);

    // Shown again on a screen twice as large: the field has moved with it.
    canvas->setActive(true);
    world.screen() = {1080, 1920};
    pointer({540, 960}, false);
    EXPECT_EQ(ui->hovered(), &field);
    pointer({270, 480}, false);
    EXPECT_EQ(ui->hovered(), nullptr);
}

// A list that scrolls, recording what reaches it (canvas points).
struct ScrollingList : UiElement {
    [[nodiscard]] bool interactive() const override { return true; }
    [[nodiscard]] bool scrolls() const override { return true; }
    void pointerDown(const UiPointer& p) override { downAt.push_back(p.position); }
    void pointerDrag(const UiPointer& p) override { lastDrag = p.position; }
    void pointerUp(const UiPointer&, bool) override { ++ups; }
    void scrollWheel(float steps) override { wheel += steps; }
    std::vector<Vec2> downAt;
    Vec2 lastDrag{0.0f};
    int ups = 0;
    float wheel = 0.0f;
};

TEST_F(UiRoutingTest, APressThatMovesOnARowOfAScrollingListBecomesTheListsDrag) {
    // The list: canvas 0..1080 × 400..1600 (screen y 200..800); its row, a
    // button, canvas 140..940 × 860..1060 (screen x 70..470, y 430..530).
    struct Case {
        const char* name;
        float moveBy;  // screen pixels upwards, while held
        int clicks;
        int listDowns;
    };
    const Case cases[] = {
        {"a tap clicks", 0.0f, 1, 0},
        {"a tremble within the slop clicks", 10.0f, 1, 0},
        {"a drag past the slop scrolls and does not click", 60.0f, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollingList& list = element<ScrollingList>(canvas, {540, 1000}, {1080, 1200});
        int clicks = 0;
        Button& row =
            element<Button>(&list.gameObject(), {540, 560}, {800, 200}, [&] { ++clicks; });
        pointer({270, 480}, true);
        pointer({270, 480 + c.moveBy * 0.5f}, true);
        pointer({270, 480 + c.moveBy}, true);
        pointer({270, 480 + c.moveBy}, false);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FALSE(row.isPressed());
        ASSERT_EQ(static_cast<int>(list.downAt.size()), c.listDowns);
        if (c.listDowns > 0) {
            EXPECT_EQ(list.downAt[0], (Vec2{540, 960})) << "at the press's first point";
            EXPECT_EQ(list.lastDrag, (Vec2{540, 960 + 2 * c.moveBy}));
            EXPECT_EQ(list.ups, 1);
        }
        world.removeNow(list.gameObject());
        frame();
    }
}

TEST_F(UiRoutingTest, TheWheelReachesTheScrollingListUnderThePointer) {
    ScrollingList& list = element<ScrollingList>(canvas, {540, 1000}, {1080, 1200});
    element<Button>(&list.gameObject(), {540, 560}, {800, 200}, [] {});
    const struct {
        Vec2 at;
        float steps;
        float reached;
    } cases[] = {
        {{270, 480}, 1.0f, 1.0f},    // over a row
        {{270, 700}, -2.5f, -2.5f},  // over the list beside its rows
        {{270, 100}, 3.0f, 0.0f},    // below the list
    };
    for (const auto& c : cases) {
        list.wheel = 0.0f;
        input->injectPointer(c.at, false);
        input->injectWheel(c.steps);
        frame();
        EXPECT_EQ(list.wheel, c.reached) << c.at.x << " " << c.at.y;
    }
}

}  // namespace
}  // namespace platform
