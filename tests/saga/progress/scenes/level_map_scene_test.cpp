// The level map scene over the generated art with the recording host, the fake cloud transport
// and the manual clocks: its buttons, its popups, the Facebook refresh and its events.
#include "saga/progress/level_map_scene.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/network/fake_transport.h"
#include "engine/network/http_client.h"
#include "frame/events/saga_progress.h"
#include "frame/platform/facebook_user_info.h"
#include "frame/ui/animation_sprite.h"
#include "saga/board/common_constant.h"
#include "saga/map/map_path_layer.h"
#include "saga/play/level_info_layer.h"
#include "saga/progress/add_gold_layer.h"
#include "saga/progress/add_life_layer.h"
#include "saga/progress/game_loading_scene.h"
#include "saga/progress/gem_sprite.h"
#include "saga/progress/live_sprite.h"
#include "saga/social/facebook_sprite.h"
#include "saga/social/inbox_sprite.h"
#include "tests/saga/progress/scenes/scene_stage.h"

namespace {

using Buzzaria::LevelMapScene;

// A Facebook account with my profile once `me` is set.
class MyFacebook : public progresstest::StandInFacebook {
public:
    ~MyFacebook() override {
        // Balances the retain made when the test signs in.
        if (me) me->release();
    }
    FacebookUserInfo* getMeInfo() override { return me; }
    std::string getMyFacebookId() override { return me ? me->getFacebookId() : std::string(); }
    FacebookUserInfo* me = nullptr;  // retained
};

// Opens the map with a Facebook account and a network transport that the test controls. Both are
// handed over to global owners, and the plain pointers kept here are valid only while those owners
// hold them.
class MapStage : public scenetest::SceneStage {
public:
    MapStage() {
        auto account = std::make_unique<MyFacebook>();
        mine = account.get();
        // The inherited pointer has to follow the replacement, or the base stage would keep
        // pointing at the account it installed itself.
        facebook = mine;
        FacebookAccountState::install(std::move(account));
        auto transport = std::make_unique<engine::FakeTransport>();
        http = transport.get();
        engine::HttpClient::getInstance()->setTransport(std::move(transport));
        // The refresh time is static and would carry over from an earlier test, so it is reset
        // both here and at the end.
        LevelMapScene::resetFacebookRefreshTime();
        // With this on, opening the map signed out asks for a Facebook login by itself, which
        // would disturb tests that count logins; the destructor turns it on again.
        Buzzaria::CommonConstant::keepMeLoginFacebook = false;
    }
    ~MapStage() {
        engine::HttpClient::getInstance()->setTransport(nullptr);
        Buzzaria::CommonConstant::keepMeLoginFacebook = true;
        LevelMapScene::resetFacebookRefreshTime();
    }

    // Each call replaces the running scene and moves the map pointer to the new one, so pointers
    // to parts of the earlier map must not be kept.
    LevelMapScene* open(bool levelUp = false) {
        engine::Director::getInstance()->replaceScene(LevelMapScene::createScene(levelUp));
        driver.steps(2);
        map = running<LevelMapScene>();
        EXPECT_NE(map, nullptr);
        return map;
    }
    void signIn() {
        mine->authenticated = true;
        // The profile is created once, so signing in again neither leaks nor replaces it.
        if (mine->me) return;
        mine->me = FacebookUserInfo::create("fb-me", "Me", "", true);
        // The account keeps the profile beyond the autorelease pool, so it takes a reference of
        // its own.
        mine->me->retain();
    }
    // The cloud paths asked so far (the worker is given a moment to take each request).
    std::vector<std::string> cloudPaths() {
        // The worker runs in real time, which the manual clock does not move, so up to 20 pauses
        // of 5 ms, about 0.1 s in all, let it pick up what is queued.
        for (int i = 0; i < 20; ++i) {
            driver.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::vector<std::string> paths;
        // The list holds all requests since the transport was installed, so a caller interested in
        // one step has to subtract the earlier count.
        for (const auto& request : http->received()) paths.push_back(request.url);
        return paths;
    }
    std::size_t countPath(const std::string& path) {
        std::size_t n = 0;
        for (const std::string& url : cloudPaths()) n += url.find(path) != std::string::npos;
        return n;
    }

    MyFacebook* mine = nullptr;
    engine::FakeTransport* http = nullptr;
    LevelMapScene* map = nullptr;
};

// Enters the map twice and counts the silent logins of each entry. Signed in, the first entry asks
// for none, and the second does so from 30 minutes on, unless it follows a level-up. Signed out,
// the keep-login setting alone decides.
TEST(LevelMapSceneTest, FacebookRefreshOnTheWallClock) {
    struct Case {
        const char* name;
        bool authenticated, keepLogin, levelUp;
        int minutesLater;
        std::size_t refreshesOnSecondEntry;
    };
    const Case cases[] = {
        {"logged in, 29 minutes later", true, true, false, 29, 0},
        {"logged in, 30 minutes later", true, true, false, 30, 1},
        {"logged in, a level-up entry 30 minutes later", true, true, true, 30, 0},
        {"logged out with keep-login", false, true, false, 1, 1},
        {"logged out without keep-login", false, false, false, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MapStage stage;
        if (c.authenticated) stage.signIn();
        // This replaces the value set by the stage and must come before the first entry, which
        // already acts on it.
        Buzzaria::CommonConstant::keepMeLoginFacebook = c.keepLogin;
        stage.player(5, 10);
        stage.open();
        const std::size_t first = stage.countCalls("tryToLoginFacebookAndGetMeInfo");
        EXPECT_EQ(first, c.authenticated ? 0u : (c.keepLogin ? 1u : 0u));
        // Clearing between the entries makes the second count stand on its own.
        stage.host->clear();
        // Only the wall clock jumps, by 60 times the minutes: 1,740 s for 29 and 1,800 s for 30.
        // No frames are run, so nothing on the first map plays through that time.
        stage.driver.clock().setWallSeconds(stage.driver.clock().nowSeconds() +
                                            60 * c.minutesLater);
        stage.open(c.levelUp);
        EXPECT_EQ(stage.countCalls("tryToLoginFacebookAndGetMeInfo"), c.refreshesOnSecondEntry);
    }
}

TEST(LevelMapSceneTest, AcceptedLivesNeverGoAboveFive) {
    struct Case {
        int lives, accepted, expected;
    };
    // 4 + 3 would be 7 and stops at 5, while 2 + 2 stays 4. A full player gains nothing, and
    // accepting zero lives changes nothing.
    for (const Case& c : {Case{4, 3, 5}, Case{2, 2, 4}, Case{5, 1, 5}, Case{1, 0, 1}}) {
        SCOPED_TRACE(std::to_string(c.lives) + " + " + std::to_string(c.accepted));
        MapStage stage;
        stage.player(c.lives, 10);
        stage.open();
        MapStage::send(EVENT_ACCEPT_TO_RECEIVE_A_LIFE, std::to_string(c.accepted).c_str());
        EXPECT_EQ(MapStage::data()->getEnergy(), c.expected);
    }
}

TEST(LevelMapSceneTest, SentGameRequestsAreReportedOnlyWhenTheyRead) {
    struct Case {
        const char* text;
        bool signedIn;
        std::size_t reports;
    };
    // One well-formed request is reported and the rest fail for one reason each: signed out, no
    // recipient left once empty ones are dropped, an empty or numeric id, a recipient that is not
    // text, a list that is not a list, a root that is not an object, and text that is not JSON.
    const Case cases[] = {
        {R"({"requestId": "r1", "listRecipients": ["f1", "", "f2"]})", true, 1},
        {R"({"requestId": "r1", "listRecipients": ["f1"]})", false, 0},
        {R"({"requestId": "r1", "listRecipients": ["", ""]})", true, 0},
        {R"({"requestId": "", "listRecipients": ["f1"]})", true, 0},
        {R"({"requestId": 7, "listRecipients": ["f1"]})", true, 0},
        {R"({"requestId": "r1", "listRecipients": ["f1", 2]})", true, 0},
        {R"({"requestId": "r1", "listRecipients": "f1"})", true, 0},
        {R"(["r1"])", true, 0},
        {"{not json", true, 0},
    };
    // One stage serves all rows, so the received requests add up and each row is judged by the
    // difference from the count before it.
    MapStage stage;
    stage.player(5, 10);
    stage.open();
    std::size_t reported = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.signedIn) {
            stage.signIn();
        } else {
            stage.mine->authenticated = false;
            // The reference is given back before the pointer is cleared, so the account's
            // destructor does not release the profile a second time.
            if (stage.mine->me) stage.mine->me->release();
            stage.mine->me = nullptr;
        }
        MapStage::send(EVENT_SUCCESS_SEND_GAME_REQUEST, c.text);
        const std::size_t now = stage.countPath("/sendFriendRequests");
        EXPECT_EQ(now - reported, c.reports);
        reported = now;
    }
    const auto requests = stage.http->received();
    // This counts requests to any path, so the refused rows may not have sent anything else
    // either.
    ASSERT_EQ(requests.size(), 1u);
    // f2 stands after the empty recipient in the first row, so finding it shows that the empty
    // entry is skipped and does not end the list.
    EXPECT_NE(requests[0].body.find("f2"), std::string::npos) << requests[0].body;
}

// Sends the same failure event twice. The first follows no tap and only leaves a log line; the
// second follows a tap on the login button and has to show the box.
TEST(LevelMapSceneTest, FacebookErrorBoxFollowsOnlyALoginThePlayerStarted) {
    MapStage stage;
    stage.player(5, 10);
    stage.open();
    // Emptied so that the line looked for below can come only from this event.
    stage.driver.clearLog();
    MapStage::send(EVENT_FACEBOOK_FAIL_TO_LOG_IN);
    EXPECT_EQ(MapStage::boxOn(stage.map), nullptr);
    EXPECT_TRUE(stage.driver.hasLogLine("LevelMapScene: the Facebook refresh failed; the map stays offline"));

    stage.tapOn(stage.map->getFacebookButton());
    EXPECT_EQ(stage.countCalls("loginToFacebook"), 1u);
    MapStage::send(EVENT_FACEBOOK_FAIL_TO_LOG_IN);
    EXPECT_NE(MapStage::boxOn(stage.map), nullptr);
}

TEST(LevelMapSceneTest, CornerButtonsSwapWithTheFacebookLogin) {
    MapStage stage;
    stage.player(5, 10);
    stage.open();
    const engine::Vec2 corner = stage.map->getCornerPosition();
    // The two places share x and have opposite y: a corner at (300, 200) has its partner at (300,
    // -200).
    const engine::Vec2 below(corner.x, -corner.y);
    EXPECT_EQ(stage.map->getFacebookButton()->getPosition(), corner);
    EXPECT_EQ(stage.map->getInboxButton()->getPosition(), below);
    EXPECT_FALSE(stage.map->getInviteButton()->isVisible());

    // The account is signed in before the event is sent, so it already agrees with what the event
    // announces.
    stage.signIn();
    MapStage::send(EVENT_FACEBOOK_AUTHENTICATED);
    // The extra 0.1 s takes the clock past the end of the move; earlier the buttons would still be
    // between the two places.
    stage.driver.advance(LevelMapScene::BUTTON_SWAP_SECONDS + 0.1);
    EXPECT_EQ(stage.map->getFacebookButton()->getPosition(), below);
    EXPECT_EQ(stage.map->getInboxButton()->getPosition(), corner);
    EXPECT_TRUE(stage.map->getInviteButton()->isVisible());

    // The account still says it is signed in here, so it is the event that brings the buttons
    // back.
    MapStage::send(EVENT_FACEBOOK_LOG_OUT);
    stage.driver.advance(LevelMapScene::BUTTON_SWAP_SECONDS + 0.1);
    EXPECT_EQ(stage.map->getFacebookButton()->getPosition(), corner);
    EXPECT_EQ(stage.map->getInboxButton()->getPosition(), below);
    EXPECT_FALSE(stage.map->getInviteButton()->isVisible());
}

TEST(LevelMapSceneTest, TopBarButtonsOpenTheirPopupsAtTheirTagsAndOrders) {
    MapStage stage;
    stage.player(5, 10);
    stage.open();
    // With five lives there is nothing to add, so the tap must not open the popup.
    stage.tapOn(stage.map->getLiveButton());
    EXPECT_EQ(stage.map->getChildByTag(LevelMapScene::TAG_ADD_LIFE), nullptr) << "full lives";

    stage.player(3, 10);
    // The lives changed after the map was opened, so the button is told to read them again before
    // the tap.
    stage.map->getLiveButton()->updateLifeInfo();
    stage.tapOn(stage.map->getLiveButton());
    engine::Node* life = stage.map->getChildByTag(LevelMapScene::TAG_ADD_LIFE);
    ASSERT_NE(dynamic_cast<Buzzaria::AddLifeLayer*>(life), nullptr);
    EXPECT_EQ(life->getLocalZOrder(), LevelMapScene::Z_ORDER_ADD_LIFE);
    // Taken off so that the next tap meets the bare map and not this popup.
    life->removeFromParent();

    stage.tapOn(stage.map->getGemButton());
    engine::Node* gold = stage.map->getChildByTag(LevelMapScene::TAG_ADD_GOLD);
    ASSERT_NE(dynamic_cast<Buzzaria::AddGoldLayer*>(gold), nullptr);
    EXPECT_EQ(gold->getLocalZOrder(), LevelMapScene::Z_ORDER_ADD_GOLD);
    gold->removeFromParent();

    stage.driver.clearLog();
    stage.tapOn(stage.map->getSettingButton());
    EXPECT_TRUE(stage.driver.hasLogLine("LevelMapScene: the settings popup is not there yet"));
}

TEST(LevelMapSceneTest, OneLevelInfoPopupAtATime) {
    MapStage stage;
    // Without lives, pressing play cannot start the level, which is how the first popup gets
    // hidden but stays on the map.
    stage.player(0, 10);
    stage.open();
    stage.map->showSelectedLevel(1);
    auto* first = dynamic_cast<Buzzaria::LevelInfoLayer*>(
        stage.map->getChildByTag(LevelMapScene::TAG_LEVEL_INFO));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLocalZOrder(), LevelMapScene::Z_ORDER_LEVEL_INFO);
    first->buttonPlayClicked();  // no lives: hidden under the add-life popup
    EXPECT_FALSE(first->isVisible());
    EXPECT_NE(stage.map->getChildByTag(LevelMapScene::TAG_ADD_LIFE), nullptr);

    // The first popup is hidden at this point, not gone, so the map has to replace it and not put
    // a second one beside it.
    stage.map->showSelectedLevel(2);
    int popups = 0;
    // Counted by type, since a lookup by tag returns one match and would not show a duplicate.
    for (engine::Node* child : stage.map->getChildren())
        popups += dynamic_cast<Buzzaria::LevelInfoLayer*>(child) != nullptr;
    EXPECT_EQ(popups, 1);
    auto* second = dynamic_cast<Buzzaria::LevelInfoLayer*>(
        stage.map->getChildByTag(LevelMapScene::TAG_LEVEL_INFO));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->getLevel(), 2);
}

TEST(LevelMapSceneTest, BannerRatioAboveAQuarterIsNotAppliedToTheTopBar) {
    struct Case {
        float ratio;
        bool moved;
    };
    for (const Case& c : {Case{0.1f, true}, Case{0.25f, true}, Case{0.3f, false}}) {
        SCOPED_TRACE(c.ratio);
        MapStage stage;
        auto info = std::make_unique<DeviceInfo>();
        info->updateBannerRatio(c.ratio);
        // The device info has to be installed before the map opens, as the top bar is placed from
        // it on entry; it is global, so the end of each round takes it away.
        GameBaseLayer::setDeviceInfo(std::move(info));
        stage.player(5, 10);
        stage.driver.clearLog();
        stage.open();
        const float height = engine::Director::getInstance()->getWinSize().height;
        // The bar goes down by the banner's share of the window height: at a height of 1,000 a
        // ratio of 0.1 gives -100. A ratio of exactly 0.25 still moves it, and 0.3 leaves it at 0.
        EXPECT_FLOAT_EQ(stage.map->getTopBar()->getPositionY(), c.moved ? -height * c.ratio : 0);
        // The line must appear for the refused ratio and be absent for the other two, so one
        // comparison covers both directions.
        EXPECT_EQ(stage.driver.hasLogLine("LevelMapScene: banner ratio 0.30 above 0.25; the top bar stays"),
                  !c.moved);
        GameBaseLayer::setDeviceInfo(nullptr);
    }
}

TEST(LevelMapSceneTest, TheMapIsTheLevelMapForTheForegroundSync) {
    MapStage stage;
    stage.player(5, 10);
    stage.open();
    EXPECT_TRUE(SagaProgress::get()->isLevelMap(stage.map));
    // A layer inside the map must not count as the map, and neither may another scene of the saga,
    // as the next line checks.
    EXPECT_FALSE(SagaProgress::get()->isLevelMap(stage.map->getMapPathLayer()));
    EXPECT_FALSE(SagaProgress::get()->isLevelMap(Buzzaria::GameLoadingScene::create(false, false)));
}

}  // namespace
