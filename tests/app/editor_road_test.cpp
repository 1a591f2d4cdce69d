// The level editor as a player uses it: the list reached from the menu, a
// level edited on the grid, test-played and come back to, a set played
// through, shared and imported, and what happens when the data folder
// refuses a save or holds a file the reader rejects.

#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "app/scenes/editor/editor_controller.h"
#include "app/scenes/editor/editor_session.h"
#include "app/scenes/game/game_data.h"
#include "app_world.h"
#include "editor/my_levels.h"
#include "editor/share_code.h"
#include "frontend/high_score_ticket.h"
#include "frontend/keyboard_focus.h"
#include "game/bricks_manager.h"
#include "game/game_manager.h"
#include "game/ui_manager.h"
#include "platform/render/renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using game::LevelGrid;

// Screen points (540 × 960 window, origin bottom left) of the editor's controls.
namespace at {
std::string row(int i) {
    // Rows are 80 pixels apart from the top down: row 0 is at y 760, row 1 at 680.
    return "270 " + std::to_string(760 - 80 * i);
}
constexpr const char* New = "97 200";
constexpr const char* Edit = "270 200";
constexpr const char* Play = "442 200";
constexpr const char* Duplicate = "97 135";
constexpr const char* Delete = "270 135";
constexpr const char* Share = "442 135";
constexpr const char* Import = "97 70";
constexpr const char* Back = "442 70";
constexpr const char* ConfirmDelete = "170 375";
constexpr const char* KeepIt = "370 375";
constexpr const char* Paste = "160 395";
constexpr const char* ImportCode = "380 395";
constexpr const char* ShareOk = "270 310";
constexpr const char* KeepAside = "270 200";
constexpr const char* Test = "335 125";
constexpr const char* Undo = "73 125";
constexpr const char* Done = "460 920";
constexpr const char* BackToEditor = "270 390";  // the pause panel's way out
// The grid's cell at `row`, `col`.
std::string cell(int row, int col) {
    // These are world units, turned into pixels at 80 to the unit, with x = 0 at pixel 270 and y =
    // -6 at the bottom edge. Column 0 gives 270 - 228.8 = 41.2, cut to 41. A cell is about 41.6 by
    // 32 pixels, so the lost fraction still leaves the point well inside it.
    const float x = -2.86f + 0.52f * col, y = 3.9f - 0.4f * row;
    return std::to_string(static_cast<int>(270 + 80 * x)) + " " +
           std::to_string(static_cast<int>(80 * (y + 6)));
}
}  // namespace at

std::string readAll(const fs::path& path) {
    // Binary mode keeps line ends as they are on disk, so the text can be compared byte for byte.
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class EditorRoad : public testing_app::AppWorld {
  public:
    void SetUp() override {
        testing_app::AppWorld::SetUp();
        // The base class has loaded the first scene by now; the folder has to be set before a test
        // opens the editor, which reads its levels from there.
        world.setDataFolder(tmp.path);
    }
    // Writes the list as the editor would find it, so it must come before openEditor. Levels end
    // with a line "--" and are paired by order with the names, one to a line.
    void keep(const std::string& levels, const std::string& names) {
        std::ofstream(tmp.path / "my-levels.txt") << levels;
        std::ofstream(tmp.path / "my-levels-names.txt") << names;
    }
    void openEditor() {
        world.loadScene("Editor");
        // The scene is asked for, not loaded on the spot as with loadSceneNow, so frames must run
        // before it can be checked.
        frames(3);
        ASSERT_EQ(scene(), "Editor");
    }
    void click(const std::string& where, int wait = 3) {
        script(at(1, "click " + where));
        // One frame takes the click and `wait` more let it work. Clicks that change the scene pass
        // 5.
        frames(wait + 1);
    }
    // A session must exist: the pointer is null once the editor has been left for the menu, and
    // this does not check it.
    app::EditorSession& session() { return *app::findEditorSession(world); }
    // The text of the active label named `name` (the first one).
    std::string label(const std::string& name) {
        for (auto* l : world.findActiveComponents<platform::TextLabel>())
            if (l->gameObject().name() == name) return l->text();
        // A missing label gives a text that no expectation holds, so the failure message names
        // what was not found.
        return "(no " + name + ")";
    }
    // The screen point of the active button with this caption.
    std::string where(const std::string& caption) {
        // The first active label with this text gives the point, so the caption should be unique
        // on the screen.
        for (auto* l : world.findActiveComponents<platform::TextLabel>()) {
            if (l->text() != caption) continue;
            // Interface rectangles are in reference pixels, two to each pixel of the window: a
            // centre at (540, 780) becomes "270 390".
            const platform::Vec2 c = l->rect().center() * 0.5f;
            return std::to_string(static_cast<int>(c.x)) + " " +
                   std::to_string(static_cast<int>(c.y));
        }
        return "(no " + caption + ")";
    }
    game::BricksManager& bricks() {
        return *world.findActiveComponents<game::BricksManager>().at(0);
    }

    TempFolder tmp;
};

// Each tuple is row, column and hit points; the cells not named stay empty. The size of 17 rows by
// 12 columns has to match the editor's grid for the comparisons to hold.
LevelGrid gridOf(std::initializer_list<std::tuple<int, int, int>> cells) {
    LevelGrid g(17, 12);
    for (auto [r, c, n] : cells) g.set(r, c, n);
    return g;
}

TEST_F(EditorRoad, TheMenusLevelsPanelOpensMyLevels) {
    world.loadScene("Menu");
    frames(3);
    click(testing_app::buttons::Levels);
    // The button is found by its caption, so this step does not depend on where the panel puts it.
    click(where("MY LEVELS"));
    frames(3);
    EXPECT_EQ(scene(), "Editor");
    EXPECT_EQ(label("Status"), "No levels yet: NEW makes one, IMPORT takes a code");
    click(at::Back);
    EXPECT_EQ(scene(), "Menu");
    EXPECT_EQ(app::findEditorSession(world), nullptr) << "the session ends with the editor";
}

TEST_F(EditorRoad, EditsAreSavedAndLoadedTheSame) {
    openEditor();
    click(at::New);  // opens the new level in the editor
    ASSERT_TRUE(session().edit);
    // The number key chooses the hit points that the following strokes set.
    script(at(1, "key press Num3"));
    frames(2);
    // A drag paints a row of three; a tap sets one more; Ctrl+Z takes the tap back.
    script(at(1, "pointer down " + at::cell(2, 1)) + at(2, "pointer move " + at::cell(2, 2)) +
           at(3, "pointer move " + at::cell(2, 3)) + at(4, "pointer up " + at::cell(2, 3)) +
           at(6, "click " + at::cell(9, 9)) + at(8, "key down LeftCtrl") + at(9, "key press Z") +
           at(10, "key up LeftCtrl"));
    frames(12);
    // The keys' cursor: down twice from the last cell painted, then Enter.
    script(at(1, "key press Down") + at(2, "key press Down") + at(3, "key press Enter"));
    frames(5);
    // The undone tap at (9, 9) left no brick but did move the cursor there, so two steps down lead
    // to (11, 9), where Enter sets the fourth brick.
    EXPECT_EQ(session().edit->grid(), gridOf({{2, 1, 3}, {2, 2, 3}, {2, 3, 3}, {11, 9, 3}}));
    click(at::Done);
    ASSERT_EQ(session().levels.size(), 1u);
    std::vector<editor::MyLevel> read;
    std::string error;
    ASSERT_TRUE(editor::loadMyLevels(tmp.path, read, error)) << error;
    EXPECT_EQ(read, session().levels);
    // Trailing zeros and trailing empty rows are not written, while an empty row between others is
    // a single 0. Row 2 is thus 0,3,3,3, rows 3 to 10 are eight zeros, and nothing follows row 11
    // but the closing line.
    EXPECT_EQ(readAll(tmp.path / "my-levels.txt"),
              "0\n0\n0,3,3,3\n0\n0\n0\n0\n0\n0\n0\n0\n0,0,0,0,0,0,0,0,0,3\n--\n");
}

TEST_F(EditorRoad, APadMovesTheCursorChoosesSetsEmptiesAndUndoes) {
    openEditor();
    click(at::New);
    ASSERT_TRUE(session().edit);
    std::string steps;
    // The cursor starts at (0, 0): two steps right and one down reach (1, 2). Two right-shoulder
    // presses raise the hit points from 1 to 3, and the later left-shoulder press lowers them to
    // 2.
    int frame = 1;
    for (const char* b : {"DpadRight", "DpadRight", "DpadDown", "RightShoulder", "RightShoulder",
                          "A", "DpadRight", "LeftShoulder", "A", "DpadRight", "A", "X", "Y"})
        steps += at(frame++ * 2, std::string("pad press ") + b);
    script(steps);
    frames(frame * 2 + 2);
    // Three hit points at (1, 2), two at (1, 3); the one set at (1, 4) and
    // emptied with X is back after Y undid the emptying.
    EXPECT_EQ(session().edit->grid(), gridOf({{1, 2, 3}, {1, 3, 2}, {1, 4, 2}}));
    script(at(1, "pad press B"));
    frames(3);
    ASSERT_EQ(scene(), "Editor");
    EXPECT_FALSE(session().edit) << "B is the way back to the list, and only there";
    script(at(1, "key press Escape"));
    frames(3);
    EXPECT_EQ(scene(), "Menu") << "from the list, the way back is to the menu";
}

TEST_F(EditorRoad, ALongPressOrARightClickEmptiesACell) {
    keep("1,1,1\n--\n", "Row\n");
    openEditor();
    click(at::Edit);
    script(at(1, "pointer down " + at::cell(0, 0)));
    frames(2);
    // The press alone must change nothing yet, since it could still turn out to be a tap or a
    // drag.
    EXPECT_EQ(session().edit->grid().at(0, 0), 1);
    // The button stays down for 36 more frames, long enough to count as a long press.
    seconds(0.6);
    script(at(1, "pointer up " + at::cell(0, 0)));
    frames(3);
    EXPECT_EQ(session().edit->grid().at(0, 0), 0) << "held: emptied";
    auto p = at::cell(0, 2);
    // The point's text is split at its space; stof skips the leading space of the second half.
    const float x = std::stof(p.substr(0, p.find(' '))), y = std::stof(p.substr(p.find(' ')));
    input->injectSecondaryButton({x, y}, true);
    frames(1);
    input->injectSecondaryButton({x, y}, false);
    frames(2);
    EXPECT_EQ(session().edit->grid(), gridOf({{0, 1, 1}}));
    click(at::Undo);
    // Each emptying is a step of its own: the first undo brings back (0, 2), the second (0, 0).
    click(at::Undo);
    EXPECT_EQ(session().edit->grid(), gridOf({{0, 0, 1}, {0, 1, 1}, {0, 2, 1}}));
}

TEST_F(EditorRoad, ATestPlayPlaysTheGridAloneAndComesBackUnchanged) {
    keep("1,1,1,1,1,1,1,1,1,1,1,1\n--\n2,2\n--\n", "First\nSecond\n");
    ASSERT_TRUE(world.settings().setInt("HighScores", 77));
    openEditor();
    // The first click on a row selects it, a second on the selected row opens it.
    click(at::row(1));  // picks "Second"
    click(at::row(1));  // and opens it
    ASSERT_TRUE(session().edit);
    click(at::cell(3, 3));
    const LevelGrid edited = session().edit->grid();
    ASSERT_EQ(edited, gridOf({{0, 0, 2}, {0, 1, 2}, {3, 3, 1}}));
    click(at::Test, 5);
    ASSERT_EQ(scene(), "OwnLevels");
    // The test-play gets the edited grid alone. Its 3 bricks are the two of "Second" and the one
    // just added, while "First" would have shown 12.
    ASSERT_EQ(bricks().LevelsData.size(), 1u);
    EXPECT_EQ(bricks().LevelsData[0], edited);
    EXPECT_EQ(bricks().RemainingBricks.size(), 3u);
    EXPECT_TRUE(world.findActiveComponents<frontend::HighScoreTicket>().empty())
        << "a test-play never enters the high-score table";
    EXPECT_EQ(label("HiScore"), "Hi Score:00000");

    script(at(1, "key press Escape"));
    frames(3);
    ASSERT_TRUE(pause().paused);
    // Checks the fixed point against the real caption, so a moved button fails here and not as a
    // click that misses.
    EXPECT_EQ(where("BACK TO EDITOR"), at::BackToEditor);
    click(at::BackToEditor, 5);
    ASSERT_EQ(scene(), "Editor");
    ASSERT_TRUE(session().edit);
    EXPECT_EQ(session().edit->grid(), edited);
    // The edit must still belong to the second entry of the list, or saving it would overwrite
    // another level.
    EXPECT_EQ(session().editing, 1);
    EXPECT_EQ(session().editName, "Second");
    click(at::Undo);
    EXPECT_EQ(session().edit->grid(), gridOf({{0, 0, 2}, {0, 1, 2}}))
        << "the history came back with the level";
    // The main best must be the 77 stored before the test-play.
    EXPECT_EQ(world.settings().getInt("HighScores"), 77);
}

TEST_F(EditorRoad, ClearingATestPlayReturnsToTheEditorAndLosingOneLeadsThere) {
    keep("1\n--\n", "One\n");
    openEditor();
    click(at::Edit);
    click(at::Test, 5);
    ASSERT_EQ(scene(), "OwnLevels");
    auto& referee = *world.findActiveComponents<game::GameManager>().at(0);
    EXPECT_STREQ(referee.menuScene, "Editor") << "where the game-over panel leads";
    bricks().LoadNextLevel();  // the one level cleared: it was the last
    frames(2);
    ASSERT_TRUE(referee.isPlayOver());
    // The way back to the editor is automatic, but comes after a delay; the extra 0.2 s leaves
    // room for the scene change.
    seconds(game::GameManager::kGameOverDelay + 0.2);
    EXPECT_EQ(scene(), "Editor");
    ASSERT_TRUE(session().edit);
    EXPECT_EQ(session().edit->grid(), gridOf({{0, 0, 1}}));
}

TEST_F(EditorRoad, ALevelWithoutBricksIsSavedButNeitherPlayedNorShared) {
    openEditor();
    click(at::New);
    click(at::Test, 5);
    EXPECT_EQ(scene(), "Editor");
    EXPECT_EQ(label("Status"), "Add at least one brick");
    click(at::Done);
    // A level without bricks is just its closing line, so it keeps its place in the list and its
    // name.
    EXPECT_EQ(readAll(tmp.path / "my-levels.txt"), "--\n");
    click(at::Share);
    EXPECT_EQ(label("Status"), "Add at least one brick");
    // The list holds nothing but the empty level, so there is nothing to play and the scene stays.
    click(at::Play, 5);
    EXPECT_EQ(scene(), "Editor");
}

TEST_F(EditorRoad, ASetIsPlayedThroughInTheListsOrderWithItsOwnBest) {
    // The third level has no rows between its closing line and the one before, so it is empty. The
    // others hold 1, 2 and 3 bricks, which lets the counts below tell them apart.
    keep("1\n--\n2,2\n--\n--\n3,3,3\n--\n", "A\nB\nEmpty\nC\n");
    ASSERT_TRUE(world.settings().setInt("HighScores", 900));
    openEditor();
    click(at::Play, 5);
    ASSERT_EQ(scene(), "OwnLevels");
    const std::string key = session().setBestKey;
    // The key is worked out from the levels themselves, and the HUD must be using that same key,
    // not the main game's.
    EXPECT_EQ(key, editor::setBestKey(session().levels));
    auto* hud = world.findActiveComponents<game::UIManager>().at(0);
    EXPECT_EQ(hud->bestScoreKey, key);
    std::vector<int> bricksLaidOut;
    auto& referee = *world.findActiveComponents<game::GameManager>().at(0);
    bricksLaidOut.push_back(static_cast<int>(bricks().RemainingBricks.size()));
    hud->Score = 120;
    hud->hiScore = 120;
    while (!referee.isPlayOver()) {
        bricks().LoadNextLevel();
        frames(1);
        // The call after the last level ends the play, so no further count is taken; the expected
        // list has three entries for four levels.
        if (!referee.isPlayOver())
            bricksLaidOut.push_back(static_cast<int>(bricks().RemainingBricks.size()));
    }
    EXPECT_EQ(bricksLaidOut, (std::vector<int>{1, 2, 3})) << "the level without bricks is passed";
    EXPECT_TRUE(world.findActiveComponents<frontend::HighScoreTicket>().empty());
    EXPECT_EQ(world.settings().getInt("HighScores"), 900) << "the main best stays";
    click(where("MY LEVELS"), 5);  // the victory panel's way back
    EXPECT_EQ(scene(), "Editor");
    EXPECT_FALSE(session().edit) << "a set comes back to the list";
}

TEST_F(EditorRoad, DeleteAsksFirstAndDuplicateCopiesBeside) {
    keep("1\n--\n2\n--\n", "A\nB\n");
    openEditor();
    click(at::Duplicate);
    ASSERT_EQ(session().levels.size(), 3u);
    // The copy goes in right after its original, giving A, A COPY, B.
    EXPECT_EQ(session().levels[1].name, "A COPY");
    click(at::Delete);
    click(at::KeepIt);
    EXPECT_EQ(session().levels.size(), 3u);
    click(at::Delete);
    click(at::ConfirmDelete);
    // The copy was the selected level after Duplicate, so deleting it leaves A and B in their old
    // order.
    ASSERT_EQ(session().levels.size(), 2u);
    EXPECT_EQ(session().levels[0].name, "A");
    EXPECT_EQ(session().levels[1].name, "B");
    EXPECT_EQ(readAll(tmp.path / "my-levels-names.txt"), "A\nB\n");
}

// The last level deleted leaves an empty list, which opens again as one.
TEST_F(EditorRoad, DeletingTheLastLevelLeavesAListThatOpensEmpty) {
    keep("1\n--\n", "A\n");
    openEditor();
    click(at::Delete);
    click(at::ConfirmDelete);
    ASSERT_TRUE(session().levels.empty());
    click(at::Back);
    ASSERT_EQ(scene(), "Menu");
    openEditor();
    // An emptied list on disk must read as no levels, not as a file the reader rejects.
    EXPECT_EQ(session().loadError, "");
    EXPECT_EQ(label("Status"), "No levels yet: NEW makes one, IMPORT takes a code");
    click(at::New);
    EXPECT_TRUE(session().edit) << "the list works as a fresh one";
}

TEST_F(EditorRoad, ShareCopiesACodeThatImportTakesBack) {
    keep("0,4,4\n5\n--\n", "Mine\n");
    openEditor();
    click(at::Share);
    const std::string code = input->clipboardText();
    // The code carries its own prefix, by which the import can tell it from other text.
    ASSERT_TRUE(code.starts_with("bx")) << code;
    click(at::ShareOk);
    // Two good pastes (a code, a link) among refused ones: not a code, cut,
    // and over 4 KB (however good its start).
    for (const std::string& pasted :
         {std::string("not a code"), code.substr(0, code.size() - 2), code,
          code + std::string(5000, ' '), "bx" + std::string(5000, 'A'),
          "https://example.org/brixolan.html#level=" + code}) {
        input->setClipboardText(pasted);
        click(at::Import);
        click(at::Paste);
        click(at::ImportCode);
    }
    // One original and two accepted pastes make three; each of the four refused ones would have
    // raised the count.
    ASSERT_EQ(session().levels.size(), 3u) << "the refused pastes added nothing";
    EXPECT_EQ(session().levels[1].grid, session().levels[0].grid);
    EXPECT_EQ(session().levels[2].grid, session().levels[0].grid);
}

TEST_F(EditorRoad, AFolderThatRefusesTheSaveSaysSoOnScreen) {
    keep("1\n--\n", "Kept\n");
    // The file's text is taken first so the failed save can be shown to have left it untouched.
    const std::string before = readAll(tmp.path / "my-levels.txt");
    // A file where the folder should be: nothing can be written under it.
    std::ofstream(tmp.path / "blocked") << "x";
    openEditor();
    // The folder is switched after the editor has read the list, so the reading succeeds and the
    // save made by NEW is what fails.
    world.setDataFolder(tmp.path / "blocked");
    click(at::New);
    EXPECT_TRUE(label("Status").starts_with("NOT SAVED: ")) << label("Status");
    world.setDataFolder(tmp.path);
    EXPECT_EQ(readAll(tmp.path / "my-levels.txt"), before);
}

TEST_F(EditorRoad, AFileTheReaderRejectsIsShownAndCanBeKeptAside) {
    keep("1,2\nx\n--\n", "Broken\n");
    openEditor();
    EXPECT_EQ(label("Status"),
              "my-levels.txt cannot be read:\nmy-levels.txt:2: field 1 \"x\" is not an integer");
    // Setting the file aside frees its name, so the editor can start a new list without losing the
    // old text.
    click(at::KeepAside);
    EXPECT_EQ(readAll(tmp.path / "my-levels.txt.kept-1"), "1,2\nx\n--\n");
    EXPECT_EQ(label("Status"), "The old file is kept as my-levels.txt.kept-1");
    click(at::New);
    EXPECT_EQ(session().levels.size(), 1u);
}

TEST_F(EditorRoad, ALinkOpensItsLevelReadyToPlayAndKeepsItOnce) {
    const LevelGrid shared = gridOf({{0, 0, 4}, {0, 11, 4}, {5, 5, 6}});
    std::string code, error;
    ASSERT_TRUE(editor::encodeShareCode(shared, code, error)) << error;
    // The second round opens the same link again and must find its level already in the list, so
    // the count stays at 1.
    for (int opened = 1; opened <= 2; ++opened) {
        // As the page does: the start screen first, whose tap leads to the level.
        app::editorSession(world).pendingCode = "https://example.org/brixolan.html#level=" + code;
        world.loadScene("Start");
        frames(3);
        script(at(1, "click 270 480"));
        frames(6);
        ASSERT_EQ(scene(), "OwnLevels") << "opened " << opened;
        ASSERT_EQ(bricks().LevelsData.size(), 1u);
        EXPECT_EQ(bricks().LevelsData[0], shared);
        std::vector<editor::MyLevel> kept;
        ASSERT_TRUE(editor::loadMyLevels(tmp.path, kept, error)) << error;
        ASSERT_EQ(kept.size(), 1u) << "opened " << opened;
        EXPECT_EQ(kept[0].grid, shared);
        world.loadScene("Menu");
        // Ending the session makes the next round start with a new one, so it has to recognise the
        // level from the saved list and not from memory.
        app::endEditorSession(world);
        frames(3);
    }
}

TEST_F(EditorRoad, ABadLinkOpensTheListAndAddsNothing) {
    app::editorSession(world).pendingCode = "brixolan.html#level=bxAAAA";
    openEditor();
    EXPECT_EQ(scene(), "Editor");
    EXPECT_TRUE(session().levels.empty());
    // Nothing was added, so no list file may appear either; the folder had none to begin with.
    EXPECT_FALSE(fs::exists(tmp.path / "my-levels.txt"));
    EXPECT_EQ(label("Status"), "The link's level was not opened:\nThe code is cut short");
}

// A link whose level cannot join the list (it holds no brick, or the list is
// full) opens the list saying why, and the list stays as it was.
TEST_F(EditorRoad, ALinkWhoseLevelCannotJoinTheListSaysWhy) {
    struct Case {
        LevelGrid shared;
        int kept;
        const char* status;
    };
    const Case cases[] = {
        {gridOf({}), 0, "The link's level was not opened:\nit has no bricks"},
        {gridOf({{2, 2, 3}}), editor::kMaxLevels, "MY LEVELS holds at most 200 levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // Makes `kept` equal levels: none in the first case and a full list in the second. The
        // list is saved before the editor opens, as the refusal depends on what it reads.
        const std::vector<editor::MyLevel> before(static_cast<std::size_t>(c.kept),
                                                  {"FULL", gridOf({{0, 0, 1}})});
        std::string code, error;
        ASSERT_TRUE(editor::saveMyLevels(tmp.path, before, error)) << error;
        ASSERT_TRUE(editor::encodeShareCode(c.shared, code, error)) << error;
        app::editorSession(world).pendingCode = code;
        openEditor();
        EXPECT_EQ(label("Status"), c.status);
        std::vector<editor::MyLevel> after;
        ASSERT_TRUE(editor::loadMyLevels(tmp.path, after, error)) << error;
        EXPECT_EQ(after.size(), before.size());
        world.loadScene("Menu");
        // The session would carry its levels and status over, so it ends before the next case
        // writes its own list.
        app::endEditorSession(world);
        frames(3);
    }
}

}  // namespace

// Twenty levels, "1. LEVEL 1" to "20. LEVEL 20": more than the list shows at once.
class EditorLongList : public EditorRoad {
  public:
    static constexpr int kLevels = 20;
    void SetUp() override {
        EditorRoad::SetUp();
        std::vector<editor::MyLevel> levels;
        // The brick moves along the first row with the level's number: level 1 has it in column 1,
        // level 12 in column 0.
        for (int i = 1; i <= kLevels; ++i)
            levels.push_back({"LEVEL " + std::to_string(i), gridOf({{0, i % 12, 1}})});
        std::string error;
        ASSERT_TRUE(editor::saveMyLevels(tmp.path, levels, error)) << error;
        openEditor();
    }
    // The number of the level the first row shows.
    int firstRowLevel() {
        // A row's caption begins with the level's number and a dot, and stoi stops at the dot: "3.
        // LEVEL 3" gives 3. The first label found under a "Row" is taken for the top row's.
        for (auto* l : world.findActiveComponents<platform::TextLabel>())
            if (l->gameObject().transform().parent() &&
                l->gameObject().transform().parent()->name() == "Row")
                return std::stoi(l->text());
        return -1;
    }
    const platform::Button* focusedButton() {
        // Several panels can hold a KeyboardFocus; the one on ListPanel is meant here. The result
        // is null when it has no button focused.
        for (auto* f : world.findActiveComponents<frontend::KeyboardFocus>())
            if (f->gameObject().name() == "ListPanel") return f->focused();
        return nullptr;
    }
    const platform::Button* rowButton(int i) {
        int n = 0;
        for (auto* b : world.findActiveComponents<platform::Button>())
            if (b->gameObject().name() == "Row" && n++ == i) return b;
        return nullptr;
    }
};

TEST_F(EditorLongList, ADragScrollsTheListARowForEveryRowsHeightAndPressesNoRow) {
    ASSERT_EQ(firstRowLevel(), 1);
    ASSERT_EQ(label("Page"), "1-6 of 20");
    struct Case {
        const char* name;
        const char* from;
        std::vector<const char*> through;  // the finger's way, a frame each
        int firstLevel;
    };
    // The cases run on from one another. Going from 520 to 680 is 160 pixels, two rows of 80, so
    // level 3 comes first. The next ends 10 pixels from its start and leaves it there. The third
    // would go back four rows but stops at level 1, and the last goes 350 pixels, four whole rows,
    // to level 5.
    const Case cases[] = {
        {"two rows' height up", "270 520", {"270 560", "270 600", "270 680"}, 3},
        {"a row up and back: where it began", "270 520", {"270 600", "270 530"}, 3},
        {"far down, past the top", "270 440", {"270 300", "270 100"}, 1},
        {"four rows' height up and a bit", "270 600", {"270 800", "270 950"}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string road = at(1, std::string("pointer down ") + c.from);
        int frame = 1;
        for (const char* p : c.through) road += at(++frame, std::string("pointer move ") + p);
        road += at(++frame, std::string("pointer up ") + c.through.back());
        script(road);
        frames(frame + 2);
        EXPECT_EQ(firstRowLevel(), c.firstLevel);
        EXPECT_EQ(session().selected, 0) << "no row was picked";
        EXPECT_FALSE(session().edit) << "no level was opened";
    }
    EXPECT_EQ(label("Page"), "5-10 of 20");
    // A tap after the drags picks the row under it.
    click(at::row(1));
    // Level 5 is in the first row, so the second shows level 6, whose index is 5.
    EXPECT_EQ(session().selected, 5);
}

TEST_F(EditorLongList, TheWheelScrollsTheListANotchARow) {
    const struct {
        float steps;
        // Negative steps move towards later levels. The two half notches add up: the first leaves
        // level 3 on top, the second brings level 4. The large turns stop at the ends, and 15 is
        // the last possible first row, as 20 levels with 6 shown give 20 - 6 + 1.
        int firstLevel;
    } turns[] = {{-3.0f, 4}, {1.0f, 3}, {-0.5f, 3}, {-0.5f, 4}, {-40.0f, 15}, {40.0f, 1}};
    // The pointer is put over the list first, so that the wheel is turned above it.
    script(at(1, "pointer move " + at::row(2)));
    frames(2);
    for (const auto& t : turns) {
        input->injectWheel(t.steps);
        frames(2);
        EXPECT_EQ(firstRowLevel(), t.firstLevel) << t.steps;
    }
    EXPECT_EQ(session().selected, 0);
}

TEST_F(EditorLongList, ArrowsPastTheRowsShownScrollTheListAndTheFocusStaysOnTheEdgeRow) {
    for (const char* down : {"key press Down", "pad press DpadDown"}) {
        SCOPED_TRACE(down);
        openEditor();
        const std::string up =
            std::string(down) == "key press Down" ? "key press Up" : "pad press DpadUp";
        auto press = [&](const std::string& what, int times) {
            for (int i = 0; i < times; ++i) {
                script(at(1, what));
                frames(2);
            }
        };
        press(down, 6);  // the first press focuses the first row
        EXPECT_EQ(focusedButton(), rowButton(5));
        EXPECT_EQ(firstRowLevel(), 1);
        // The focus is already on the sixth row, so both presses scroll instead, and the first row
        // goes from level 1 to 3.
        press(down, 2);
        EXPECT_EQ(focusedButton(), rowButton(5)) << "the focus stays on the last row";
        EXPECT_EQ(firstRowLevel(), 3);
        EXPECT_EQ(label("Page"), "3-8 of 20");
        // Five steps lead from the sixth row to the first without scrolling; the next two scroll
        // back to level 1.
        press(up, 5);
        EXPECT_EQ(focusedButton(), rowButton(0));
        EXPECT_EQ(firstRowLevel(), 3);
        press(up, 2);
        EXPECT_EQ(focusedButton(), rowButton(0)) << "the focus stays on the first row";
        EXPECT_EQ(firstRowLevel(), 1);
        press(up, 1);
        EXPECT_NE(focusedButton(), rowButton(0)) << "at the top, Up leaves the rows";
        EXPECT_EQ(firstRowLevel(), 1);
    }
    // Enter picks the level the focused row shows.
    openEditor();
    script(at(1, "key press Down") + at(3, "key press Down") + at(5, "key press Enter"));
    frames(7);
    EXPECT_EQ(session().selected, 1);
}

namespace {

// Names of the editor's 24 characters of the widest letters, or of CJK,
// stay on their row's caption, clear of the level's picture beside it.
class EditorListLooks : public EditorRoad {
  public:
    // Set in the constructor because SetUp reads it when it creates the renderer; readScreen needs
    // frames that were drawn.
    EditorListLooks() { drawsFrames = true; }
};

TEST_F(EditorListLooks, LongNamesStayClearOfTheLevelsPicture) {
    keep("1\n--\n1\n--\n1\n--\n",
         "WWWWWWWWWWWWWWWWWWWWWWWW\n"
         "\xE5\x90\x8D\xE5\x89\x8D\xE5\x90\x8D\xE5\x89\x8D\xE5\x90\x8D\xE5\x89\x8D"
         "\xE5\x90\x8D\xE5\x89\x8D\xE5\x90\x8D\xE5\x89\x8D\xE5\x90\x8D\xE5\x89\x8D"
         "\xE5\x90\x8D\xE5\x89\x8D\xE5\x90\x8D\xE5\x89\x8D\xE5\x90\x8D\xE5\x89\x8D"
         "\xE5\x90\x8D\xE5\x89\x8D\xE5\x90\x8D\xE5\x89\x8D\xE5\x90\x8D\xE5\x89\x8D\n"
         "Moon\n");
    openEditor();
    const platform::Image screen = world.module<platform::Renderer>()->readScreen();
    const auto& controller = *world.findActiveComponents<app::EditorController>().at(0);
    for (std::size_t i = 0; i < 3; ++i) {
        // Screen pixels are half the reference pixels in a 540 × 960 window.
        const platform::UiRect caption = controller.rowLabels[i]->rect();
        const platform::UiRect picture = controller.rowPreviews[i]->rect();
        int inked = 0;
        // Looks at the strip between the caption's right edge and the picture's left edge. It is
        // narrowed by a pixel or two on each side so that the borders themselves are not counted.
        for (int x = static_cast<int>((caption.x + caption.width) * 0.5f) + 1;
             x < static_cast<int>(picture.x * 0.5f) - 1; ++x)
            for (int y = static_cast<int>(caption.y * 0.5f) + 2;
                 y < static_cast<int>((caption.y + caption.height) * 0.5f) - 2; ++y) {
                // Image rows run from the top and interface coordinates from the bottom, so y = 0
                // is the image's last row, 959 of 960.
                const platform::Rgba p = screen.pixel(x, screen.height() - 1 - y);
                inked += p.r < 0.3f && p.g < 0.3f && p.b < 0.3f;  // the captions' dark text
            }
        EXPECT_EQ(inked, 0) << "row " << i;
    }
}

// The program ends while a level is open in the editor (the window closed):
// the level keeps its edits and its name, as DONE would keep them, on the
// first visit and on one come back to from a test-play.
class EditorAtTheEnd : public ::testing::TestWithParam<bool> {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        game::resetStaticState();
        frontend::resetStaticState();
        // The world is held by pointer so that a test can destroy it and then read what it left on
        // disk.
        world = std::make_unique<platform::World>(5);
        world->clock().setFixedFrameTime(kFrame);
        world->setDataFolder(tmp.path);
        ASSERT_NO_FATAL_FAILURE(testing_app::addHeadlessModules(*world, input));
        std::string error;
        ASSERT_TRUE(app::loadGameData(world->resources(), "", error)) << error;
        app::registerScenes(*world, app::Options{});
        ASSERT_TRUE(world->loadSceneNow("Editor"));
        frames(3);
    }
    void TearDown() override {
        // The world goes first, while the class-wide state its objects may still use is in place.
        world.reset();
        game::resetStaticState();
        frontend::resetStaticState();
    }
    void frames(int n) {
        // Unlike the other fixture's frames(), this does not stop once the program has been asked
        // to quit.
        for (int i = 0; i < n; ++i) world->runFrame(kFrame);
    }
    void play(const std::string& command, int wait = 3) {
        std::string error;
        const std::string line =
            std::to_string(world->clock().frameCount() + 1) + " " + command + "\n";
        ASSERT_TRUE(input->loadScriptText(line, "road", error)) << error;
        frames(wait + 1);
    }

    // Declared before the world, so it is destroyed after it and the folder is still there for a
    // save made while the world ends.
    TempFolder tmp;
    std::unique_ptr<platform::World> world;
    platform::Input* input = nullptr;
};

TEST_P(EditorAtTheEnd, KeepsTheOpenLevelsEditsAndName) {
    const bool afterTestPlay = GetParam();
    play(std::string("click ") + at::New);
    play("click " + at::cell(3, 4));
    if (afterTestPlay) {
        play(std::string("click ") + at::Test, 5);
        ASSERT_EQ(world->activeScene().name, "OwnLevels");
        play("key press Escape");
        play(std::string("click ") + at::BackToEditor, 5);
        ASSERT_EQ(world->activeScene().name, "Editor");
    }
    play("click " + at::cell(5, 6));
    play("click 195 920");  // the name field
    // Backspace takes the 1 off the given name "LEVEL 1"; the typed text then makes "LEVEL Moon".
    play("key press Backspace");
    play("text \"Moon\"");
    world->requestQuit();
    // DONE was not clicked and no frame runs after the request to quit, so the edits can reach the
    // disk only through the quit request or the world's end.
    world.reset();

    std::vector<editor::MyLevel> levels;
    std::string error;
    ASSERT_TRUE(editor::loadMyLevels(tmp.path, levels, error)) << error;
    ASSERT_EQ(levels.size(), 1u);
    // Both bricks must be there: after a test-play, the first was set before it and the second
    // after the return.
    EXPECT_EQ(levels[0].grid, gridOf({{3, 4, 1}, {5, 6, 1}}));
    EXPECT_EQ(levels[0].name, "LEVEL Moon");
}

INSTANTIATE_TEST_SUITE_P(EditorRoad, EditorAtTheEnd, ::testing::Bool(), [](const auto& info) {
    return info.param ? std::string("AfterATestPlay") : std::string("OnTheFirstVisit");
});

}  // namespace
