/*
 * Builds the editor's scene and wires it to one EditorController, which does the actual work.
 * buildEditorScene() makes the controller with its session and looks first, then the grid in the
 * world, then a canvas holding the edit panel, the list panel and three dialogs. The add functions
 * fill the controller's fields with what they make, so all of them have to run before it takes
 * input. Buttons play the click and then call a controller method. prepareEditorLooks() makes
 * boxes ahead from the same size constants the buttons and dialogs use.
 */
#include "app/scenes/editor/editor_scene.h"

#include <string>

#include "app/scenes/editor/editor_controller.h"
#include "app/scenes/editor/editor_session.h"
#include "app/scenes/editor/list_scroll.h"
#include "app/scenes/game/field_camera.h"
#include "app/scenes/game/game_layout.h"
#include "app/scenes/game/game_templates.h"
#include "app/scenes/game/outer_backdrop.h"
#include "app/scenes/menu/kept_canvas.h"
#include "app/scenes/menu/made_looks.h"
#include "app/scenes/menu/menu_style.h"
#include "app/scenes/menu/music_object.h"
#include "editor/my_levels.h"
#include "editor/share_code.h"
#include "frontend/keyboard_focus.h"
#include "game/bricks_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_field.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace app {
namespace {

using platform::GameObject;
using platform::Ref;
using platform::Rgba;
using platform::Vec2;
namespace L = layout;
namespace S = menu_style;

// Stands in the palette for value 0, which has no entry in brickLooks to draw.
const Rgba kEmptySwatch{0.12f, 0.16f, 0.3f, 1.0f};

// The sizes of the scene's buttons and dialog boxes, made ahead by
// prepareEditorLooks(). At least kTargetHeight high: a thumb's 44 pixels on a
// phone 390 pixels wide, where a reference pixel is 390/1080 of a pixel.
constexpr float kTargetHeight = 124.0f;
// On that phone 124 reference pixels come to 124 * 390 / 1080 = 44.8 pixels. A size added here
// needs its entry in prepareEditorLooks() as well, or its box is not made ahead.
constexpr Vec2 kDoneSize{260, kTargetHeight};
constexpr Vec2 kToolSize{246, kTargetHeight};
constexpr Vec2 kActionSize{330, kTargetHeight};
constexpr Vec2 kPageSize{160, kTargetHeight};
constexpr Vec2 kRowSize{980, 140};
constexpr Vec2 kWideSize{980, 130};
constexpr Vec2 kDialogButtonSize{360, 130};
constexpr Vec2 kImportButtonSize{400, 130};
constexpr Vec2 kConfirmBox{900, 640};
constexpr Vec2 kShareBox{960, 900};
constexpr Vec2 kImportBox{960, 860};

// A thin white frame around a cell: the keys' cursor.
platform::Image cursorFrame() {
    constexpr int kWidth = 28, kHeight = 22, kLine = 2;
    // Zero-filled, so the pixels the loops skip stay transparent and the brick shows through the
    // frame.
    std::vector<std::uint8_t> rgba(kWidth * kHeight * 4, 0);
    // A pixel is on the frame when x is 0, 1, 26 or 27, or y is 0, 1, 20 or 21. Setting all four
    // of its bytes to 255 makes it opaque white; pixel (1, 1) starts at byte (1 * 28 + 1) * 4 =
    // 116.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (x < kLine || y < kLine || x >= kWidth - kLine || y >= kHeight - kLine)
                for (int k = 0; k < 4; ++k)
                    rgba[static_cast<std::size_t>((y * kWidth + x) * 4 + k)] = 255;
    return platform::Image::fromPixels(kWidth, kHeight, std::move(rgba), "EditorCursor");
}

// Takes the presses on the grid (behind every button) to the controller.
class GridPointer : public platform::UiElement {
  public:
    // Must be set before the first press, as the handlers use it unchecked.
    Ref<EditorController> controller;

    [[nodiscard]] bool interactive() const override { return true; }
    void pointerDown(const platform::UiPointer& p) override { controller->pointerDown(p.position); }
    void pointerDrag(const platform::UiPointer& p) override { controller->pointerDrag(p.position); }
    // The position and the flag are dropped: a release ends the press in the same way wherever it
    // happens.
    void pointerUp(const platform::UiPointer&, bool) override { controller->pointerUp(); }
};

// The play field's walls and, at every brick place, a cell sprite that shows
// the brick there (as a brick of the game is drawn) or a faint empty slot.
void addGrid(platform::World& world, EditorController& controller) {
    // Walls, cells and cursor all hang under this object, so the controller can handle the grid as
    // one through gridObject.
    GameObject& grid = world.createObject("EditorGrid");
    const float t = L::kWallThickness;
    const float height = 2.0f * kBackdropReach;  // through any window taller than the field
    auto wall = [&](const char* name, Vec2 centre, Vec2 size) {
        GameObject& o = world.createObject(name, &grid);
        o.transform().setPosition({centre.x, centre.y, 0.0f});
        o.addComponent<platform::Sprite>(platform::Image{}, size, kWallColor);
    };
    // Each centre lies half a thickness outside the field's edge, which puts the wall's inner face
    // exactly on that edge.
    wall("LeftWall", {L::kFieldLeft - t * 0.5f, 0.0f}, {t, height});
    wall("RightWall", {L::kFieldRight + t * 0.5f, 0.0f}, {t, height});
    // Wider than the field by one thickness at either end, so that it covers the corners where it
    // meets the side walls.
    wall("TopWall", {0.0f, L::kFieldTop + t * 0.5f}, {L::kFieldRight - L::kFieldLeft + 2 * t, t});

    // These come from the same constants that place the cells below. Change both together, or a
    // press would be matched to a different cell from the one drawn under it.
    controller.firstCell = {L::kFirstColumnX, L::kFirstRowY};
    controller.cellStep = {L::kColumnStep, game::BricksManager::kRowStep};
    const Vec2 size{L::kBrickWidth, L::kBrickHeight};
    // Cells are appended row by row, so the cell at row r and column c is cells[r * kGridCols +
    // c]. Swapping the loops would break that order.
    for (int r = 0; r < editor::kGridRows; ++r) {
        for (int c = 0; c < editor::kGridCols; ++c) {
            GameObject& cell = world.createObject("Cell", &grid);
            // Row 0 is the top one: y falls by kRowStep with each row, though cellStep holds the
            // step as a positive number.
            cell.transform().setPosition({L::kFirstColumnX + c * L::kColumnStep,
                                          L::kFirstRowY - r * game::BricksManager::kRowStep, 0.0f});
            auto& sprite = cell.addComponent<platform::Sprite>(platform::Image{}, size);
            sprite.order = 1;
            controller.cells.emplace_back(sprite);
        }
    }
    GameObject& cursor = world.createObject("Cursor", &grid);
    // The frame is 0.04 larger than a whole step, so it reaches 0.02 past the cell's share of the
    // grid on each side and runs around the brick, not over it. Order 2 puts it above the cells,
    // which have order 1.
    auto& frame = cursor.addComponent<platform::Sprite>(
        cursorFrame(), Vec2{L::kColumnStep + 0.04f, game::BricksManager::kRowStep + 0.04f},
        Rgba{1.0f, 1.0f, 1.0f, 0.8f});
    frame.order = 2;
    controller.cursor = frame;
    controller.gridObject = &grid;
}

// The palette: empty, then every hit-point value the bricks' looks show,
// each over the mark that lights when it is chosen. Each swatch's button
// reaches past its picture to a thumb's size; only the picture shows.
void addPalette(platform::World& world, GameObject& panel, EditorController& controller,
                const GameLooks& looks, const std::function<void()>& click) {
    // The button handlers outlive this call, so they capture this Ref by value instead of the
    // reference parameter.
    const Ref<EditorController> c(controller);
    constexpr float kSwatchStep = 140.0f;
    // One more than there are looks, because value 0 is the empty place. Value n takes
    // brickLooks[n - 1] but brickColors[n], so brickColors needs at least one entry more than
    // brickLooks.
    const int values = static_cast<int>(looks.brickLooks.size()) + 1;
    for (int n = 0; n < values; ++n) {
        // Centres the row on the panel: with six looks there are seven values, and x runs from (0
        // - 3) * 140 = -420 to (6 - 3) * 140 = 420.
        const Vec2 at{(n - (values - 1) * 0.5f) * kSwatchStep, 450.0f};
        // Made before the swatch so that it lies beneath it. At 132 by 104 it shows as a border of
        // 10 around the 112 by 84 picture. Marks are appended in the order of n, so swatchMarks[n]
        // belongs to value n.
        GameObject& markObject = world.createObject("SwatchMark", &panel);
        markObject.addComponent<platform::RectTransform>().place({0.5f, 0.0f}, at, {132, 104});
        controller.swatchMarks.emplace_back(
            markObject.addComponent<platform::UiImage>(Rgba{1.0f, 1.0f, 1.0f, 1.0f}));
        GameObject& swatch = world.createObject("Swatch" + std::to_string(n), &panel);
        swatch.addComponent<platform::RectTransform>().place({0.5f, 0.0f}, at,
                                                             {kTargetHeight, kTargetHeight});
        auto& b = swatch.addComponent<platform::Button>([click, c, n] {
            click();
            c->choose(n);
        });
        b.normalColor = b.hoverColor = b.pressedColor = Rgba{0.0f, 0.0f, 0.0f, 0.0f};
        GameObject& picture = world.createObject("Picture", &swatch);
        picture.addComponent<platform::RectTransform>().place({0.5f, 0.5f}, {0.0f, 0.0f},
                                                              {112, 84});
        auto& image = n == 0 ? picture.addComponent<platform::UiImage>(kEmptySwatch)
                             : picture.addComponent<platform::UiImage>(
                                   looks.brickColors[static_cast<std::size_t>(n)],
                                   looks.brickLooks[static_cast<std::size_t>(n - 1)]);
        // The picture lies over its own button and would otherwise take the presses meant for it.
        image.blocksPointer = false;
        if (n == 0)
            S::label(picture, "Empty", "0", {0.5f, 0.5f}, {0.0f, 0.0f}, {112, 84}, 56.0f, S::kText);
    }
}

// The status line, the tools (undo, redo, test-play, share) and the hint.
void addEditTools(GameObject& panel, EditorController& controller,
                  const std::function<void()>& click) {
    const Ref<EditorController> c(controller);
    auto& status =
        S::label(panel, "Status", "", {0.5f, 0.0f}, {0.0f, 352.0f}, {1040, 90}, 38.0f, S::kWarm);
    status.wrap = true;
    controller.editStatus = status;

    // The tools are 246 wide, so this step leaves gaps of 16. Their centres fall at -393, -131,
    // 131 and 393, and the row reaches 516 to either side of the middle.
    constexpr float kStep = 262.0f;
    const Vec2 size = kToolSize;
    controller.undoButton = S::button(
        panel, "UndoButton", "UNDO", {0.5f, 0.0f}, {-1.5f * kStep, 250.0f}, S::kText,
        [click, c] {
            click();
            c->undo();
        },
        size);
    controller.redoButton = S::button(
        panel, "RedoButton", "REDO", {0.5f, 0.0f}, {-0.5f * kStep, 250.0f}, S::kText,
        [click, c] {
            click();
            c->redo();
        },
        size);
    S::button(
        panel, "TestButton", "TEST", {0.5f, 0.0f}, {0.5f * kStep, 250.0f}, S::kAccent,
        [click, c] {
            click();
            c->testPlay();
        },
        size);
    S::button(
        panel, "ShareButton", "SHARE", {0.5f, 0.0f}, {1.5f * kStep, 250.0f}, S::kWarm,
        [click, c] {
            click();
            c->shareEdited();
        },
        size);
    S::label(panel, "Hint",
             "tap or drag: set   hold or right click: empty\narrows, Enter, 0-6, Ctrl+Z",
             {0.5f, 0.0f}, {0.0f, 90.0f}, {1040, 100}, 34.0f, S::kText);
}

// Fills the panel for editing one level. The order of the calls matters, since what is made later
// lies above what was made earlier and gets the press first.
void addEditPanel(platform::World& world, GameObject& canvas, EditorController& controller,
                  const GameLooks& looks, const std::function<void()>& click) {
    const Ref<EditorController> c(controller);
    GameObject& panel = world.createObject("EditPanel", &canvas);
    panel.addComponent<platform::RectTransform>().stretch();

    // First, so that every control drawn above it takes its own presses.
    GameObject& pointerObject = world.createObject("GridPointer", &panel);
    // Covers the whole canvas, so a press that no control takes ends up here, on the grid or
    // beside it.
    pointerObject.addComponent<platform::RectTransform>().stretch();
    pointerObject.addComponent<GridPointer>().controller = c;

    GameObject& nameObject = world.createObject("NameField", &panel);
    // The field spans x from -500 to 200 and the DONE button from 250 to 510, which leaves 50
    // between them.
    nameObject.addComponent<platform::RectTransform>().place({0.5f, 1.0f}, {-150.0f, -80.0f},
                                                             {700, kTargetHeight});
    auto& name = nameObject.addComponent<platform::TextField>();
    // Typing stops at the longest name the level file's own rules use, so the limit is kept in one
    // place.
    name.characterLimit = static_cast<int>(editor::kMaxNameLength);
    name.placeholder = "Level name";
    name.fontSize = 56.0f;
    name.backgroundColor = {0.85f, 0.93f, 1.0f, 1.0f};
    name.textColor = S::kButtonText;
    controller.nameField = name;
    S::button(
        panel, "BackButton", "DONE", {0.5f, 1.0f}, {380.0f, -80.0f}, S::kText,
        [click, c] {
            click();
            c->backToList();
        },
        kDoneSize);

    addPalette(world, panel, controller, looks, click);
    addEditTools(panel, controller, click);
    controller.editPanel = &panel;
    // Starts hidden, while addListPanel() leaves its panel shown; the controller switches to this
    // one when a level is opened.
    panel.setActive(false);
}

// The rows shown, each a level's number, name and bricks with a small
// picture of it, in a list that scrolls (whose box reaches from the top of
// the first row to the bottom of the last).
void addListRows(platform::World& world, GameObject& panel, EditorController& controller,
                 const std::function<void()>& click) {
    const Ref<EditorController> c(controller);
    constexpr float kTop = -330.0f, kStep = 160.0f;
    GameObject& list = world.createObject("ListRows", &panel);
    auto& listRect = list.addComponent<platform::RectTransform>();
    listRect.place({0.5f, 1.0f}, {0.0f, kTop},
                   {kRowSize.x, (EditorController::kRowsShown - 1) * kStep + kRowSize.y});
    // With the pivot at the top, kTop is the box's upper edge and not its middle, so the box grows
    // downwards when kRowsShown grows.
    listRect.pivot = {0.5f, 1.0f};
    auto& scroll = list.addComponent<ListScroll>();
    // ListScroll divides the distance dragged by this, so it has to equal the step the rows are
    // placed with. A drag up by 240 gives 240 / 160 = 1.5, rounded to 2 rows, counted from the row
    // that was first when the press began.
    scroll.rowStep = kStep;
    scroll.controller = c;
    // The row objects stay where they are, and scrolling changes which levels they show. The i
    // given to select() is therefore a place on the screen and not an index into the levels.
    for (int i = 0; i < EditorController::kRowsShown; ++i) {
        // Row 0 has its centre at -70 and fills the box's top 140; row 1 has its centre at -230,
        // which leaves a gap of 20 between them.
        auto& row = S::button(
            list, "Row", "", {0.5f, 1.0f}, {0.0f, -kRowSize.y * 0.5f - i * kStep}, S::kText,
            [click, c, i] {
                click();
                c->select(i);
            },
            kRowSize);
        // The lines below count on S::button() having made a label even though the caption is
        // empty here.
        auto* caption = row.gameObject().getComponentInChildren<platform::TextLabel>();
        caption->alignment = platform::TextAlign::Left;
        caption->fontSize = EditorController::kRowFont;
        // Moves the caption from the middle to the left: it spans 30 to 850 of the row's 980. The
        // preview spans 866 to 954, so a long name has 16 to spare before it.
        caption->gameObject().getComponent<platform::RectTransform>()->place(
            {0.0f, 0.5f}, {440.0f, 0.0f}, {820, 140});
        GameObject& preview = world.createObject("Preview", &row.gameObject());
        preview.addComponent<platform::RectTransform>().place({1.0f, 0.5f}, {-70.0f, 0.0f},
                                                              {88, 124});
        auto& image = preview.addComponent<platform::UiImage>(Rgba{1.0f, 1.0f, 1.0f, 1.0f});
        // Lets a press on the picture through to the row's button.
        image.blocksPointer = false;
        // The three arrays share the index i, so a row's button, label and preview are found
        // together.
        controller.rowButtons[static_cast<std::size_t>(i)] = row;
        controller.rowLabels[static_cast<std::size_t>(i)] = *caption;
        controller.rowPreviews[static_cast<std::size_t>(i)] = image;
    }
}

// The page buttons on either side of the shown range.
void addPager(GameObject& panel, EditorController& controller, const std::function<void()>& click) {
    // The pager's height on the panel is fixed and doesn't follow kRowsShown. Its buttons begin at
    // -1283: six rows would end above that at -1270, while seven would end at -1430 and run into
    // them.
    const Ref<EditorController> c(controller);
    S::button(
        panel, "PreviousPage", "<", {0.5f, 1.0f}, {-400.0f, -1345.0f}, S::kText,
        [click, c] {
            click();
            c->page(-1);
        },
        kPageSize);
    S::button(
        panel, "NextPage", ">", {0.5f, 1.0f}, {400.0f, -1345.0f}, S::kText,
        [click, c] {
            click();
            c->page(1);
        },
        kPageSize);
    controller.pageLabel =
        S::label(panel, "Page", "", {0.5f, 1.0f}, {0.0f, -1345.0f}, {500, 80}, 44.0f, S::kText);
}

// What the list does with its levels, three to a line; hidden, with the
// way to keep a damaged file aside shown instead, while the file cannot be
// read.
void addListActions(platform::World& world, GameObject& panel, EditorController& controller,
                    const std::function<void()>& click) {
    const Ref<EditorController> c(controller);
    // The actions get a parent of their own, so that one switch hides all of them when the file
    // can't be read.
    GameObject& buttons = world.createObject("ListButtons", &panel);
    buttons.addComponent<platform::RectTransform>().stretch();
    // Holds a pointer to the controller's method, so that one loop can make all the buttons.
    struct Action {
        const char* name;
        const char* caption;
        Rgba color;
        void (EditorController::*call)();
    };
    // The order here is the order on the screen, left to right and then down.
    const Action actions[] = {
        {"NewButton", "NEW", S::kAccent, &EditorController::newLevel},
        {"EditButton", "EDIT", S::kAccent, &EditorController::editSelected},
        {"PlayButton", "PLAY", S::kAccent, &EditorController::playSet},
        {"DuplicateButton", "DUPLICATE", S::kText, &EditorController::duplicateSelected},
        {"DeleteButton", "DELETE", S::kDanger, &EditorController::askDelete},
        {"ShareButton", "SHARE", S::kWarm, &EditorController::shareSelected},
        {"ImportButton", "IMPORT", S::kWarm, &EditorController::openImport},
    };
    // The count is written out, so it has to change along with the table.
    for (int i = 0; i < 7; ++i) {
        const Action& a = actions[i];
        // i % 3 - 1 gives the column as -1, 0 or 1, and i / 3 the line. DELETE, with i = 4, lands
        // at (0, 270). IMPORT, with i = 6, starts the third line at (-345, 130), whose right end
        // the BACK button of addListPanel() takes.
        const Vec2 at{(i % 3 - 1) * 345.0f, 410.0f - (i / 3) * 140.0f};
        // The method pointer is copied into the handler, because the table is gone once this
        // function returns.
        S::button(
            buttons, a.name, a.caption, {0.5f, 0.0f}, at, a.color,
            [click, c, call = a.call] {
                click();
                ((*c).*call)();
            },
            kActionSize);
    }
    controller.listButtons = &buttons;

    // This button covers the place of the first line of actions, so only one of the two groups may
    // be shown at a time.
    GameObject& aside = world.createObject("KeepAside", &panel);
    aside.addComponent<platform::RectTransform>().stretch();
    S::button(
        aside, "KeepAsideButton", "KEEP IT ASIDE, START AFRESH", {0.5f, 0.0f}, {0.0f, 400.0f},
        S::kWarm,
        [click, c] {
            click();
            c->keepAside();
        },
        kWideSize);
    controller.asideButton = &aside;
}

// Fills the list of levels over a dark, nearly opaque sheet that covers the canvas and dims the
// grid behind it.
void addListPanel(platform::World& world, GameObject& canvas, EditorController& controller,
                  const std::function<void()>& click) {
    GameObject& panel = world.createObject("ListPanel", &canvas);
    panel.addComponent<platform::RectTransform>().stretch();
    panel.addComponent<platform::UiImage>(Rgba{0.02f, 0.03f, 0.07f, 0.92f});
    S::label(panel, "Title", "MY LEVELS", {0.5f, 1.0f}, {0.0f, -120.0f}, {1000, 150}, 110.0f,
             S::kAccent)
        .style = platform::FontStyle::Bold;
    auto& status =
        S::label(panel, "Status", "", {0.5f, 1.0f}, {0.0f, -265.0f}, {1020, 130}, 38.0f, S::kWarm);
    status.wrap = true;
    controller.listStatus = status;

    addListRows(world, panel, controller, click);
    addPager(panel, controller, click);
    addListActions(world, panel, controller, click);

    // Shared by the BACK button and the keyboard's way back, so both do the same.
    const auto back = [click, c = Ref<EditorController>(controller)] {
        click();
        c->backToMenu();
    };
    S::button(panel, "BackButton", "BACK", {0.5f, 0.0f}, {345.0f, 130.0f}, S::kText, back,
              kActionSize);
    // Keeps the default priority, while the dialogs set 1, so that an open dialog gets the keys
    // before the list beneath it.
    panel.addComponent<frontend::KeyboardFocus>().onBack = back;
    controller.listPanel = &panel;
}

// "DELETE?": the question, and DELETE or KEEP.
void addConfirmDialog(GameObject& canvas, EditorController& controller,
                      const std::function<void()>& click) {
    const Ref<EditorController> c(controller);
    GameObject& confirm = S::panel(canvas, "ConfirmPanel", "DELETE?", kConfirmBox, S::kDanger);
    // The contents are placed relative to this inner box, whereas the keys and the controller's
    // reference belong to the whole panel.
    GameObject& confirmBox = S::boxOf(confirm);
    auto& question = S::label(confirmBox, "Question", "", {0.5f, 1.0f}, {0.0f, -240.0f}, {820, 130},
                              46.0f, S::kText);
    question.wrap = true;
    // The text is empty for now; the controller fills in the question when it asks.
    controller.confirmLabel = question;
    S::button(
        confirmBox, "YesButton", "DELETE", {0.5f, 0.0f}, {-200.0f, 110.0f}, S::kDanger,
        [click, c] {
            click();
            c->confirmDelete(true);
        },
        kDialogButtonSize);
    // Going back by key counts as KEEP, so leaving the dialog passes false and can't confirm the
    // deletion.
    const auto keep = [click, c] {
        click();
        c->confirmDelete(false);
    };
    S::button(confirmBox, "NoButton", "KEEP", {0.5f, 0.0f}, {200.0f, 110.0f}, S::kText, keep,
              kDialogButtonSize);
    auto& confirmKeys = confirm.addComponent<frontend::KeyboardFocus>();
    confirmKeys.priority = 1;
    confirmKeys.onBack = keep;
    controller.confirmPanel = &confirm;
}

// A level's code, to copy or read out.
void addShareDialog(GameObject& canvas, EditorController& controller,
                    const std::function<void()>& click) {
    const Ref<EditorController> c(controller);
    GameObject& share = S::panel(canvas, "SharePanel", "SHARE", kShareBox, S::kWarm);
    GameObject& shareBox = S::boxOf(share);
    // Spans 160 to 680 below the box's top. The OK button begins at 725 in a box 900 high, so a
    // full text stays 45 clear of it.
    auto& code =
        S::label(shareBox, "Code", "", {0.5f, 1.0f}, {0.0f, -420.0f}, {880, 520}, 40.0f, S::kText);
    code.wrap = true;
    // A short code then starts right under the title and doesn't float in the middle of the tall
    // area.
    code.alignment = platform::TextAlign::Top;
    controller.shareText = code;
    const auto closeShare = [click, c] {
        click();
        c->closeShare();
    };
    S::button(shareBox, "OkButton", "OK", {0.5f, 0.0f}, {0.0f, 110.0f}, S::kWarm, closeShare,
              kDialogButtonSize);
    auto& shareKeys = share.addComponent<frontend::KeyboardFocus>();
    shareKeys.priority = 1;
    shareKeys.onBack = closeShare;
    controller.sharePanel = &share;
}

// A field for a code or a link, PASTE, IMPORT and CANCEL.
void addImportDialog(GameObject& canvas, EditorController& controller,
                     const std::function<void()>& click) {
    platform::World& world = canvas.world();
    const Ref<EditorController> c(controller);
    GameObject& import = S::panel(canvas, "ImportPanel", "IMPORT", kImportBox, S::kWarm);
    GameObject& importBox = S::boxOf(import);
    GameObject& fieldObject = world.createObject("CodeField", &importBox);
    fieldObject.addComponent<platform::RectTransform>().place({0.5f, 1.0f}, {0.0f, -240.0f},
                                                              {880, kTargetHeight});
    auto& field = fieldObject.addComponent<platform::TextField>();
    // The limit counts everything in the field, so a link has to fit within it as a whole, not
    // just the code it carries.
    field.characterLimit = static_cast<int>(editor::kShareCodeLimit);
    field.placeholder = "Level code or link";
    field.fontSize = 44.0f;
    field.backgroundColor = {0.85f, 0.93f, 1.0f, 1.0f};
    field.textColor = S::kButtonText;
    // Submitting from the keyboard does what IMPORT does, without the click. The text handed over
    // is dropped, since the controller has the field itself through importField.
    field.onSubmit = [c](const std::string&) { c->importCode(); };
    controller.importField = field;
    auto& importStatus = S::label(importBox, "Status", "", {0.5f, 1.0f}, {0.0f, -370.0f},
                                  {880, 120}, 40.0f, S::kWarm);
    importStatus.wrap = true;
    controller.importStatus = importStatus;
    S::button(
        importBox, "PasteButton", "PASTE", {0.5f, 0.0f}, {-220.0f, 260.0f}, S::kText,
        [click, c] {
            click();
            c->pasteImport();
        },
        kImportButtonSize);
    S::button(
        importBox, "ImportButton", "IMPORT", {0.5f, 0.0f}, {220.0f, 260.0f}, S::kWarm,
        [click, c] {
            click();
            c->importCode();
        },
        kImportButtonSize);
    // Used by CANCEL and by the keys, so both ways out run the same closeImport().
    const auto cancel = [click, c] {
        click();
        c->closeImport();
    };
    S::button(importBox, "CancelButton", "CANCEL", {0.5f, 0.0f}, {0.0f, 100.0f}, S::kText, cancel,
              kImportButtonSize);
    auto& importKeys = import.addComponent<frontend::KeyboardFocus>();
    importKeys.priority = 1;
    importKeys.onBack = cancel;
    controller.importPanel = &import;
}

}  // namespace

// The controller has to exist before the grid and the panels, since each of them writes into its
// fields and takes a Ref to it.
void buildEditorScene(platform::World& world) {
    const GameLooks& looks = world.resources().made<GameLooks>(kGameLooks, GameLooks::make);
    buildMusicObject(world);
    buildKeptCanvas(world);

    GameObject& controllerObject = world.createObject("EditorController");
    auto& controller = controllerObject.addComponent<EditorController>();
    // Returns the session kept from before a test-play if there is one, so the new controller
    // carries on with the same levels and undo history.
    controller.session = editorSession(world);
    controller.brickLooks = looks.brickLooks;
    controller.brickColors = looks.brickColors;
    const Ref<platform::AudioSource> clickSound(
        controllerObject.addComponent<platform::AudioSource>(made_looks::click(world)));
    // Holds the Ref by value, so the copies kept in the handlers stay usable after this function
    // returns.
    const std::function<void()> click = [clickSound] { clickSound->play(); };

    controller.camera = addFieldCamera(world);  // the backdrop beyond the field, as in play
    addOuterBackdrop(world, looks);
    addGrid(world, controller);

    GameObject& canvas = world.createObject("EditorCanvas");
    controller.canvas = canvas.addComponent<platform::Canvas>();
    // Later panels lie above earlier ones, so the dialogs come last to open over the list and the
    // editor.
    addEditPanel(world, canvas, controller, looks, click);
    addListPanel(world, canvas, controller, click);
    addConfirmDialog(canvas, controller, click);
    addShareDialog(canvas, controller, click);
    addImportDialog(canvas, controller, click);
}

void prepareEditorLooks(platform::World& world) {
    // A button's box depends on its size alone, so one entry serves buttons of several colours.
    for (Vec2 size : {kDoneSize, kToolSize, kActionSize, kPageSize, kRowSize, kWideSize,
                      kDialogButtonSize, kImportButtonSize})
        made_looks::prepareBox(world, made_looks::buttonBox(size));
    // A panel's box depends on its colour too. Size and colour must both match what the dialog
    // passes to S::panel(), or the box made here goes unused.
    made_looks::prepareBox(world, made_looks::panelBox(kConfirmBox, S::kDanger));
    made_looks::prepareBox(world, made_looks::panelBox(kShareBox, S::kWarm));
    made_looks::prepareBox(world, made_looks::panelBox(kImportBox, S::kWarm));
}

}  // namespace app
