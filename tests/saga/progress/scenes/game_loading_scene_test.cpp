// The saga loading scene with the recording host on the manual clock: tables of host answers
// at given times, and what the scene asked, showed and opened.
#include "saga/progress/game_loading_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "classic/scenes/loading_scene.h"
#include "engine/events/event_dispatcher.h"
#include "engine/graphics/progress_timer.h"
#include "engine/text/label.h"
#include "frame/events/home_scene.h"
#include "frame/events/saga_progress.h"
#include "frame/ui/animation_sprite.h"
#include "saga/board/common_constant.h"
#include "tests/saga/progress/game_data_stage.h"
#include "tests/saga/progress/scenes/scene_stage.h"

namespace {

using Buzzaria::CommonConstant;
using Buzzaria::GameLoadingScene;
using Stage = GameLoadingScene::Stage;

// Enters the loading scene and plays the host's answers as events. The stage constructor's
// arguments choose the kind of entry, and the tests then move the manual clock through the driver.
class LoadingStage : public scenetest::SceneStage {
public:
    explicit LoadingStage(bool firstEntry, bool logOutFirst = false, bool newAccount = false) {
        // The flag has to be set before the scene is entered, because it decides between the 3 s
        // wait of a first entry and asking for the login at once.
        CommonConstant::isFirstTimeLoading = firstEntry;
        // Calls recorded while the stage was set up are dropped, so the counts start with this
        // entry.
        host->clear();
        enter(logOutFirst, newAccount);
    }
    // The flag is static and the scene clears it during a first entry, so it is put back for
    // whatever test runs next.
    ~LoadingStage() { CommonConstant::isFirstTimeLoading = true; }

    // Can be called again to enter a second time in one test. The two steps let the director put
    // the new scene in place before it is looked up.
    void enter(bool logOutFirst = false, bool newAccount = false) {
        engine::Director::getInstance()->replaceScene(
            GameLoadingScene::createScene(logOutFirst, newAccount));
        driver.steps(2);
        scene_ = running<GameLoadingScene>();
        ASSERT_NE(scene_, nullptr);
    }
    void login() { send(EVENT_PARSE_CLOUD_AUTHENTICATED); }
    void record() {
        send(EVENT_PARSE_GET_GAME_INFO_SUCCESS,
             progresstest::playerRecord("u1", "", {3, 2}).c_str());
    }
    float bar() const { return scene_->getLoadingBar()->getPercentage(); }

    GameLoadingScene* scene_ = nullptr;
};

// One host answer (or none) at a time after entering, then what is expected at the end.
struct Answer {
    double at;  // seconds after entering
    enum { Login, Record, Fail, FacebookFail } what;
};
// The answers must be in rising order of time, as the clock does not run back. Stage and box are
// compared only when no map is expected to have opened; in the other rows they just complete the
// entry.
struct Sequence {
    const char* name;
    bool firstEntry;
    std::vector<Answer> answers;
    double until;
    int loginsAsked;
    Stage stage;
    int maps;
    bool box;
};

// The times lie close to both sides of the limits: 2.9 and 3.1 s around the first entry's wait,
// 29.5 and 30.5 s around the login time-out. In the row with a login at 1 s and no record, the
// check at 31.5 s comes 30.5 s after that login. The rows with a failure, a late record or a
// second record show that an event counts only in the stage that waits for it.
const Sequence SEQUENCES[] = {
    {"second entry logs in at once and opens the map",
     false, {{0.1, Answer::Login}, {0.5, Answer::Record}}, 3, 1, Stage::Done, 1, false},
    {"first entry asks only after the 3 s and the sheets",
     true, {{3.1, Answer::Login}, {3.5, Answer::Record}}, 6, 1, Stage::Done, 1, false},
    {"a record during the first entry's wait opens nothing",
     true, {{1, Answer::Login}, {1.5, Answer::Record}}, 2.9, 0, Stage::Entering, 0, false},
    {"answers before asking are ignored, later ones are used",
     true, {{1, Answer::Record}, {3.2, Answer::Login}, {3.4, Answer::Record}}, 6, 1,
     Stage::Done, 1, false},
    {"two records open one map",
     false, {{0.1, Answer::Login}, {0.3, Answer::Record}, {0.4, Answer::Record}}, 3, 1,
     Stage::Done, 1, false},
    {"a record without a login answer still fills the bar",
     false, {{0.2, Answer::Record}}, 3, 1, Stage::Done, 1, false},
    {"no login answer in 30 s shows the retry box",
     false, {}, 30.5, 1, Stage::Failed, 0, true},
    {"29 s without an answer still waits",
     false, {}, 29.5, 1, Stage::WaitingLogin, 0, false},
    {"a login and no record in 30 s shows the retry box",
     false, {{1, Answer::Login}}, 31.5, 1, Stage::Failed, 0, true},
    {"a failed login shows the box",
     false, {{0.5, Answer::Fail}}, 1, 1, Stage::Failed, 0, true},
    {"a failed Facebook login shows the box",
     false, {{0.5, Answer::FacebookFail}}, 1, 1, Stage::Failed, 0, true},
    {"a login failure before asking shows nothing",
     true, {{1, Answer::Fail}}, 2, 0, Stage::Entering, 0, false},
    {"a record after the time-out opens nothing",
     false, {{31, Answer::Record}}, 33, 1, Stage::Failed, 0, true},
};

TEST(GameLoadingSceneTest, AnswerSequences) {
    for (const Sequence& sequence : SEQUENCES) {
        SCOPED_TRACE(sequence.name);
        LoadingStage stage(sequence.firstEntry);
        double now = 0;
        // Moves the clock by the difference only, so times in the table count from the entry. The
        // first row advances 0.1 s, logs in, advances 0.4 s, sends the record and then runs the
        // last 2.5 s.
        auto runTo = [&](double t) {
            if (t > now) stage.driver.advance(t - now);
            now = t;
        };
        for (const Answer& answer : sequence.answers) {
            runTo(answer.at);
            switch (answer.what) {
                case Answer::Login: stage.login(); break;
                case Answer::Record: stage.record(); break;
                case Answer::Fail: LoadingStage::send(EVENT_PARSE_CLOUD_FAIL_TO_LOGIN); break;
                case Answer::FacebookFail:
                    LoadingStage::send(EVENT_FACEBOOK_FAIL_TO_LOG_IN);
                    break;
            }
        }
        runTo(sequence.until);
        EXPECT_EQ(stage.countCalls("loginToParseCloud"), static_cast<std::size_t>(sequence.loginsAsked));
        EXPECT_EQ(stage.mapsOpened, sequence.maps);
        if (stage.mapsOpened == 0) {
            // The scene pointer is used only after this shows that the same scene is still
            // running; the other branch leaves it alone because the map has replaced the scene.
            ASSERT_EQ(LoadingStage::running<GameLoadingScene>(), stage.scene_);
            EXPECT_EQ(stage.scene_->getStage(), sequence.stage);
            EXPECT_EQ(LoadingStage::boxOn(stage.scene_) != nullptr, sequence.box);
        } else {
            // A map opened from loading is a plain entry, not the one that follows a finished
            // level.
            EXPECT_FALSE(stage.lastLevelUp);
            EXPECT_NE(LoadingStage::running<Buzzaria::BZGameBaseLayer>(), nullptr);
            EXPECT_EQ(LoadingStage::running<GameLoadingScene>(), nullptr);
        }
    }
}

TEST(GameLoadingSceneTest, BarGoesTo30AtTheLoginAnd100AtTheRecordThenTheMapAfterTheFade) {
    LoadingStage stage(false);
    EXPECT_EQ(stage.bar(), 0);
    stage.login();
    // The small extra time carries the fill past its last frame, so the bar must rest at exactly
    // 30.
    stage.driver.advance(GameLoadingScene::LOGIN_FILL_SECONDS + 0.05);
    EXPECT_FLOAT_EQ(stage.bar(), 30);
    stage.record();
    stage.driver.advance(0.35);  // half of the remaining 0.7 s
    // The bar has 70 points to go in 0.7 s, so after 0.35 s it stands near 30 + 35 = 65; the
    // tolerance covers the clock moving in whole frames.
    EXPECT_NEAR(stage.bar(), 65, 2);
    EXPECT_EQ(stage.mapsOpened, 0);
    // This brings the time since the record to 0.75 s, just past the fill, and only now may the
    // map open.
    stage.driver.advance(0.4);
    EXPECT_EQ(stage.mapsOpened, 1);
    EXPECT_EQ(stage.scene_->getStage(), Stage::Done);
}

TEST(GameLoadingSceneTest, FirstEntryLoadsTheSagaSheetsWithTheSettingsKey) {
    LoadingStage stage(true);
    // Frames loaded by earlier tests would make the lookup succeed at once; with the cache
    // emptied, a frame found later was loaded by this scene.
    engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
    stage.driver.advance(2.9);
    EXPECT_EQ(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("menu_count.png"),
              nullptr);
    // The flag is already cleared during the wait, before the sheets are loaded.
    EXPECT_FALSE(CommonConstant::isFirstTimeLoading);
    // The clock passes 3 s here, and the sheets and the login request both have to follow within
    // this step.
    stage.driver.advance(0.2);
    EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName("menu_count.png"),
              nullptr);
    EXPECT_EQ(stage.countCalls("loginToParseCloud"), 1u);
}

TEST(GameLoadingSceneTest, RetryBoxOkLogsInAgainFromAnEmptyBar) {
    LoadingStage stage(false);
    // The login fills part of the bar first, so the zero checked after the retry shows a real
    // reset.
    stage.login();
    stage.driver.advance(GameLoadingScene::LOGIN_TIMEOUT + 1);
    auto* box = LoadingStage::boxOn(stage.scene_);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getTitleLabel()->getString(), "Error");
    EXPECT_EQ(box->getMessageLabel()->getString(),
              LocalizedString::localizedString("STR_ERR_INIT_PARSE_DATA", ""));
    // Without this, the comparison above would also hold if the lookup and the box both gave an
    // empty text.
    EXPECT_FALSE(box->getMessageLabel()->getString().empty());
    ASSERT_NE(box->getNoButton(), nullptr);
    stage.press(box, box->getYesButton());
    // One request came from the entry and one from the button.
    EXPECT_EQ(stage.countCalls("loginToParseCloud"), 2u);
    EXPECT_EQ(stage.bar(), 0);
    EXPECT_EQ(stage.scene_->getStage(), Stage::WaitingLogin);
    stage.login();
    stage.record();
    stage.driver.advance(1.5);
    EXPECT_EQ(stage.mapsOpened, 1);
}

TEST(GameLoadingSceneTest, QuitGoesToTheClassicLoadingSceneWhichTakesTouchesAndTheNextEntryWaits) {
    LoadingStage stage(false);
    // The factory is set before the No button is pressed, as quitting uses it to make the scene to
    // go to. It is global, so the end of the test takes it away again.
    setHomeSceneFactory([] { return Corundex::LoadingScene::createScene(); });
    LoadingStage::send(EVENT_PARSE_CLOUD_FAIL_TO_LOGIN);
    auto* box = LoadingStage::boxOn(stage.scene_);
    ASSERT_NE(box, nullptr);
    stage.press(box, box->getNoButton());
    stage.driver.advance(GameLoadingScene::QUIT_FADE_SECONDS + 0.1);
    EXPECT_NE(LoadingStage::running<Corundex::LoadingScene>(), nullptr);
    // Touches must work again after the fade, or the classic scene would be shown but not usable.
    EXPECT_TRUE(engine::Director::getInstance()->getEventDispatcher()->isEnabled());
    // Quitting makes the next entry a first one again, which is why the login request below comes
    // only after 3 s.
    EXPECT_TRUE(CommonConstant::isFirstTimeLoading);
    EXPECT_EQ(stage.mapsOpened, 0);

    // Drops the login request of the first entry, so the zero below belongs to the second one.
    stage.host->clear();
    stage.enter();
    stage.driver.advance(2.9);
    EXPECT_EQ(stage.countCalls("loginToParseCloud"), 0u);
    stage.driver.advance(0.2);
    EXPECT_EQ(stage.countCalls("loginToParseCloud"), 1u);
    setHomeSceneFactory(nullptr);
}

// With a log-out first the scene does not ask for a login itself. It loads the existing player
// once, or nothing for a new account, and then waits for the same login and record events as a
// normal entry.
TEST(GameLoadingSceneTest, LogOutFirstLoadsTheExistingPlayerUnlessANewAccount) {
    struct Case {
        bool newAccount;
        std::size_t loads;
    };
    for (const Case& c : {Case{false, 1}, Case{true, 0}}) {
        SCOPED_TRACE(c.newAccount ? "new account" : "existing player");
        LoadingStage stage(false, true, c.newAccount);
        EXPECT_EQ(stage.countCalls("loginToParseCloud"), 0u);
        EXPECT_EQ(stage.countCalls("loadParseDataForExistedPlayer"), c.loads);
        // The log-out has to clear the previous player before any answer arrives, so that old data
        // cannot appear under the new account.
        EXPECT_EQ(LoadingStage::data()->getUser(), nullptr);
        EXPECT_EQ(stage.scene_->getStage(), Stage::WaitingLogin);
        stage.login();
        stage.record();
        stage.driver.advance(1.5);
        EXPECT_EQ(stage.mapsOpened, 1);
    }
}

TEST(GameLoadingSceneTest, TheInstalledSagaMakesTheLoadingScene) {
    scenetest::SceneStage stage;
    engine::Scene* scene = SagaProgress::get()->createLoadingScene(false, false);
    ASSERT_NE(scene, nullptr);
    bool found = false;
    // The interface returns a plain scene with the loading layer inside it, so the layer is
    // searched for among the children.
    for (engine::Node* child : scene->getChildren())
        found = found || dynamic_cast<GameLoadingScene*>(child) != nullptr;
    EXPECT_TRUE(found);
}

}  // namespace
