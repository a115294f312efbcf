#pragma once
// The end of a Speed game: its score against the best one kept on the device, the coins and
// specials of the game, the leaderboard submission, and OK back to the boost selection.
#include <memory>
#include <vector>

#include "frame/ui/button_press.h"
#include "classic/scenes/cx_game_base_layer.h"

namespace engine {
class Label;
class Node;
class Scene;
}  // namespace engine

namespace Corundex {

class SpeedGameOverScene : public CXGameBaseLayer {
public:
    static engine::Scene* createScene();
    static SpeedGameOverScene* create();
    bool init() override;
    void onSuccessAuthenticatePlayer() override;

    // A score beats the best only when it is greater (a first positive score always does).
    static bool isNewBestScore(int score, int best) { return best < score; }

    void buttonOkClicked();
    void buttonLogInClicked();

    bool isNewBest() const { return _isNewBest; }
    // The best score read when the screen opened.
    int getPreviousBest() const { return _previousBest; }
    // Null on a new best.
    engine::Label* getBestScoreLabel() const { return _bestScoreLabel; }
    engine::Label* getScoreRowName() const { return _scoreRowName; }
    // OK and, while the player is not signed in, Log In.
    const std::vector<engine::Node*>& getButtons() const { return _buttons->getButtons(); }
    engine::Node* getOkButton() const { return _okButton; }
    engine::Node* getLogInButton() const { return _logInButton; }

private:
    void buildScreen();
    void onButton(engine::Node* button);

    std::unique_ptr<ButtonPress> _buttons;
    engine::Node* _okButton = nullptr;
    engine::Node* _logInButton = nullptr;
    engine::Label* _bestScoreLabel = nullptr;
    engine::Label* _scoreRowName = nullptr;
    int _previousBest = 0;
    bool _isNewBest = false;
};

}  // namespace Corundex
