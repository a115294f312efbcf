/*
 * Builds an ordered list of named steps, each of which sets the global counters, brings a screen
 * onto the given stage and lets it settle. The caller runs each step's open function on one
 * GameStage, in list order, and looks at the stage after each. Some steps act on the screen left
 * by the one before: the quit question and save life need the classic play scene, the refused
 * boost needs the boosts screen, and the store error needs the shop. The steps write process-wide
 * state, part of which tour::reset() puts back.
 */
#pragma once
// Every classic screen as a player meets it, opened one after the other on a game stage: each
// stop leaves its screen on stage and still, with counters that fill its texts.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classic/board/common_constant.h"
#include "classic/scenes/choose_boots_scene.h"
#include "classic/scenes/classic_game_over_scene.h"
#include "classic/scenes/classic_level_up_scene.h"
#include "classic/scenes/classic_play_scene.h"
#include "classic/scenes/cx_message_box_layer.h"
#include "classic/scenes/diamond_display_layer.h"
#include "classic/scenes/help_scene.h"
#include "classic/scenes/loading_scene.h"
#include "classic/scenes/main_menu_scene.h"
#include "classic/scenes/option_scene.h"
#include "classic/scenes/shopping_scene.h"
#include "classic/scenes/speed_game_over_scene.h"
#include "classic/scenes/speed_play_scene.h"
#include "engine/platform/device.h"
#include "engine/scene/scene.h"
#include "frame/cloud/shop_catalogue.h"
#include "frame/ui/localized_string.h"
#include "tests/classic/scenes/game_stage.h"

namespace gametest {

// The device language for the stage's lifetime; the string table is read again for it.
class StageLanguage {
public:
    // The old code is copied before the new one is set. The string table is dropped afterwards, so
    // the next one made reads the new language.
    explicit StageLanguage(const char* code) : _old(engine::Device::getLanguageCode()) {
        engine::Device::setLanguageCode(code);
        LocalizedString::destroyInstance();
    }
    ~StageLanguage() {
        // The language goes back before the table is dropped, so that the next table is read for
        // the old language. Nested objects must end in reverse order, as each restores what it
        // found.
        engine::Device::setLanguageCode(_old);
        LocalizedString::destroyInstance();
    }
    // A copy would put the language back twice, the second time perhaps over a newer setting.
    StageLanguage(const StageLanguage&) = delete;
    StageLanguage& operator=(const StageLanguage&) = delete;

private:
    std::string _old;
};

// One step of the tour. It can be copied freely; copies of open share the scene pointers they
// captured.
struct TourStop {
    std::string name;
    // The play, result, save-life, boost and shop screens, whose texts are checked.
    bool checked;
    // Needs the stage as the earlier stops left it, so stops cannot be picked out or reordered at
    // will.
    std::function<bool(GameStage&)> open;  // false when the screen did not come up
};

namespace tour {

// Runs the scene, waits until a T is the running screen, then lets settle seconds pass for its
// opening animations. T cannot be deduced from the arguments, so callers name it.
template <class T>
bool runUntil(GameStage& stage, engine::Scene* scene, double settle) {
    // createScene() can give null, for example when a picture is missing; that counts as a failed
    // stop instead of reaching the driver.
    if (!scene) return false;
    stage.driver.run(scene);
    if (!stage.waitFor<T>()) return false;
    stage.driver.advance(settle);
    return true;
}

// Puts back the process-wide state the stops change beyond the game stage's.
inline void reset() {
    // These are shared by the whole process, so a later stage would start with them. openShop()
    // calls this first; after the last stop the shop's packages and store flag are still set, so
    // the tour's user has to call it too.
    frame::cloud::ShopCatalogue::shared().listInAppItems.clear();
    ShoppingScene::isSuccessGetInAppInfo = false;
    GlobalConstant::isRewardedVideoReady = false;
}

// Three packages as the desktop host lists them, then the store's prices.
inline bool openShop(GameStage& stage) {
    // With the store flag cleared, the shop behaves as on a first visit and waits for the price
    // event sent below, even when the tour is run again.
    reset();
    const char* packages = R"([
        {"status": 1, "amount": 10000, "packageName": "small", "displayTitle": "10,000 coins",
         "imageName": "coin_pack_2.png"},
        {"status": 1, "amount": 60000, "packageName": "mid", "displayTitle": "60,000 coins",
         "imageName": "coin_pack_4.png", "bestSeller": true},
        {"status": 1, "amount": 150000, "packageName": "big", "displayTitle": "150,000 coins",
         "imageName": "coin_pack_6.png"}])";
    // The list has to be in place before the scene is created, because the shop asks the store
    // about the packages it finds there.
    if (!frame::cloud::ShopCatalogue::shared().onReceivedShoppingInfo(packages)) return false;
    CommonConstant::totalCoin = 1234567;
    // No settling time here: the shop is still waiting for prices, and the event below needs it on
    // stage to receive them.
    if (!runUntil<ShoppingScene>(stage, ShoppingScene::createScene(), 0)) return false;
    CommonFunction::SendBroadCastGameEvent(
        EVENT_SUCCESS_GET_IN_APP_INFO,
        R"([{"packageName": "small", "price": "$0.99"}, {"packageName": "mid", "price": "$4.99"},
            {"packageName": "big", "price": "$9.99"}])");
    // Gives the rows built by the answer time to appear.
    stage.driver.advance(1);
    return true;
}

}  // namespace tour

// The stops in a player's order. The play scenes' later stops build on the earlier ones.
inline std::vector<TourStop> classicScreenTour() {
    using namespace tour;
    // The stops that share a scene capture this holder by value, so they see the pointer that an
    // earlier stop writes into it. A plain pointer would be copied while still null. It does not
    // own the scene and is good only while that scene stays on stage.
    auto classic = std::make_shared<ClassicPlayScene*>(nullptr);
    auto boosts = std::make_shared<ChooseBootsScene*>(nullptr);
    return {
        {"loading", false,
         [](GameStage& stage) {
             // The loading screen goes on to the main menu by itself, so it is caught after 0.3
             // seconds and then checked to be still running.
             stage.driver.run(LoadingScene::createScene());
             stage.driver.advance(0.3);
             return stage.running<LoadingScene>() != nullptr;
         }},
        {"main menu", false,
         [](GameStage& stage) {
             CommonConstant::totalCoin = 50000;
             return runUntil<MainMenuScene>(stage, MainMenuScene::createScene(), 1);
         }},
        {"options", false,
         [](GameStage& stage) {
             return runUntil<OptionScene>(stage, OptionScene::createScene(true), 0.5);
         }},
        {"help", false,
         [](GameStage& stage) {
             return runUntil<HelpScene>(stage, HelpScene::createScene(), 0.5);
         }},
        {"classic play", true,
         [classic](GameStage& stage) {
             // The reset comes before the counters are set, so it cannot undo them, and both come
             // before the scene that shows them is created.
             CXCommonFunction::resetClassicData();
             CommonConstant::totalScore = 2345600;
             CommonConstant::classicLevel = 12;
             CommonConstant::totalCoinInGame = 230;
             if (!runUntil<ClassicPlayScene>(stage, ClassicPlayScene::createScene(""), 3.5))
                 return false;
             *classic = stage.running<ClassicPlayScene>();
             // False while the board is still being set up, so a half-filled board does not pass
             // as the play screen.
             return (*classic)->getBoardView()->isFinishIniting();
         }},
        {"quit question", true,
         [classic](GameStage& stage) {
             // The holder is still null when the classic play stop failed; this stop then fails
             // too instead of using it.
             if (!*classic) return false;
             stage.tap((*classic)->getButtons().at(0));
             stage.driver.advance(1);
             return true;
         }},
        {"save life", true,
         [classic](GameStage& stage) {
             if (!*classic) return false;
             for (engine::Node* child : (*classic)->getChildren())
                 if (dynamic_cast<CXMessageBoxLayer*>(child)) child->removeFromParent();
             // Coins and the video flag are set before classicNoMoreMove() runs, so both offers
             // find their conditions met.
             CommonConstant::totalCoin = 60000;
             GlobalConstant::isRewardedVideoReady = true;  // both offers lit, until reset()
             (*classic)->classicNoMoreMove();
             stage.driver.advance(1);
             return true;
         }},
        {"level up", false,
         [](GameStage& stage) {
             // Not waited for but looked at after 1.5 seconds: the stop fails if another screen is
             // running by then.
             stage.driver.run(ClassicLevelUpScene::createScene());
             stage.driver.advance(1.5);
             return stage.running<ClassicLevelUpScene>() != nullptr;
         }},
        {"classic result", true,
         [](GameStage& stage) {
             // Numbers of many digits give the result screen long texts, which is where overlaps
             // would show.
             CommonConstant::totalScore = 4567890;
             CommonConstant::classicLevel = 12;
             CommonConstant::classicTime = 3725;
             CommonConstant::totalDiamond = 12345;
             CommonConstant::totalCoinInGame = 2300;
             CommonConstant::totalHyperCube = 12;
             CommonConstant::totalStarGem = 34;
             CommonConstant::totalFlameGem = 56;
             return runUntil<ClassicGameOverScene>(stage, ClassicGameOverScene::createScene(), 1);
         }},
        {"boosts", true,
         [boosts](GameStage& stage) {
             // The coins set here and the two boosts added below are the state in which the next
             // stop asks for a third boost.
             CommonConstant::totalCoin = 20000;
             if (!runUntil<ChooseBootsScene>(stage, ChooseBootsScene::createScene(), 0.5))
                 return false;
             *boosts = stage.running<ChooseBootsScene>();
             (*boosts)->buttonAddBoostClicked((*boosts)->getBoostButton(2));
             (*boosts)->buttonAddBoostClicked((*boosts)->getBoostButton(3));
             stage.driver.advance(0.5);
             return true;
         }},
        {"boost refused", true,
         [boosts](GameStage& stage) {
             // Uses the boosts screen left on stage, with two boosts already added, and so has to
             // follow that stop directly.
             if (!*boosts) return false;
             (*boosts)->buttonAddBoostClicked((*boosts)->getBoostButton(1));
             stage.driver.advance(1);
             return true;
         }},
        {"speed play", true,
         [](GameStage& stage) {
             // The layer is made by hand instead of through createScene(), because the chosen
             // boosts have to be handed to it before it runs.
             SpeedPlayScene* game = SpeedPlayScene::create();
             if (!game) return false;
             BOOST_TYPE chosen[3] = {BOOST_HYPER_CUBE, BOOST_STAR_GEM, BOOST_TIMER};
             game->setListSelectedBoost(chosen);
             engine::Scene* scene = engine::Scene::create();
             scene->addChild(game);
             stage.driver.run(scene);
             stage.driver.advance(3.5);
             // A big score, shown at once.
             CommonConstant::totalScore = 4567800;
             // The shown score is set to 4567700, 100 below the total, so little is left to count
             // in the following 0.1 seconds.
             game->setDisplayedScore(CommonConstant::totalScore - 100);
             stage.driver.advance(0.1);
             return game->getBoardView()->isFinishIniting();
         }},
        {"speed result", true,
         [](GameStage& stage) {
             CommonConstant::totalScore = 1234500;
             CommonConstant::totalCoinInGame = 2300;
             CommonConstant::totalHyperCube = 12;
             CommonConstant::totalStarGem = 34;
             CommonConstant::totalFlameGem = 56;
             return runUntil<SpeedGameOverScene>(stage, SpeedGameOverScene::createScene(), 1);
         }},
        {"shop", true, [](GameStage& stage) { return openShop(stage); }},
        {"store error", true,
         [](GameStage& stage) {
             // A store answer that is not a list: the shared message box.
             CommonFunction::SendBroadCastGameEvent(EVENT_SUCCESS_GET_IN_APP_INFO, "{}");
             // Depends on the shop left open by the stop before; its rows are already built when
             // this bad answer arrives.
             stage.driver.advance(1);
             ShoppingScene* shop = stage.running<ShoppingScene>();
             // Fails both when the shop is no longer running and when the answer raised no message
             // box.
             return shop && shop->getChildByTag(GameBaseLayer::TAG_MESSAGE_BOX);
         }},
    };
}

}  // namespace gametest
