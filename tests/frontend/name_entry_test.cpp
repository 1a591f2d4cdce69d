// Name entry after a game: one entry per game (several games in a row
// included), the typed name, the keyboard.

#include <gtest/gtest.h>

#include "frontend/score_rows.h"
#include "score_fixture.h"

namespace frontend_test {
namespace {

using NameEntry = ScoreTable;

bool keyboardUp(platform::World& w) {
    return platform::OnScreenKeyboard::visible(w);
}

TEST_F(NameEntry, OneGameEntersOnceAcrossConfirmationsRevisitsAndRestarts) {
    startProgram();
    frames(1);
    EXPECT_EQ(values()[0], 0);  // a menu reached without a game offers nothing
    EXPECT_EQ(entries, 0);

    playGame(300);
    EXPECT_EQ(scoreTxt->text(), "Score 300");
    EXPECT_EQ(controller->entryRow(), 0);
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(values()[0], 300);
    type("Ada");
    pressEnter();
    EXPECT_EQ(names()[0], "Ada");
    controller->NamesEntered();  // a second confirmation renames, adds nothing
    EXPECT_EQ(values(), (std::vector<int>{300, 0, 0, 0, 0, 0, 0, 0}));

    world->loadScene("Menu");  // back to the menu without playing
    frames(2);
    EXPECT_EQ(entries, 0);
    EXPECT_EQ(controller->entryRow(), -1);
    EXPECT_EQ(values()[1], 0);

    startProgram();  // quit and start again: the row is there
    frames(1);
    EXPECT_EQ(values()[0], 300);
    EXPECT_EQ(names()[0], "Ada");

    playGame(200);  // a lower score that still enters: both rows, in order
    type("Bo");
    pressEnter();
    EXPECT_EQ(values(), (std::vector<int>{300, 200, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(names()[0], "Ada");
    EXPECT_EQ(names()[1], "Bo");
    EXPECT_EQ(nameLabelsNow[1]->text(), "Bo");
    const auto stored = frontend::readScoreRows(store(), 8);
    EXPECT_EQ(stored.values, values());
    EXPECT_EQ(stored.names, names());
}

TEST_F(NameEntry, GamesRestartedFromTheirEndPanelsAllEnterAndTheLastOneTakesTheName) {
    startProgram();
    frames(1);
    world->loadScene("Game");
    frames(1);
    endAndPlayAgain(300);
    game::UIManager::GlobalScore = 500;
    ticket->GameEnded();
    world->loadScene("Menu");  // the victory panel's way back
    frames(2);
    EXPECT_EQ(values(), (std::vector<int>{500, 300, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(controller->entryRow(), 0);
    EXPECT_EQ(scoreTxt->text(), "Score 500");
    type("Bo");
    pressEnter();
    // The earlier game's row was never typed, and no name was typed before.
    EXPECT_EQ(names(), (std::vector<std::string>{"Bo", "PLAYER", "", "", "", "", "", ""}));

    world->loadScene("Menu");  // back without playing: nothing more
    frames(2);
    EXPECT_EQ(entries, 0);
    EXPECT_EQ(values()[2], 0);

    // A lower last game, after one that scored nothing, one scored after its
    // end and one left through the pause with the score it had.
    world->loadScene("Game");
    frames(1);
    endAndPlayAgain(400);
    endAndPlayAgain(0);
    endAndPlayAgain(100, 10);
    game::UIManager::GlobalScore = 20;
    world->loadScene("Menu");
    frames(2);
    EXPECT_EQ(values(), (std::vector<int>{500, 400, 300, 100, 20, 0, 0, 0}));
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(controller->entryRow(), 4);
    EXPECT_EQ(scoreTxt->text(), "Score 20");
    type("Cy");
    pressEnter();
    // The rows never typed took the last name typed then, "Bo".
    EXPECT_EQ(names(), (std::vector<std::string>{"Bo", "Bo", "PLAYER", "Bo", "Cy", "", "", ""}));
    EXPECT_EQ(frontend::readScoreRows(store(), 8).names, names());
}

TEST_F(NameEntry, AScoreThatDoesNotEnterOpensNoKeyboard) {
    startProgram();
    frames(1);
    playGame(0);
    EXPECT_EQ(scoreTxt->text(), "Score 0");
    EXPECT_EQ(entries, 0);
    EXPECT_FALSE(keyboardUp(*world));
    EXPECT_FALSE(store().hasKey("HiScoreValues0"));

    for (int i = 0; i < 8; ++i) board->CheckForHighScores(1000, "Top");
    playGame(1000);  // ties the last row: does not enter
    EXPECT_EQ(entries, 0);
    EXPECT_FALSE(keyboardUp(*world));
    controller->NamesEntered();
    EXPECT_EQ(names()[7], "Top");
}

TEST_F(NameEntry, TheKeyboardOpensForTheEntryAndClosesOnConfirmation) {
    startProgram();
    frames(1);
    playGame(450);
    EXPECT_TRUE(keyboardUp(*world));
    frames(1);
    EXPECT_TRUE(field->isFocused());
    frames(3);
    EXPECT_EQ(textScore->text(), "");  // not before the entry is done
    type("Kim");
    controller->NamesEntered();  // the on-screen confirm control
    frames(2);
    EXPECT_FALSE(keyboardUp(*world));
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(textScore->text(), "450");
    EXPECT_EQ(names()[0], "Kim");
}

TEST_F(NameEntry, LeavingTheMenuClosesTheKeyboard) {
    startProgram();
    frames(1);
    playGame(450);
    ASSERT_TRUE(keyboardUp(*world));
    world->loadScene("Game");
    frames(2);
    EXPECT_FALSE(keyboardUp(*world));
    EXPECT_EQ(frontend::readScoreRows(store(), 8).values[0], 450);  // under the empty name
}

TEST_F(NameEntry, NamesAreCutToTwelveCharacters) {
    startProgram();
    frames(1);
    playGame(90);
    type("Maximiliana-Éléonore");
    pressEnter();
    EXPECT_EQ(names()[0], "Maximiliana-");
    type("x");  // entry is over: typing goes nowhere
    EXPECT_EQ(names()[0], "Maximiliana-");
}

}  // namespace
}  // namespace frontend_test
