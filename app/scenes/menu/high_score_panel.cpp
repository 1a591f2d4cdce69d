#include "app/scenes/menu/high_score_panel.h"

#include <string>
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

    S::label(box, "RankHeader", "#", {0.5f, 1.0f}, {-390.0f, -200.0f}, {80, 50}, 38.0f, S::kText,
             TextAlign::Left);
    S::label(box, "NameHeader", "NAME", {0.5f, 1.0f}, {-70.0f, -200.0f}, {560, 50}, 38.0f, S::kText,
             TextAlign::Left);
    S::label(box, "ScoreHeader", "SCORE", {0.5f, 1.0f}, {290.0f, -200.0f}, {240, 50}, 38.0f,
             S::kText, TextAlign::Right);
    std::vector<std::vector<platform::TextLabel*>> rows;
    for (int i = 0; i < kHighScoreRows; ++i) {
        const float y = kFirstRow - kRowStep * static_cast<float>(i);
        auto& rank = S::label(box, "Rank", std::to_string(i + 1) + ".", {0.5f, 1.0f}, {-390.0f, y},
                              {80, 70}, kRowFont, S::kText, TextAlign::Left);
        auto& name = S::label(box, "Name", "", {0.5f, 1.0f}, {-70.0f, y}, {560, 70}, kRowFont,
                              S::kText, TextAlign::Left);
        auto& score = S::label(box, "Score", "0", {0.5f, 1.0f}, {290.0f, y}, {240, 70}, kRowFont,
                               S::kAccent, TextAlign::Right);
        score.style = platform::FontStyle::Bold;
        board.hiScoreNameText.emplace_back(name);
        board.hiScores.emplace_back(score);
        rows.push_back({&rank, &name, &score});
    }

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

    auto& view = root.addComponent<NameEntryView>();
    view.controller = controller;
    view.entryInput = &input;
    view.lastScore = scoreTxt;
    view.enteredScore = controller.textScore;
    input.setActive(false);

    // A game's score that entered: the panel opens by itself on its row.
    const platform::ObjectRef panel(root);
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
