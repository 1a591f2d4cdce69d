/*
 * Switches one scene between a list of levels and a grid editor, keeping what must outlast the
 * scene in the shared session and only view and press state in the controller. On start it loads
 * the levels, takes in a level from a link if one is waiting, then shows the editor or the list.
 * Editing works on a copy of a level's grid: commitEdit puts the copy back into the list and save
 * writes the list out, so a commit has to come before a save or before showList, which drops the
 * copy. Changes to the session become visible through refreshList, refreshGrid and
 * refreshSwatches. Playing hands the levels over as text and loads another scene.
 */
#include "app/scenes/editor/editor_controller.h"

#include <algorithm>
#include <cmath>

#include "app/in_browser.h"
#include "editor/share_code.h"
#include "frontend/keyboard_focus.h"
#include "game/level_file.h"
#include "game/names.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "platform/render/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text_field.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace app {
namespace {

using platform::Key;

constexpr const char* kNeedsABrick = "Add at least one brick";
// Characters of a code on one line of the share panel.
constexpr std::size_t kShownCodeLine = 34;
const platform::Rgba kEmptyCell{0.35f, 0.55f, 0.9f, 0.16f};
const platform::Rgba kRowColor{0.85f, 0.93f, 1.0f, 1.0f};
const platform::Rgba kSelectedRowColor{0.35f, 0.85f, 1.0f, 1.0f};

// Only exactly one is singular, so an empty level reads "0 bricks".
std::string bricksText(int bricks) {
    return std::to_string(bricks) + (bricks == 1 ? " brick" : " bricks");
}

// Characters (code points) of UTF-8 text: every byte but the continuation ones.
std::size_t characterCount(const std::string& text) {
    // Continuation bytes have the form 10xxxxxx, which the mask 0xC0 turns into 0x80. For "é"
    // (0xC3 0xA9) the first byte gives 0xC0 and counts, the second gives 0x80 and does not: one
    // character from two bytes.
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

}  // namespace

void EditorController::onStart() {
    EditorSession& s = *session;
    if (!s.loaded) {
        // Set before the attempt, so that a failed load is not repeated when the scene starts
        // again in the same session; loadError keeps the reason until keepAside clears it.
        s.loaded = true;
        std::string error;
        if (!editor::loadMyLevels(world().dataFolder(), s.levels, error)) {
            s.loadError = error;
            platform::log::warning("MY LEVELS: " + error);
        }
    }
    if (!s.pendingCode.empty()) {
        // The exchange empties the pending code, so coming back to this scene from a game does not
        // open the link's level a second time.
        const std::string code = std::exchange(s.pendingCode, {});
        game::LevelGrid grid(editor::kGridRows, editor::kGridCols);
        std::string error;
        // What kept a link's level out is said over the list it opens on.
        if (!editor::decodeShareCode(code, grid, error)) {
            platform::log::warning("The level of the link was not opened: " + error);
            setListStatus("The link's level was not opened:\n" + error);
        } else if (grid.brickCount() == 0) {
            setListStatus("The link's level was not opened:\nit has no bricks");
        } else if (s.loadError.empty()) {
            // A level opened twice from its link is not kept twice.
            auto same = std::find_if(s.levels.begin(), s.levels.end(),
                                     [&](const editor::MyLevel& l) { return l.grid == grid; });
            // When the list is full, roomForOneMore writes the reason into the status line and
            // `same` stays at the end, so the start goes on to the list instead of a game.
            if (same == s.levels.end() && roomForOneMore()) {
                s.levels.push_back({"SHARED LEVEL", grid});
                // push_back may move the levels in memory, which invalidates the iterator, so it
                // is taken anew from the grown list.
                same = s.levels.end() - 1;
                std::string ignored;
                if (!editor::saveMyLevels(world().dataFolder(), s.levels, ignored))
                    platform::log::warning("The shared level was not saved: " + ignored);
            }
            if (same != s.levels.end()) {
                openLevel(static_cast<int>(same - s.levels.begin()));
                testPlay();
                return;
            }
        }
    }
    // An edit that is still there means the scene was left from the editor, as testPlay leaves it;
    // showList is what drops it.
    if (s.edit)
        showEdit();
    else
        showList();
}

// --- List -----------------------------------------------------------------

void EditorController::showList() {
    // backToMenu compares this stamp with the current frame to ignore a key press that has already
    // closed the editor.
    listShownFrame_ = world().clock().frameCount();
    // Strokes not yet committed are lost here, so backToList commits first. An empty `edit` also
    // makes pointerDown and the editor part of onUpdate do nothing.
    session->edit.reset();
    session->editing = -1;
    editPanel->setActive(false);
    gridObject->setActive(false);
    listPanel->setActive(true);
    refreshList();
}

void EditorController::setListStatus(std::string text) {
    listStatus->setText(std::move(text));
}

platform::Image EditorController::previewOf(const game::LevelGrid& grid) const {
    // Four pixels a cell, a pixel of gap between cells, over a dark field.
    constexpr int kCell = 4;
    // The picture takes its size from the grid: 10 columns would give 40 pixels, three coloured
    // and one dark for each cell.
    const int w = grid.cols() * kCell, h = grid.rows() * kCell;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4), 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Integer division finds the cell and the remainder finds the gap: x = 6 lies in
            // column 1 with remainder 2 and is coloured, x = 7 lies in column 1 with remainder 3
            // and stays dark.
            const int n = grid.at(y / kCell, x / kCell);
            const bool gap = x % kCell == kCell - 1 || y % kCell == kCell - 1;
            platform::Rgba c{0.08f, 0.1f, 0.2f, 1.0f};
            // Hit points index the tints directly, and values beyond the last entry share it: with
            // 6 tints, a cell of 9 takes entry 5.
            if (n >= 1 && !gap && !brickColors.empty())
                c = brickColors[static_cast<std::size_t>(
                    std::min<int>(n, static_cast<int>(brickColors.size()) - 1))];
            // Four bytes a pixel, row after row. A channel goes from 0..1 to 0..255 by rounding,
            // so the field's red of 0.08 (20.4) becomes 20.
            auto* p = &rgba[static_cast<std::size_t>((y * w + x) * 4)];
            p[0] = static_cast<std::uint8_t>(std::lround(c.r * 255.0f));
            p[1] = static_cast<std::uint8_t>(std::lround(c.g * 255.0f));
            p[2] = static_cast<std::uint8_t>(std::lround(c.b * 255.0f));
            p[3] = 255;
        }
    }
    return platform::Image::fromPixels(w, h, std::move(rgba));
}

// Redraws the whole list from the session and first brings `selected` and `firstShown` back into
// range, so callers may change the levels and leave either one past the end, as confirmDelete
// does.
void EditorController::refreshList() {
    EditorSession& s = *session;
    const bool broken = !s.loadError.empty();
    asideButton->setActive(broken);
    listButtons->setActive(!broken);
    const int count = static_cast<int>(s.levels.size());
    // An empty list gives the range 0 to 0, so the pick becomes 0 though no level has that index;
    // code that uses the pick checks for an empty list first.
    s.selected = std::clamp(s.selected, 0, std::max(0, count - 1));
    // A new pick comes into view; the list scrolled away from an old one stays.
    if (s.selected != shownSelection_) {
        shownSelection_ = s.selected;
        // Moves the view as little as needed. With six rows, a pick of 9 and a view from 0, the
        // range is 4 to 9 and the view starts at 4, with the pick on the last row; a pick of 2
        // under a view from 4 moves the view up to 2.
        s.firstShown = std::clamp(s.firstShown, s.selected - kRowsShown + 1, s.selected);
    }
    // Keeps the rows full at the end of the list: 8 levels allow a start of 2 at most, and fewer
    // than six allow only 0.
    s.firstShown = std::clamp(s.firstShown, 0, std::max(0, count - kRowsShown));
    for (int i = 0; i < kRowsShown; ++i) {
        const int index = s.firstShown + i;
        const bool shown = !broken && index < count;
        rowButtons[i]->gameObject().setActive(shown);
        if (!shown) continue;
        const editor::MyLevel& level = s.levels[static_cast<std::size_t>(index)];
        rowLabels[i]->setText(std::to_string(index + 1) + ". " + level.name + "\n" +
                              bricksText(level.grid.brickCount()));
        rowLabels[i]->fontSize =
            characterCount(level.name) > kLongName ? kLongNameRowFont : kRowFont;
        rowButtons[i]->normalColor = index == s.selected ? kSelectedRowColor : kRowColor;
        rowPreviews[i]->image = previewOf(level.grid);
    }
    if (broken) {
        pageLabel->setText("");
        setListStatus("my-levels.txt cannot be read:\n" + s.loadError);
    } else if (count == 0) {
        pageLabel->setText("");
        // Only an empty line or this hint itself is replaced, so messages such as "Deleted" or the
        // reason a link was refused stay readable over an empty list.
        if (listStatus->text().empty() || listStatus->text().starts_with("No levels"))
            setListStatus("No levels yet: NEW makes one, IMPORT takes a code");
    } else {
        // Positions are shown counting from one: a view from 2 over 8 levels reads "3-8 of 8".
        pageLabel->setText(std::to_string(s.firstShown + 1) + "-" +
                           std::to_string(std::min(count, s.firstShown + kRowsShown)) + " of " +
                           std::to_string(count));
    }
}

// `row` counts from the first row on screen, so the level's index depends on how far the list is
// scrolled.
void EditorController::select(int row) {
    const int index = session->firstShown + row;
    if (index >= static_cast<int>(session->levels.size())) return;
    // A tap on the picked level opens it.
    if (index == session->selected) {
        editSelected();
        return;
    }
    session->selected = index;
    refreshList();
}

void EditorController::page(int step) {
    const int count = static_cast<int>(session->levels.size());
    if (count == 0) return;
    // The last page overlaps the one before instead of leaving rows empty: with 8 levels, a step
    // forward from 0 asks for 6 and gets 2.
    const int first =
        std::clamp(session->firstShown + step * kRowsShown, 0, std::max(0, count - kRowsShown));
    session->firstShown = first;
    // Picking the first row shown keeps the pick inside the new view; otherwise the page's buttons
    // would still act on a level out of sight.
    session->selected = first;
    refreshList();
}

// Leaves the pick alone. As refreshList follows only a changed pick, the scrolled view is not
// pulled back to it.
void EditorController::scrollTo(int first) {
    const int count = static_cast<int>(session->levels.size());
    first = std::clamp(first, 0, std::max(0, count - kRowsShown));
    if (first == session->firstShown) return;
    session->firstShown = first;
    refreshList();
}

void EditorController::listFocusFollows() {
    auto* input = world().module<platform::Input>();
    const auto* keys = listPanel->getComponent<frontend::KeyboardFocus>();
    const platform::Button* focused = keys ? keys->focused() : nullptr;
    // The panels for confirming, sharing and importing lie over the list, so arrows pressed while
    // one is open must not scroll the rows behind it.
    if (!input || !focused || confirmPanel->activeSelf() || sharePanel->activeSelf() ||
        importPanel->activeSelf())
        return;
    const int count = static_cast<int>(session->levels.size());
    const int first = session->firstShown;
    // A short list ends before the sixth row: with 4 levels the edge is row index 3, not 5.
    const int shown = std::min(kRowsShown, count - first);
    if (shown <= 0) return;
    if (input->keyPressed(Key::Down) && focused == rowButtons[shown - 1].get() &&
        first + shown < count) {
        // The press is claimed before scrolling so that it counts once, as a scroll, and does not
        // move the focus off the edge row as well.
        input->claimKeyPress(Key::Down);
        scrollTo(first + 1);
    } else if (input->keyPressed(Key::Up) && focused == rowButtons[0].get() && first > 0) {
        input->claimKeyPress(Key::Up);
        scrollTo(first - 1);
    }
}

// Writes the whole list, not one level. On failure the levels in memory stay changed and the
// message goes to the status line of the view the caller names; reporting success is left to the
// caller.
bool EditorController::save(bool fromEditor) {
    std::string error;
    if (editor::saveMyLevels(world().dataFolder(), session->levels, error)) return true;
    platform::log::warning("MY LEVELS not saved: " + error);
    const std::string line = "NOT SAVED: " + error + "\n(the file kept is the one saved before)";
    if (fromEditor)
        setEditStatus(line);
    else
        setListStatus(line);
    return false;
}

// Has to be asked before a level is added, since addLevel itself sets no limit. A refusal has
// already written its reason to the list's status line.
bool EditorController::roomForOneMore() {
    if (static_cast<int>(session->levels.size()) < editor::kMaxLevels) return true;
    setListStatus("MY LEVELS holds at most " + std::to_string(editor::kMaxLevels) + " levels");
    return false;
}

// The caller has checked for room. The level stays in the list and picked even when saving fails,
// so a later save can still write it.
bool EditorController::addLevel(editor::MyLevel level) {
    session->levels.push_back(std::move(level));
    session->selected = static_cast<int>(session->levels.size()) - 1;
    const bool saved = save(false);
    if (saved) setListStatus("Saved");
    refreshList();
    return saved;
}

void EditorController::newLevel() {
    if (!roomForOneMore()) return;
    // The editor opens on the new level and says what the list would have.
    if (!addLevel({editor::defaultLevelName(static_cast<int>(session->levels.size())),
                   game::LevelGrid(editor::kGridRows, editor::kGridCols)}))
        session->notice = listStatus->text();
    // addLevel left the new level picked, so this opens it. showEdit then moves a waiting notice
    // into the editor's status line, as the list's own line is hidden by then.
    editSelected();
}

void EditorController::editSelected() {
    if (session->levels.empty()) return;
    openLevel(session->selected);
    showEdit();
}

void EditorController::playSet() {
    const auto& levels = session->levels;
    // One level with a brick is enough to start. The full list is passed on, levels without bricks
    // included.
    if (std::none_of(levels.begin(), levels.end(),
                     [](const editor::MyLevel& l) { return l.grid.brickCount() > 0; })) {
        setListStatus(kNeedsABrick);
        return;
    }
    session->setBestKey = editor::setBestKey(levels);
    startGame(EditorSession::Run::Set, levels);
}

void EditorController::duplicateSelected() {
    if (session->levels.empty() || !roomForOneMore()) return;
    // Copied by value, because the insertion below can move the levels in memory and leave a
    // reference dangling.
    editor::MyLevel copy = session->levels[static_cast<std::size_t>(session->selected)];
    copy.name = editor::cleanLevelName(copy.name + " COPY");
    auto& levels = session->levels;
    // The copy goes right after its original and becomes the pick: duplicating index 2 inserts at
    // 3 and selects 3.
    levels.insert(levels.begin() + session->selected + 1, std::move(copy));
    ++session->selected;
    if (save(false)) setListStatus("Saved");
    refreshList();
}

void EditorController::askDelete() {
    if (session->levels.empty()) return;
    confirmLabel->setText("Delete \"" +
                          session->levels[static_cast<std::size_t>(session->selected)].name +
                          "\"?\nThis cannot be undone.");
    confirmPanel->setActive(true);
}

void EditorController::confirmDelete(bool yes) {
    confirmPanel->setActive(false);
    if (!yes || session->levels.empty()) return;
    auto& levels = session->levels;
    // The pick's index stays, so the next level takes the deleted one's place. After deleting the
    // last of 5, index 4 is out of range and refreshList brings it to 3.
    levels.erase(levels.begin() + session->selected);
    if (save(false)) setListStatus("Deleted");
    refreshList();
}

// Serves both views: `fromEditor` only decides which status line tells of a refusal. The panel
// opens only once a code has been made.
void EditorController::share(const game::LevelGrid& grid, bool fromEditor) {
    if (grid.brickCount() == 0) {
        if (fromEditor)
            setEditStatus(kNeedsABrick);
        else
            setListStatus(kNeedsABrick);
        return;
    }
    std::string code, error;
    if (!editor::encodeShareCode(grid, code, error)) {
        if (fromEditor)
            setEditStatus(error);
        else
            setListStatus(error);
        return;
    }
    // In a browser, a link that opens the page on the level.
    const std::string copied =
        kInBrowser ? "brixolan.html" + std::string(editor::kShareLinkMarker) + code : code;
    if (auto* input = world().module<platform::Input>()) input->setClipboardText(copied);
    // A code has no blanks to wrap at: it is shown in lines of its own.
    std::string shown =
        kInBrowser ? "Link copied to the clipboard:" : "Code copied to the clipboard:";
    // substr stops at the end of the text, so 80 characters give lines of 34, 34 and 12, and an
    // exact multiple of 34 leaves no empty line.
    for (std::size_t at = 0; at < copied.size(); at += kShownCodeLine)
        shown += "\n" + copied.substr(at, kShownCodeLine);
    shareText->setText(shown);
    sharePanel->setActive(true);
}

void EditorController::shareSelected() {
    if (session->levels.empty()) return;
    share(session->levels[static_cast<std::size_t>(session->selected)].grid, false);
}

void EditorController::shareEdited() {
    // Takes the working grid and not the list's copy, so strokes not yet committed are in the
    // code.
    share(session->edit->grid(), true);
}

void EditorController::closeShare() {
    sharePanel->setActive(false);
}

void EditorController::openImport() {
    if (!roomForOneMore()) return;
    importField->setText("");
    importStatus->setText("Paste a level code or link");
    importPanel->setActive(true);
}

void EditorController::pasteImport() {
    auto* input = world().module<platform::Input>();
    if (!input) return;
    std::string pasted = input->clipboardText();
    // Cut to the field's length, an oversized paste would read as damaged.
    game::LevelGrid ignored(editor::kGridRows, editor::kGridCols);
    std::string error;
    // Decoding here is only a test of overlong text, and its grid is thrown away. Shorter text
    // goes into the field unchecked, and importCode reports what is wrong with it.
    if (pasted.size() > editor::kShareCodeLimit &&
        !editor::decodeShareCode(pasted, ignored, error)) {
        importStatus->setText(error);
        return;
    }
    importField->setText(std::move(pasted));
}

void EditorController::importCode() {
    // Checked again although openImport did so: the refusal is written on the list's status line,
    // so the panel closes to show it.
    if (!roomForOneMore()) {
        importPanel->setActive(false);
        return;
    }
    game::LevelGrid grid(editor::kGridRows, editor::kGridCols);
    std::string error;
    // On a bad code the panel stays open with the text still in its field, ready to be corrected.
    if (!editor::decodeShareCode(importField->text(), grid, error)) {
        importStatus->setText(error);
        return;
    }
    // The name below is built before the level is added, hence the + 1: with 4 levels in the list
    // the new one is "IMPORTED 5".
    importPanel->setActive(false);
    // A failed save is said in the list's status line.
    (void)addLevel({"IMPORTED " + std::to_string(session->levels.size() + 1), grid});
}

void EditorController::closeImport() {
    importPanel->setActive(false);
}

void EditorController::keepAside() {
    std::filesystem::path keptAs;
    std::string error;
    if (!editor::keepMyLevelsAside(world().dataFolder(), keptAs, error)) {
        setListStatus("Not moved aside: " + error);
        return;
    }
    // Reached only once the old file has been moved aside. Clearing the error is what makes
    // refreshList show the rows and buttons again, so it has to come before that call.
    session->loadError.clear();
    session->levels.clear();
    setListStatus("The old file is kept as " + keptAs.filename().string());
    refreshList();
}

void EditorController::backToMenu() {
    // The Escape (or a pad's B) that closed the editor in this frame is not
    // also the list's way back.
    if (world().clock().frameCount() == listShownFrame_) return;
    endEditorSession(world());
    world().loadScene(game::scene::kMenu);
}

// --- Editor ---------------------------------------------------------------

void EditorController::openLevel(int index) {
    EditorSession& s = *session;
    s.editing = index;
    // The edit starts from the level's grid with a new history, and painting leaves the list
    // unchanged until commitEdit copies the result back.
    s.edit.emplace(s.levels[static_cast<std::size_t>(index)].grid);
    s.editName = s.levels[static_cast<std::size_t>(index)].name;
    s.cursorRow = s.cursorCol = 0;
}

void EditorController::showEdit() {
    listPanel->setActive(false);
    editPanel->setActive(true);
    gridObject->setActive(true);
    nameField->setText(session->editName);
    // The notice is taken out as it is shown, so it appears once; with none waiting, this clears
    // the old status text.
    setEditStatus(std::exchange(session->notice, {}));
    refreshGrid();
    refreshSwatches();
}

void EditorController::setEditStatus(std::string text) {
    editStatus->setText(std::move(text));
}

// Needs an open edit. Changes the list in memory only, so a save has to follow for the level to
// reach the file.
void EditorController::commitEdit() {
    EditorSession& s = *session;
    std::string name = editor::cleanLevelName(nameField->text());
    // A name that cleaning leaves empty is replaced by a default made from the level's index, as
    // newLevel does for a fresh level.
    if (name.empty()) name = editor::defaultLevelName(s.editing);
    s.editName = name;
    editor::MyLevel& level = s.levels[static_cast<std::size_t>(s.editing)];
    level.name = name;
    level.grid = s.edit->grid();
}

void EditorController::refreshGrid() {
    const game::LevelGrid& grid = session->edit->grid();
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            // Cells lie row by row: in a grid of 10 columns, row 2, column 3 is entry 23.
            platform::Sprite* cell = cells[static_cast<std::size_t>(r * grid.cols() + c)].get();
            if (!cell) continue;
            const int n = grid.at(r, c);
            if (n >= 1 && !brickLooks.empty()) {
                // Looks begin at one hit point and tints at zero, so the indices differ by one: 1
                // takes look 0 and tint 1. With 5 looks and 6 tints, 7 takes look 4 and tint 5,
                // the last of each.
                cell->image = brickLooks[static_cast<std::size_t>(
                    std::min<int>(n, static_cast<int>(brickLooks.size())) - 1)];
                cell->tint = brickColors[static_cast<std::size_t>(
                    std::min<int>(n, static_cast<int>(brickColors.size()) - 1))];
            } else {
                cell->image = {};
                cell->tint = kEmptyCell;
            }
        }
    }
    // World y grows upwards while rows grow downwards, hence the subtraction: from a first cell at
    // (-4, 8) with steps of (1, 0.5), row 2, column 3 lies at (-1, 7).
    cursor->gameObject().transform().setPosition({firstCell.x + session->cursorCol * cellStep.x,
                                                  firstCell.y - session->cursorRow * cellStep.y,
                                                  0.5f});
    // The two buttons follow the history only here, so whatever changes it has to end in
    // refreshGrid.
    undoButton->interactable = session->edit->canUndo();
    redoButton->interactable = session->edit->canRedo();
}

void EditorController::refreshSwatches() {
    // A swatch's position is its value in hit points; swatch 0 is the one that empties cells.
    for (std::size_t i = 0; i < swatchMarks.size(); ++i)
        swatchMarks[i]->visible = static_cast<int>(i) == session->chosenHitPoints;
}

void EditorController::choose(int hitPoints) {
    session->chosenHitPoints = std::clamp(hitPoints, 0, static_cast<int>(swatchMarks.size()) - 1);
    refreshSwatches();
}

void EditorController::paintAt(int row, int col, int hitPoints) {
    session->edit->paint(row, col, hitPoints);
    // The cursor follows every painted cell, so the keys carry on from where the pointer last
    // painted. Starting and ending a stroke is left to the caller.
    session->cursorRow = row;
    session->cursorCol = col;
    refreshGrid();
}

void EditorController::undo() {
    if (session->edit->undo()) refreshGrid();
}

void EditorController::redo() {
    if (session->edit->redo()) refreshGrid();
}

void EditorController::testPlay() {
    if (session->edit->grid().brickCount() == 0) {
        setEditStatus(kNeedsABrick);
        return;
    }
    // The working grid has to be in the list before the two steps below, which save the list and
    // play the level from it.
    commitEdit();
    // A level that could not be kept is still played as it stands; the
    // editor says again that it was not saved when it comes back.
    if (!save(true)) session->notice = editStatus->text();
    startGame(EditorSession::Run::TestPlay,
              {session->levels[static_cast<std::size_t>(session->editing)]});
}

void EditorController::startGame(EditorSession::Run run,
                                 const std::vector<editor::MyLevel>& levels) {
    // The kind of run and the levels, as level file text, are put in place before the game's scene
    // is requested.
    session->run = run;
    world().resources().addText(EditorSession::kRunLevels, editor::levelsFileText(levels));
    world().loadScene(game::scene::kOwnLevels);
}

void EditorController::backToList() {
    // The order matters: showList drops the edit, so it is committed and saved first. A failed
    // save has written its message by then, and refreshList leaves it standing because the list
    // holds at least this level.
    commitEdit();
    const bool saved = save(false);
    showList();
    if (saved) setListStatus("Saved");
}

std::optional<std::pair<int, int>> EditorController::cellAtScreen(platform::Vec2 screen) const {
    if (!camera) return std::nullopt;
    const platform::Vec3 at = camera->screenToWorld({screen.x, screen.y, 10.0f});
    // Rounding to the nearest centre gives each cell half a step on every side: with the first
    // centre at -4 and a step of 1, x = -2.6 is 1.4 steps away and falls in column 1.
    const int col = static_cast<int>(std::lround((at.x - firstCell.x) / cellStep.x));
    const int row = static_cast<int>(std::lround((firstCell.y - at.y) / cellStep.y));
    if (row < 0 || row >= editor::kGridRows || col < 0 || col >= editor::kGridCols)
        return std::nullopt;
    return std::pair{row, col};
}

void EditorController::pointerDown(platform::Vec2 canvasPoint) {
    if (!session->edit || !canvas) return;
    const auto cell = cellAtScreen(canvas->canvasToScreen(canvasPoint));
    // A press that begins off the grid never sets `pressing_`, so its drag and release are ignored
    // too.
    if (!cell) return;
    pressing_ = true;
    pressCell_ = cell;
    pressMoved_ = false;
    pressTime_ = world().clock().unscaledTime();
    // Opened before the first cell is painted and closed in pointerUp, so that the press belongs
    // to the same stroke as the drag after it.
    session->edit->beginStroke();
    paintAt(cell->first, cell->second, session->chosenHitPoints);
}

void EditorController::pointerDrag(platform::Vec2 canvasPoint) {
    if (!pressing_) return;
    const auto cell = cellAtScreen(canvas->canvasToScreen(canvasPoint));
    // Leaving the grid does not end the press: painting resumes when the pointer comes back over
    // another cell. Movement within one cell paints nothing again.
    if (!cell || cell == pressCell_) return;
    // Rules out the long press for the rest of this press, even if the pointer returns to its
    // first cell.
    pressMoved_ = true;
    pressCell_ = cell;
    paintAt(cell->first, cell->second, session->chosenHitPoints);
}

void EditorController::pointerUp() {
    if (!pressing_) return;
    pressing_ = false;
    session->edit->endStroke();
    // Nothing is painted here; the refresh lets the undo and redo buttons reflect the stroke just
    // closed.
    refreshGrid();
}

void EditorController::onUpdate() {
    // The session ends (the way to the menu) before the scene goes.
    if (!session) return;
    if (listPanel->activeSelf()) listFocusFollows();
    if (!session->edit || !editPanel->activeSelf()) return;
    // Kept in the session, which keeps the level if the program ends here.
    session->editName = nameField->text();
    // A press resting on its first cell empties it: one step with the press.
    if (pressing_ && !pressMoved_ && pressCell_ &&
        world().clock().unscaledTime() - pressTime_ >= kLongPress) {
        // Marks the long press as done, or it would empty the cell again in each later frame. A
        // press at 10.0 seconds fires from 10.5 on, by the unscaled clock.
        pressMoved_ = true;
        paintAt(pressCell_->first, pressCell_->second, 0);
    }
    editorKeys();
}

void EditorController::editorKeys() {
    auto* input = world().module<platform::Input>();
    if (!input || sharePanel->activeSelf()) return;
    if (input->secondaryPressed())
        if (const auto cell = cellAtScreen(input->pointerPosition())) {
            session->edit->endStroke();
            paintAt(cell->first, cell->second, 0);
        }
    // Keys typed into the name go to the name.
    if (nameField->isFocused()) return;
    const bool ctrl = input->keyHeld(Key::LeftCtrl) || input->keyHeld(Key::RightCtrl);
    const bool shift = input->keyHeld(Key::LeftShift) || input->keyHeld(Key::RightShift);
    // With Ctrl held no other key or pad button is looked at, so a shortcut cannot also paint or
    // move the cursor.
    if (ctrl) {
        if (input->keyPressed(Key::Z)) shift ? redo() : undo();
        if (input->keyPressed(Key::Y)) redo();
        return;
    }
    if (input->keyPressed(Key::Escape)) {
        backToList();
        // Must leave at once: backToList has dropped the edit that the lines below would use.
        return;
    }
    const std::pair<Key, std::pair<int, int>> moves[] = {
        {Key::Up, {-1, 0}}, {Key::Down, {1, 0}}, {Key::Left, {0, -1}}, {Key::Right, {0, 1}}};
    for (auto [key, step] : moves) {
        if (!input->keyPressed(key)) continue;
        // The cursor stops at the border and does not wrap. Two arrows pressed in one frame both
        // count and give a diagonal step.
        session->cursorRow = std::clamp(session->cursorRow + step.first, 0, editor::kGridRows - 1);
        session->cursorCol = std::clamp(session->cursorCol + step.second, 0, editor::kGridCols - 1);
        refreshGrid();
    }
    // Relies on the digit keys following one another in Key. Digits without a swatch do nothing,
    // and swatches above 9 are reached by tapping or by the pad's shoulders.
    for (int n = 0; n < static_cast<int>(swatchMarks.size()) && n <= 9; ++n)
        if (input->keyPressed(static_cast<Key>(static_cast<int>(Key::Num0) + n))) choose(n);
    // A pad: the d-pad, A and B are the arrows, Enter and Escape; the
    // shoulders go through the palette, X empties, Y undoes.
    const int values = static_cast<int>(swatchMarks.size());
    if (input->padPressed(platform::PadButton::LeftShoulder))
        choose((session->chosenHitPoints + values - 1) % values);
    if (input->padPressed(platform::PadButton::RightShoulder))
        choose((session->chosenHitPoints + 1) % values);
    if (input->padPressed(platform::PadButton::X))
        paintAt(session->cursorRow, session->cursorCol, 0);
    if (input->padPressed(platform::PadButton::Y)) undo();
    if (input->keyPressed(Key::Enter) || input->keyPressed(Key::Space))
        paintAt(session->cursorRow, session->cursorCol, session->chosenHitPoints);
    if (input->keyPressed(Key::Delete) || input->keyPressed(Key::Backspace))
        paintAt(session->cursorRow, session->cursorCol, 0);
}

}  // namespace app
