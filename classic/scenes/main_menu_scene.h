#pragma once
// The main menu: the coin balance, Classic (with the resume question), Speed, Battle, the
// leaderboard, the options and the store; the daily bonus is checked on every entry.
#include <memory>
#include <string>

#include "frame/ui/button_press.h"
#include "classic/scenes/cx_game_base_layer.h"

namespace engine {
class Label;
class Node;
class Scene;
}  // namespace engine

namespace Corundex {

class MainMenuScene : public CXGameBaseLayer {
public:
    static engine::Scene* createScene();
    static MainMenuScene* create();
    bool init() override;

    void onEnterTransitionDidFinish() override;
    void onReceivedGameData(const char* text) override;
    void onCoinBalanceRead() override;
    // Ends the wait for the saved game too, so Classic works again.
    void onLoadingIndicatorTimeOut() override;
    void onSuccessGetDailyBonus(std::string data) override;
    void onSuccessBuyInApp(const char* text) override;
    void onReceivedPromotionApps(const char* text) override;
    // Where the promotion row's top edge goes: between the Battle and Setting buttons.
    float getPromotionAppPosY() const;

    void buttonClassicClicked();
    void buttonSpeedClicked();
    void buttonBattleClicked();
    void buttonLeaderBoardClicked();
    void buttonSettingClicked();
    void buttonStoreClicked();
    void agreeContinuePreviousClassicGame();
    void notAgreeContinuePreviousClassicGame();
    void agreeAddMoreCoin();
    void notAgreeAddMoreCoin();
    void startNewGame();

    engine::Label* getCoinLabel() const { return _coinLabel; }
    // Classic, Speed, Battle, LeaderBoard, Setting, Store.
    const std::vector<engine::Node*>& getButtons() const { return _buttons->getButtons(); }
    bool isWaitingForClassicData() const { return _isWaitingForClassicData; }

private:
    void refreshCoinLabel();
    void showPromotionApps();
    void onButton(engine::Node* button);
    void showMessage(const std::string& text, void (MainMenuScene::*yes)(),
                     void (MainMenuScene::*no)());

    std::unique_ptr<ButtonPress> _buttons;
    engine::Label* _coinLabel = nullptr;
    std::string _savedClassicGame;
    bool _isWaitingForClassicData = false;
    // Counts the presses of Classic: only the latest one's request goes out.
    int _classicRequestNumber = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Corundex
