#pragma once
// The end of a Classic game: its totals, the leaderboard submission, Play again and OK.
#include <memory>

#include "frame/ui/button_press.h"
#include "classic/scenes/cx_game_base_layer.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

namespace Corundex {

class ClassicGameOverScene : public CXGameBaseLayer {
public:
    static engine::Scene* createScene();
    static ClassicGameOverScene* create();
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onSuccessAuthenticatePlayer() override;

    void buttonRePlayClicked();
    void buttonOkClicked();
    void buttonLogInClicked();
    void agreeAddMoreCoin();
    void notAgreeAddMoreCoin();

    // Play again, OK and, while the player is not signed in, Log In.
    const std::vector<engine::Node*>& getButtons() const { return _buttons->getButtons(); }
    engine::Node* getLogInButton() const { return _logInButton; }

private:
    void buildScreen();
    void onButton(engine::Node* button);

    std::unique_ptr<ButtonPress> _buttons;
    engine::Node* _playAgainButton = nullptr;
    engine::Node* _okButton = nullptr;
    engine::Node* _logInButton = nullptr;
};

}  // namespace Corundex
