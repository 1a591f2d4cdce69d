#include "app/scenes/menu/high_score_panel.h"

#include <string>
#include <utility>
#include <vector>

#include "app/scenes/menu/menu_style.h"
#include "frontend/game_controller.h"
#include "frontend/keyboard_focus.h"
#include "frontend/new_leader_board.h"
#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_field.h"
#include "platform/ui/text_label.h"

namespace app {

namespace {

namespace S = menu_style;
using platform::GameObject;
using platform::TextAlign;

constexpr float kFirstRow = -270.0f;
constexpr float kRowStep = 78.0f;
constexpr float kRowFont = 54.0f;

// A column of the table: where it stands across the box and which way its
// texts lean.
struct Column {
    float x;
    float width;
    TextAlign align;
};
constexpr Column kRankColumn{-390.0f, 80.0f, TextAlign::Left};
constexpr Column kNameColumn{-70.0f, 560.0f, TextAlign::Left};
constexpr Column kScoreColumn{290.0f, 240.0f, TextAlign::Right};

platform::TextLabel& cell(GameObject& box, const char* name, std::string text, Column column,
                          float y, float height, float fontSize, platform::Rgba color) {
    return S::label(box, name, std::move(text), {0.5f, 1.0f}, {column.x, y}, {column.width, height},
                    fontSize, color, column.align);
}

// Shows the name entry only while a name is awaited and the last game's
// score only when there is one (and once: not beside the bare score shown
// after the entry), and gives the entry the typed name when the panel is
// closed without confirming.
class NameEntryView : public platform::Component {
  public:
    platform::Ref<frontend::GameController> controller;
    platform::ObjectRef entryInput;
    platform::Ref<platform::TextLabel> lastScore;
    platform::Ref<platform::TextLabel> enteredScore;

  protected:
    void onEnable() override { refresh(); }
    void onUpdate() override { refresh(); }
    void onDisable() override {
        if (controller && controller->awaitingName()) controller->NamesEntered();
    }

  private:
    void refresh() {
        if (!controller) return;
        const bool awaiting = controller->awaitingName();
        if (entryInput->activeSelf() != awaiting) entryInput->setActive(awaiting);
        lastScore->visible = controller->lastScore() > 0 && enteredScore->text().empty();
    }
};

// The column headers and a row of rank, name and score for each place,
// the board wired to the names and scores. Returns each row's labels.
std::vector<std::vector<platform::TextLabel*>> addTable(GameObject& box,
                                                        frontend::newLeaderBoard& board) {
    cell(box, "RankHeader", "#", kRankColumn, -200.0f, 50.0f, 38.0f, S::kText);
    cell(box, "NameHeader", "NAME", kNameColumn, -200.0f, 50.0f, 38.0f, S::kText);
    cell(box, "ScoreHeader", "SCORE", kScoreColumn, -200.0f, 50.0f, 38.0f, S::kText);
    std::vector<std::vector<platform::TextLabel*>> rows;
    for (int i = 0; i < kHighScoreRows; ++i) {
        const float y = kFirstRow - kRowStep * static_cast<float>(i);
        auto& rank = cell(box, "Rank", std::to_string(i + 1) + ".", kRankColumn, y, 70.0f, kRowFont,
                          S::kText);
        auto& name = cell(box, "Name", "", kNameColumn, y, 70.0f, kRowFont, S::kText);
        auto& score = cell(box, "Score", "0", kScoreColumn, y, 70.0f, kRowFont, S::kAccent);
        score.style = platform::FontStyle::Bold;
        board.hiScoreNameText.emplace_back(name);
        board.hiScores.emplace_back(score);
        rows.push_back({&rank, &name, &score});
    }
    return rows;
}

// Under the table: the last game's score, the name entry (a field and OK,
// inactive) and the bare score once the name is in, all wired to
// `controller`. Returns the name entry.
GameObject& addNameEntry(GameObject& box, frontend::GameController& controller) {
    platform::World& world = box.world();
    const float entryTop = kFirstRow - kRowStep * kHighScoreRows - 30.0f;
    auto& scoreTxt = S::label(box, "ScoreToEnter", "", {0.5f, 1.0f}, {0.0f, entryTop}, {860, 80},
                              60.0f, S::kWarm);
    scoreTxt.style = platform::FontStyle::Bold;
    controller.scoreTxt = scoreTxt;

    GameObject& input = world.createObject("NameInput", &box);
    input.addComponent<platform::RectTransform>().place({0.5f, 1.0f}, {0.0f, entryTop - 170.0f},
                                                        {860, 130});
    GameObject& fieldObject = world.createObject("NameField", &input);
    fieldObject.addComponent<platform::RectTransform>().place({0.0f, 0.5f}, {290.0f, 0.0f},
                                                              {580, 124});
    auto& field = fieldObject.addComponent<platform::TextField>();
    field.characterLimit = kNameLength;
    field.showCharactersLeft = true;
    field.placeholder = "Your name";
    field.fontSize = 56.0f;
    field.backgroundColor = {0.85f, 0.93f, 1.0f, 1.0f};
    field.textColor = S::kButtonText;
    controller.playerName = field;
    const platform::Ref<frontend::GameController> c(controller);
    field.onSubmit = [c](const std::string&) { c->NamesEntered(); };
    S::button(input, "OkButton", "OK", {1.0f, 0.5f}, {-120.0f, 0.0f}, S::kWarm,
              [c] { c->NamesEntered(); }, {220, 124});

    // The bare score, once the name has been handed in.
    controller.textScore = S::label(box, "EnteredScore", "", {0.5f, 1.0f},
                                    {0.0f, entryTop - 115.0f}, {860, 100}, 80.0f, S::kWarm);
    return input;
}

}  // namespace

GameObject& buildHighScorePanel(platform::World& world, GameObject& canvas,
                                std::function<void()> close) {
    GameObject& root = S::panel(canvas, "HighScorePanel", "HIGH SCORES", {960, 1560}, S::kWarm);
    GameObject& box = S::boxOf(root);

    // The table and the name entry run on their own object beside the panel,
    // so the table loads and takes the last game's score while the panel is
    // still hidden.
    GameObject& table = world.createObject("HighScoreTable", &canvas);
    auto& board = table.addComponent<frontend::newLeaderBoard>();
    auto& controller = table.addComponent<frontend::GameController>();
    const auto rows = addTable(box, board);
    GameObject& input = addNameEntry(box, controller);

    auto& view = root.addComponent<NameEntryView>();
    view.controller = controller;
    view.entryInput = &input;
    view.lastScore = controller.scoreTxt;
    view.enteredScore = controller.textScore;
    input.setActive(false);

    // A game's score that entered: the panel opens by itself on its row.
    const platform::ObjectRef panel(root);
    const platform::Ref<frontend::GameController> c(controller);
    controller.onEntry = [panel, c, rows] {
        const auto row = static_cast<std::size_t>(c->entryRow());
        for (platform::TextLabel* l : rows.at(row)) l->color = S::kWarm;
        panel->setActive(true);
    };

    S::button(box, "BackButton", "BACK", {0.5f, 0.0f}, {0.0f, 130.0f}, S::kWarm, close);
    auto& keys = root.addComponent<frontend::KeyboardFocus>();
    keys.priority = 1;
    keys.onBack = std::move(close);
    return root;
}

}  // namespace app
