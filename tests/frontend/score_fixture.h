#pragma once
// A headless "Menu" with the high-score table and its name entry (8 rows), a
// settings store on a file of its own (so a new world is a program restart),
// injected input and a renderer without a GPU for the keyboard and the field.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/game_controller.h"
#include "frontend/high_score_ticket.h"
#include "frontend/new_leader_board.h"
#include "frontend/static_state.h"
#include "game/static_state.h"
#include "game/ui_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/render.h"
#include "platform/ui/interface.h"
#include "support/temp_folder.h"

namespace frontend_test {

class ScoreTable : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kRows = 8;

    ScoreTable() {
        game::resetStaticState();
        frontend::resetStaticState();
    }
    ~ScoreTable() override {
        world.reset();
        game::resetStaticState();
        frontend::resetStaticState();
    }

    // A new program on the same data folder; nothing has run a frame yet.
    void startProgram(int scoreLabels = kRows, int nameLabels = kRows) {
        world.reset();
        world = std::make_unique<platform::World>(5);
        world->clock().setFixedFrameTime(kFrame);
        world->useSettings(std::make_unique<platform::SettingsStore>(tmp.path / "settings.db"));
        input = &world->addModule<platform::Input>(platform::Input::Source::InjectedOnly);
        platform::RendererOptions options;
        options.headless = true;
        options.gpu = false;
        options.width = 108;
        options.height = 192;
        std::string error;
        auto r = platform::Renderer::create(options, error);
        ASSERT_TRUE(r) << error;
        world->adoptModule(std::move(r));
        world->addModule<platform::Ui>();
        world->scenes().add(
            "Menu", [=, this](platform::World& w) { buildTable(w, scoreLabels, nameLabels); });
        world->scenes().add("Game", [this](platform::World& w) {
            ticket = &w.createObject("Game").addComponent<frontend::HighScoreTicket>();
        });
        ASSERT_TRUE(world->loadSceneNow("Menu"));
    }

    void buildTable(platform::World& w, int scoreLabels, int nameLabels) {
        platform::World::BuildScope scope(w);
        platform::GameObject& canvas = w.createObject("Canvas");
        canvas.addComponent<platform::Canvas>();
        platform::GameObject& o = w.createObject("HighScores", &canvas);
        board = &o.addComponent<frontend::newLeaderBoard>();
        scoreLabelsNow.clear();
        nameLabelsNow.clear();
        for (int i = 0; i < scoreLabels; ++i) {
            auto& l = w.createObject("Score", &o).addComponent<platform::TextLabel>();
            board->hiScores.emplace_back(l);
            scoreLabelsNow.push_back(&l);
        }
        for (int i = 0; i < nameLabels; ++i) {
            auto& l = w.createObject("Name", &o).addComponent<platform::TextLabel>();
            board->hiScoreNameText.emplace_back(l);
            nameLabelsNow.push_back(&l);
        }
        controller = &o.addComponent<frontend::GameController>();
        scoreTxt = &w.createObject("ScoreTxt", &o).addComponent<platform::TextLabel>();
        textScore = &w.createObject("TextScore", &o).addComponent<platform::TextLabel>();
        platform::GameObject& fieldObject = w.createObject("Name field", &o);
        fieldObject.addComponent<platform::RectTransform>().place({0.5f, 0.5f}, {0, 0}, {600, 120});
        field = &fieldObject.addComponent<platform::TextField>();
        field->characterLimit = 12;
        field->onSubmit = [c = controller](const std::string&) { c->NamesEntered(); };
        controller->scoreTxt = scoreTxt;
        controller->textScore = textScore;
        controller->playerName = field;
        entries = 0;
        controller->onEntry = [this] { ++entries; };
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) world->runFrame(kFrame);
    }
    // A game that ended with `score`, then back in the menu (its first frame run).
    void playGame(int score) {
        world->loadScene("Game");
        frames(1);
        game::UIManager::GlobalScore = score;
        world->loadScene("Menu");
        frames(2);
    }
    // The running game ends with `score` (its end panel shows; a bullet
    // still flying may score `afterTheEnd` more), then PLAY AGAIN starts the
    // next one, whose HUD starts the last score at 0.
    void endAndPlayAgain(int score, int afterTheEnd = 0) {
        game::UIManager::GlobalScore = score;
        ticket->GameEnded();
        game::UIManager::GlobalScore += afterTheEnd;
        world->loadScene("Game");
        frames(1);
        game::UIManager::GlobalScore = 0;
    }
    void type(const std::string& text) {
        input->injectText(text);
        frames(1);
    }
    void pressEnter() {
        input->injectKey(platform::Key::Enter, true);
        frames(1);
        input->injectKey(platform::Key::Enter, false);
        frames(1);
    }

    std::vector<int> values() const { return board->hiscoreValues; }
    std::vector<std::string> names() const { return board->names(); }
    platform::SettingsStore& store() { return world->settings(); }

    TempFolder tmp;
    std::unique_ptr<platform::World> world;
    platform::Input* input = nullptr;
    frontend::newLeaderBoard* board = nullptr;
    frontend::GameController* controller = nullptr;
    frontend::HighScoreTicket* ticket = nullptr;
    std::vector<platform::TextLabel*> scoreLabelsNow;
    std::vector<platform::TextLabel*> nameLabelsNow;
    platform::TextLabel* scoreTxt = nullptr;
    platform::TextLabel* textScore = nullptr;
    platform::TextField* field = nullptr;
    int entries = 0;
};

}  // namespace frontend_test
