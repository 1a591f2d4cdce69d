#pragma once
// What the level editor holds while the player works: the player's levels,
// the level open in the editor with its undo history, and the game of the
// player's levels that is under way. It lives on an object kept across scene
// loads from the first "Editor" scene until the player goes back to the menu,
// so a test-play comes back to the editor with the level, its name and its
// history as they were.

#include <optional>
#include <string>
#include <vector>

#include "editor/level_edit.h"
#include "editor/my_levels.h"
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace app {

class EditorSession : public platform::Component {
  public:
    EditorSession() { disableFrameCalls(); }

    // The text resource of the levels a game of the player's own plays.
    static constexpr const char* kRunLevels = "my levels run";

    std::vector<editor::MyLevel> levels;
    bool loaded = false;
    // The reader's line-numbered reason when my-levels.txt was refused.
    std::string loadError;
    // The level picked in the list, and the first row the list shows.
    int selected = 0;
    int firstShown = 0;

    // The level open in the editor (an index into `levels`) and its edit.
    int editing = -1;
    std::optional<editor::LevelEdit> edit;
    // The name in the editor's field, as typed (the controller keeps it).
    std::string editName;
    int cursorRow = 0;
    int cursorCol = 0;
    int chosenHitPoints = 1;

    // The game under way: a test-play of the open level, or the set.
    enum class Run { None, TestPlay, Set };
    Run run = Run::None;
    std::string setBestKey;
    // What the editor has to say when it comes back (a save that failed).
    std::string notice;

    // A level code handed over from outside (a link to the web page): it is
    // imported and played when the editor opens.
    std::string pendingCode;

  protected:
    // The program ends (the window closed, a stopping signal) with a level
    // open: it is kept with its edits and name, as DONE would keep it.
    void onDestroy() override;
};

// The session of `world`, made (and kept across loads) when there is none.
EditorSession& editorSession(platform::World& world);
// The session, or null when the editor is not open.
[[nodiscard]] EditorSession* findEditorSession(const platform::World& world);
// Ends the session (on the way back to the menu).
void endEditorSession(platform::World& world);

}  // namespace app
