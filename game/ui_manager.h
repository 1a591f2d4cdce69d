#pragma once
// The in-game HUD: score, best score, lives, level and the target line. It
// learns everything from the game's events and stores a beaten best score
// under "HighScores" at once.

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class TextLabel;
}

namespace game {

class Brick;

class UIManager : public platform::Component {
  public:
    UIManager() { disableFrameCalls(); }

    platform::Ref<platform::TextLabel> Target;
    platform::Ref<platform::TextLabel> ScoreText;
    platform::Ref<platform::TextLabel> hiScoreTxt;
    platform::Ref<platform::TextLabel> LivesText;
    platform::Ref<platform::TextLabel> levelText;
    int Score = 0;
    int hiScore = 0;
    // The score as last shown; outlives the scene (the high-score entry reads it).
    static inline int GlobalScore = 0;

    static constexpr const char* kHighScoresKey = "HighScores";
    static constexpr int kPointsPerBrick = 10;

  protected:
    void onCreate() override;
    void onStart() override;
    void onDisable() override;

  private:
    void OnBrickDestruction(Brick&);
    void OnLevelLoaded();
    void OnLiveLost(int remainingLives);
    void UpdateScoreText(int increment);
    void UpdateRemainingBricksText();
};

}  // namespace game
