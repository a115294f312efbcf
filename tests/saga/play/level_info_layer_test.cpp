// The level info popup on the level map with the recording host and the fake cloud transport:
// its stars and score, play (through a counting play-scene maker) and the friends' table.
#include "saga/play/level_info_layer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/graphics/sprite_frame_cache.h"
#include "engine/network/fake_transport.h"
#include "engine/network/http_client.h"
#include "engine/text/label.h"
#include "frame/platform/facebook_user_info.h"
#include "frame/ui/animation_sprite.h"
#include "frame/cloud/level_score_cache.h"
#include "saga/board/common_constant.h"
#include "saga/map/map_item_sprite.h"
#include "saga/map/map_path_layer.h"
#include "saga/play/map_scene_factory.h"
#include "saga/play/play_scene_factory.h"
#include "saga/progress/game_loading_scene.h"
#include "saga/progress/add_life_layer.h"
#include "saga/progress/level_map_scene.h"
#include "tests/saga/progress/scenes/scene_stage.h"

namespace {

using Buzzaria::LevelInfoLayer;
using Buzzaria::LevelMapScene;

// A scene stage with two global hooks replaced for its lifetime: the HTTP client's transport and
// the play-scene maker. Tests open the popup through open() and then read the counters and the
// recorded requests.
class InfoStage : public scenetest::SceneStage {
public:
    InfoStage() {
        auto transport = std::make_unique<engine::FakeTransport>();
        // The raw pointer is taken before the move, since the client owns the transport
        // afterwards. It can be used until the destructor removes the transport.
        http = transport.get();
        engine::HttpClient::getInstance()->setTransport(std::move(transport));
        Buzzaria::setPlaySceneFactory([this](int level) -> engine::Scene* {
            // Counted before the result is chosen, so an attempt that yields no scene counts too.
            ++playScenesMade;
            playedLevel = level;
            return makePlayScene ? engine::Scene::create() : nullptr;
        });
    }
    ~InfoStage() {
        // The maker captures this stage, so it must be gone before the stage is; a later call
        // would reach a destroyed object.
        Buzzaria::setPlaySceneFactory(nullptr);
        engine::HttpClient::getInstance()->setTransport(nullptr);
    }

    // The map with a player of `stars` (level by level) and `lives`, and `level`'s popup open.
    LevelInfoLayer* open(int level, int lives, std::vector<int> stars = {3}) {
        // The record goes in first, then lives are spent one by one down to the number asked for.
        // Lives can only be lowered this way: asking for more than the player has leaves them as
        // they are.
        data()->synchronizeGameData(progresstest::playerRecord("u1", "", stars, 20).c_str());
        while (data()->getEnergy() > lives) data()->consumeAnEnergy();
        // Calls counted by a test start here, with the opening of the map.
        host->clear();
        engine::Director::getInstance()->replaceScene(LevelMapScene::createScene(false));
        // The scene change takes effect while the director runs, so the map can be looked up only
        // after some steps.
        driver.steps(2);
        map = running<LevelMapScene>();
        // ASSERT_ macros cannot be used in a function that returns a value, so the failure is
        // recorded and null returned; callers assert on that.
        EXPECT_NE(map, nullptr);
        if (!map) return nullptr;
        map->showSelectedLevel(level);
        driver.steps(2);
        // The popup is a child of the map and is found by its tag; the cast gives null if it did
        // not open.
        popup = dynamic_cast<LevelInfoLayer*>(map->getChildByTag(LevelInfoLayer::TAG));
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    std::size_t countPath(const std::string& path) {
        // Twenty steps with 5 ms of sleep give requests at least 100 ms of real time to reach the
        // transport, which the manual clock alone would not. The full wait is made even when a
        // request is already there, so a count of 0 means that none came in that time.
        for (int i = 0; i < 20; ++i) {
            driver.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        std::size_t n = 0;
        // Matches any part of the URL, so the host and the query do not matter.
        for (const auto& request : http->received())
            n += request.url.find(path) != std::string::npos;
        return n;
    }
    static bool showsFrame(engine::Sprite* sprite, const char* frame) {
        // A missing sprite counts as not showing the frame.
        return sprite && sprite->isFrameDisplayed(
                             engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame));
    }

    engine::FakeTransport* http = nullptr;
    // Set by open() and not owned: once another scene has replaced the map, these two must not be
    // followed.
    LevelMapScene* map = nullptr;
    LevelInfoLayer* popup = nullptr;
    bool makePlayScene = true;
    int playScenesMade = 0;
    int playedLevel = 0;
};

TEST(LevelInfoLayerTest, StarsAndBestScoreOfTheLevel) {
    struct Case {
        int level;
        int yellow;
    };
    // Levels 1 to 3 passed with 3, 2 and 1 stars; level 4 not played.
    for (const Case& c : {Case{1, 3}, Case{2, 2}, Case{3, 1}, Case{4, 0}}) {
        SCOPED_TRACE(c.level);
        InfoStage stage;
        // Three starred levels make level 4 the current one, so its popup can be opened though it
        // has no result yet.
        LevelInfoLayer* popup = stage.open(c.level, 5, {3, 2, 1});
        ASSERT_NE(popup, nullptr);
        // Stars fill from the left: with 2 stars, indexes 0 and 1 show the yellow frame and index
        // 2 the other.
        for (int i = 0; i < 3; ++i)
            EXPECT_TRUE(InfoStage::showsFrame(popup->getStar(i), i < c.yellow
                                                                     ? LevelInfoLayer::STAR_ON_FRAME
                                                                     : LevelInfoLayer::STAR_OFF_FRAME))
                << "star " << i;
        EXPECT_EQ(popup->getScoreLabel()->getString(),
                  std::to_string(InfoStage::data()->getLevelScore(c.level)));
        // The comparison above would hold for whatever score the data returned, so the unplayed
        // level is also checked against a fixed 0.
        if (c.yellow == 0) {
            EXPECT_EQ(popup->getScoreLabel()->getString(), "0");
        }
    }
}

TEST(LevelInfoLayerTest, TwoQuickTapsOnPlayWithOneLifeTakeOneLifeAndStartTheLevel) {
    InfoStage stage;
    // The single starred level of the default record makes level 2 current, and one life is just
    // enough for one start.
    LevelInfoLayer* popup = stage.open(2, 1);
    ASSERT_NE(popup, nullptr);
    stage.tapOn(popup->getPlayButton());
    // The map is still running during the fade, so the button can be hit again. A second start
    // here would make another scene or find no life left.
    stage.tapOn(popup->getPlayButton());
    EXPECT_EQ(InfoStage::data()->getEnergy(), 0);
    EXPECT_EQ(stage.playScenesMade, 1);
    EXPECT_EQ(stage.playedLevel, 2);
    // The play scene takes over only when the fade is done; the extra 0.1 s carries the clock past
    // its end.
    stage.driver.advance(LevelInfoLayer::PLAY_FADE_SECONDS + 0.1);
    EXPECT_EQ(InfoStage::running<LevelMapScene>(), nullptr);
}

TEST(LevelInfoLayerTest, PlayTakesALifeOnlyWhenThePlaySceneWasMade) {
    InfoStage stage;
    stage.makePlayScene = false;
    LevelInfoLayer* popup = stage.open(1, 3);
    ASSERT_NE(popup, nullptr);
    stage.tapOn(popup->getPlayButton());
    // The maker was asked once and returned null, so no life may be spent and the map has to stay.
    EXPECT_EQ(stage.playScenesMade, 1);
    EXPECT_EQ(InfoStage::data()->getEnergy(), 3);
    EXPECT_EQ(InfoStage::running<LevelMapScene>(), stage.map);
    // The popup still answers.
    stage.makePlayScene = true;
    // The failed start must not leave the guard against double taps set, or this tap would do
    // nothing. Now a scene is made and the lives go from 3 to 2.
    stage.tapOn(popup->getPlayButton());
    EXPECT_EQ(InfoStage::data()->getEnergy(), 2);
}

TEST(LevelInfoLayerTest, PlayWithoutLivesOpensTheAddLifePopupAndStartsNothing) {
    InfoStage stage;
    LevelInfoLayer* popup = stage.open(1, 0);
    ASSERT_NE(popup, nullptr);
    stage.tapOn(popup->getPlayButton());
    EXPECT_EQ(stage.playScenesMade, 0);
    // The popup is hidden, not removed, while the add-life popup opens beside it as a child of the
    // map.
    EXPECT_FALSE(popup->isVisible());
    EXPECT_NE(dynamic_cast<Buzzaria::AddLifeLayer*>(
                  stage.map->getChildByTag(LevelMapScene::TAG_ADD_LIFE)),
              nullptr);
}

TEST(LevelInfoLayerTest, FacebookStateDecidesTheLoginButtonTheTableAndTheRequest) {
    for (bool authenticated : {false, true}) {
        SCOPED_TRACE(authenticated ? "logged in" : "logged out");
        InfoStage stage;
        // Set before the popup opens, because the button, the table and the request are settled on
        // opening.
        stage.facebook->authenticated = authenticated;
        LevelInfoLayer* popup = stage.open(1, 5);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getFacebookButton()->isVisible(), !authenticated);
        EXPECT_EQ(popup->getTable()->isVisible(), authenticated);
        // Compares two truth values: logged in there must be at least one request, logged out
        // none.
        EXPECT_EQ(stage.countPath("/getFbFriendScoresForLevel") > 0, authenticated);
        EXPECT_EQ(InfoStage::boxOn(popup), nullptr);
    }
}

TEST(LevelInfoLayerTest, FriendsAreListedHighestScoreFirstAndReplacedByName) {
    InfoStage stage;
    stage.facebook->authenticated = true;
    LevelInfoLayer* popup = stage.open(1, 5);
    ASSERT_NE(popup, nullptr);
    // No scores have come in yet, so the table starts empty even when logged in.
    EXPECT_EQ(popup->numberOfCellsInTableView(popup->getTable()), 0);
    popup->onReceivedFriendScores(FacebookUserInfo::create("a", "Ann", 100, 1));
    popup->onReceivedFriendScores(FacebookUserInfo::create("b", "Bob", 300, 1));
    popup->onReceivedFriendScores(FacebookUserInfo::create("c", "Cid", 200, 1));
    // Before this the order is Bob 300, Cid 200, Ann 100. Ann's new 400 replaces her 100, so there
    // are still three rows, and she moves from last to first.
    popup->onReceivedFriendScores(FacebookUserInfo::create("a", "Ann", 400, 1));
    ASSERT_EQ(popup->getFriends().size(), 3u);
    EXPECT_EQ(popup->getFriends().at(0)->getUserName(), "Ann");
    EXPECT_EQ(popup->getFriends().at(1)->getUserName(), "Bob");
    EXPECT_EQ(popup->getFriends().at(2)->getUserName(), "Cid");
    EXPECT_EQ(popup->numberOfCellsInTableView(popup->getTable()), 3);
    EXPECT_NE(popup->getTable()->cellAtIndex(0), nullptr);
}

TEST(LevelInfoLayerTest, ALoginFromThePopupHidesItsButtonUntilItFails) {
    InfoStage stage;
    LevelInfoLayer* popup = stage.open(1, 5);
    ASSERT_NE(popup, nullptr);
    stage.tapOn(popup->getFacebookButton());
    // The button goes at once, before any answer to the login, so a second tap cannot start
    // another one.
    EXPECT_FALSE(popup->getFacebookButton()->isVisible());
    EXPECT_EQ(stage.countCalls("loginToFacebook"), 1u);
    // A cancelled login leaves the player logged out, so the button has to come back for another
    // try.
    InfoStage::send(EVENT_FACEBOOK_USER_CANCEL);
    EXPECT_TRUE(popup->getFacebookButton()->isVisible());
}

}  // namespace

namespace {

// Through touches: the loading scene logs in and opens the real map; a tap on level 1 opens its
// popup; play starts the level with one life fewer.
TEST(SagaEntryFlow, LoadingThenMapThenLevelOneThenPlay) {
    // The map is reached through the loading scene and not through open(), so the stage's map and
    // popup pointers stay null here.
    InfoStage stage;
    Buzzaria::setMapSceneFactory([](bool levelUp) { return LevelMapScene::createScene(levelUp); });
    // A static flag shared by the whole test program, so it is set back to true below once the
    // loading is over.
    Buzzaria::CommonConstant::isFirstTimeLoading = false;
    engine::Director::getInstance()->replaceScene(
        Buzzaria::GameLoadingScene::createScene(false, false));
    stage.driver.steps(2);
    // The login is reported before the game data. The record has no stars, which makes level 1 the
    // current level and its node open to a tap.
    InfoStage::send(EVENT_PARSE_CLOUD_AUTHENTICATED);
    InfoStage::send(EVENT_PARSE_GET_GAME_INFO_SUCCESS,
                    progresstest::playerRecord("u1", "", {}).c_str());
    stage.driver.advance(1.5);
    Buzzaria::CommonConstant::isFirstTimeLoading = true;
    auto* map = InfoStage::running<LevelMapScene>();
    ASSERT_NE(map, nullptr);
    Buzzaria::MapItemSprite* node = map->getMapPathLayer()->getLevelNode(1);
    ASSERT_NE(node, nullptr);
    stage.tapOn(node);
    auto* popup = dynamic_cast<LevelInfoLayer*>(map->getChildByTag(LevelInfoLayer::TAG));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLevel(), 1);
    // The lives are read, not assumed, because this test takes them as the record gives them.
    const int lives = InfoStage::data()->getEnergy();
    stage.driver.advance(0.3);
    stage.tapOn(popup->getPlayButton());
    EXPECT_EQ(stage.playScenesMade, 1);
    EXPECT_EQ(stage.playedLevel, 1);
    EXPECT_EQ(InfoStage::data()->getEnergy(), lives - 1);
}

}  // namespace

namespace {

// A logged-in account whose friend-score records become friends.
class ScoringFacebook : public progresstest::StandInFacebook {
public:
    // The score cache is keyed by this id, so it has to match the one the test saves under.
    std::string getMyFacebookId() override { return "fb-me"; }
    void withFriendScoreRecord(const char* json,
                               const std::function<void(FacebookUserInfo*)>& use) override {
        // A record that create() turns down gives null and is left out.
        if (FacebookUserInfo* info = FacebookUserInfo::create(json)) use(info);
    }
};

// No network: the cached scores fill the table and nothing complains.
TEST(LevelInfoLayerTest, OfflineShowsTheCachedScoresAndNoBox) {
    InfoStage stage;
    auto account = std::make_unique<ScoringFacebook>();
    account->authenticated = true;
    // Taken before the move, because install() receives the ownership. The stage's pointer has to
    // follow the new account, as the old one is replaced.
    stage.facebook = account.get();
    FacebookAccountState::install(std::move(account));
    // Saved before the popup opens so that it is there to be read. The creation time is 3600 s
    // back on the stage's own clock, not the real one.
    frame::cloud::levelScoreCache()->saveCachedLevelScore(
        "fb-me", 1,
        R"({"facebookId": "fb-me", "level": 1, "createDate": )" +
            std::to_string(stage.driver.clock().nowSeconds() - 3600) +
            R"(, "scores": [{"facebookId": "f1", "userName": "Al", "score": 300},
                            {"facebookId": "f2", "userName": "Bo", "score": 4500}]})");
    LevelInfoLayer* popup = stage.open(1, 5);
    ASSERT_NE(popup, nullptr);
    EXPECT_GE(stage.countPath("/getFbFriendScoresForLevel"), 1u);  // stale, so asked; no answer
    stage.driver.advance(1);
    ASSERT_GE(popup->getFriends().size(), 2u);
    // Bo's 4500 comes before Al's 300 though the cache lists Al first: cached scores are sorted
    // like received ones.
    EXPECT_EQ(popup->getFriends().at(0)->getUserName(), "Bo");
    // The unanswered request must stay silent on both the popup and the map behind it.
    EXPECT_EQ(InfoStage::boxOn(popup), nullptr);
    EXPECT_EQ(InfoStage::boxOn(stage.map), nullptr);
}

}  // namespace
