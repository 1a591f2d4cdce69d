#pragma once
// The level editor's behaviour: the "MY LEVELS" list (new, edit, play the
// set, duplicate, delete after asking, share, import) and the editor on the
// play field's grid (tap or click sets a cell to the chosen hit points,
// dragging paints, a long press or a right click empties, keys move a
// cursor and set; undo and redo; the level's name; test-play). What it
// works on is the kept EditorSession; the scene builds the views it drives.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/scenes/editor/editor_session.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/image.h"

namespace platform {
class Button;
class Camera;
class Canvas;
class Sprite;
class TextField;
class TextLabel;
class UiImage;
}  // namespace platform

namespace app {

class EditorController : public platform::Component {
  public:
    static constexpr int kRowsShown = 6;
    // A row's caption; one of a long name (the widest letters, CJK) a size
    // smaller, so that it ends short of the level's picture beside it.
    static constexpr float kRowFont = 44.0f;
    static constexpr float kLongNameRowFont = 34.0f;
    static constexpr std::size_t kLongName = 16;  // characters
    // Seconds a press rests on one cell before it empties it.
    static constexpr double kLongPress = 0.5;

    platform::Ref<EditorSession> session;
    // Brick looks by hit points (entry n - 1) and tints (entry n), as in play.
    std::vector<platform::Image> brickLooks;
    std::vector<platform::Rgba> brickColors;

    // The list.
    platform::ObjectRef listPanel;
    platform::Ref<platform::TextLabel> listStatus;
    std::array<platform::Ref<platform::Button>, kRowsShown> rowButtons;
    std::array<platform::Ref<platform::TextLabel>, kRowsShown> rowLabels;
    std::array<platform::Ref<platform::UiImage>, kRowsShown> rowPreviews;
    platform::Ref<platform::TextLabel> pageLabel;
    platform::ObjectRef listButtons;
    platform::ObjectRef asideButton;
    platform::ObjectRef confirmPanel;
    platform::Ref<platform::TextLabel> confirmLabel;
    platform::ObjectRef sharePanel;
    platform::Ref<platform::TextLabel> shareText;
    platform::ObjectRef importPanel;
    platform::Ref<platform::TextField> importField;
    platform::Ref<platform::TextLabel> importStatus;

    // The editor.
    platform::ObjectRef editPanel;
    platform::ObjectRef gridObject;
    platform::Ref<platform::TextField> nameField;
    platform::Ref<platform::TextLabel> editStatus;
    std::vector<platform::Ref<platform::UiImage>> swatchMarks;
    platform::Ref<platform::Button> undoButton;
    platform::Ref<platform::Button> redoButton;
    std::vector<platform::Ref<platform::Sprite>> cells;  // row by row
    platform::Ref<platform::Sprite> cursor;
    platform::Ref<platform::Camera> camera;
    platform::Ref<platform::Canvas> canvas;
    platform::Vec2 firstCell{0.0f};  // world centre of row 0, column 0
    platform::Vec2 cellStep{0.0f};   // columns right, rows down

    // --- List ---
    void select(int row);  // a row of those shown
    void page(int step);
    // The list from level `first` on (as far as it goes: the rows stay full).
    void scrollTo(int first);
    [[nodiscard]] int firstShown() const { return session->firstShown; }
    void newLevel();
    void editSelected();
    void playSet();
    void duplicateSelected();
    void askDelete();
    void confirmDelete(bool yes);
    void shareSelected();
    void closeShare();
    void openImport();
    void pasteImport();
    void importCode();
    void closeImport();
    void keepAside();
    void backToMenu();

    // --- Editor ---
    void choose(int hitPoints);
    void undo();
    void redo();
    void testPlay();
    void backToList();
    void shareEdited();
    // The grid under the pointer (canvas reference pixels).
    void pointerDown(platform::Vec2 canvasPoint);
    void pointerDrag(platform::Vec2 canvasPoint);
    void pointerUp();

    // The cell at a point of the window, if it is on the grid.
    [[nodiscard]] std::optional<std::pair<int, int>> cellAtScreen(platform::Vec2 screen) const;

  protected:
    void onStart() override;
    void onUpdate() override;

  private:
    void showList();
    void showEdit();
    void refreshList();
    // Arrows that would move the focus past the rows shown scroll the list
    // a row instead, the focus staying on the row at its edge.
    void listFocusFollows();
    void refreshGrid();
    void refreshSwatches();
    void setListStatus(std::string text);
    void setEditStatus(std::string text);
    void openLevel(int index);
    void commitEdit();
    bool save(bool fromEditor);
    bool roomForOneMore();
    // Adds a level at the end of the list, picks it and saves: false when
    // the save failed (the status line says why).
    bool addLevel(editor::MyLevel level);
    void share(const game::LevelGrid& grid, bool fromEditor);
    void startGame(EditorSession::Run run, const std::vector<editor::MyLevel>& levels);
    void paintAt(int row, int col, int hitPoints);
    void editorKeys();
    platform::Image previewOf(const game::LevelGrid& grid) const;

    bool pressing_ = false;
    std::optional<std::pair<int, int>> pressCell_;
    bool pressMoved_ = false;
    double pressTime_ = 0.0;
    std::int64_t listShownFrame_ = -1;
    int shownSelection_ = -1;  // the pick the list last brought into view
};

}  // namespace app
