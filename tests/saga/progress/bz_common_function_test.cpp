/*
 * Checks the saga's shared helpers: chapter lookup from stars or from a level number,
 * analytics-style labels, device and template predicates, the kept login and the banner switch.
 * The chapter cases are mostly plain calls on star lists, while the rest run on a game data stage
 * or a headless window. Many helpers read or write static globals that outlive a test, so a test
 * that changes them has to put them back before it ends. Where a helper stores or sends something,
 * the test looks at the file, the host calls or the events as well as at the global.
 */
#include "saga/progress/bz_common_function.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/global_constant.h"
#include "engine/platform/user_default.h"
#include "frame/events/saga_progress.h"
#include "saga/board/common_constant.h"
#include "saga/board/level_data.h"
#include "saga/progress/saga_installation.h"
#include "tests/saga/progress/game_data_stage.h"

namespace {

using Buzzaria::BZCommonFunction;
using Buzzaria::CommonConstant;

std::vector<int> starsOf(int passed, int each) {
    // The list's length is the number of levels passed, so even levels with zero stars count as
    // passed.
    return std::vector<int>(passed, each);
}

// Stars of `passed` levels adding up to `total`, three per level from the first.
std::vector<int> starsTotalling(int passed, int total) {
    std::vector<int> stars(passed, 0);
    for (int& s : stars) {
        // Each level takes up to three from what is left. For 22 levels and 49 stars that gives
        // sixteen threes, a one and five zeros. A total above three per level would be cut off.
        s = std::min(3, total);
        total -= s;
    }
    return stars;
}

struct ChapterCase {
    const char* name;
    std::vector<int> stars;
    int chapter;
};

TEST(BZCommonFunction, ChapterFollowsTheNextLevelAndTheStarGates) {
    // The next level is the list's length plus one, and a gate counts only the stars of its own
    // chapter. With 51 levels at two stars the sum is 102, but chapter 2 holds levels 23 to 51, so
    // its 29 levels give 58, short of 70. At three stars they give 87 and chapter 3 opens.
    const ChapterCase cases[] = {
        {"nothing passed", {}, 1},
        {"inside chapter 1", starsOf(10, 3), 1},
        {"22 passed, 49 stars: the gate stays shut", starsTotalling(22, 49), 1},
        {"22 passed, 50 stars opens chapter 2", starsTotalling(22, 50), 2},
        {"23 passed is chapter 2 whatever the stars", starsOf(23, 0), 2},
        {"51 passed, chapter 2 short of 70", starsOf(51, 2), 2},
        {"51 passed, chapter 2 with 87", starsOf(51, 3), 3},
        {"104 passed, chapter 4 with 72 of 65", starsOf(104, 3), 5},
        {"all 127 passed with the last gate open", starsOf(127, 3), 6},
        {"all 127 passed, last chapter short", starsOf(127, 2), 5},
    };
    for (const ChapterCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BZCommonFunction::getChapter(c.stars), c.chapter);
    }
}

TEST(BZCommonFunction, AStarListBeyondTheChaptersIsChapterOne) {
    progresstest::GameDataStage stage;
    // 130 entries are more than the 127 levels, so no chapter fits and the call falls back to 1
    // and logs it. The stage is there to catch the log line.
    EXPECT_EQ(BZCommonFunction::getChapter(starsOf(130, 3)), 1);
    EXPECT_TRUE(stage.driver.hasLogLine("need to check information"));
}

TEST(BZCommonFunction, ChapterForLevel) {
    // The cases below depend on 127 being the last level, so a changed level table stops the test
    // here.
    ASSERT_EQ(Buzzaria::LevelData::totalMap(), 127);
    // Levels outside the table are clamped: zero and below give chapter 1, and anything past 127
    // gives chapter 5. This lookup doesn't return 6, unlike getChapter with the last gate open.
    const std::pair<int, int> cases[] = {{-5, 1}, {0, 1},   {1, 1},   {22, 1},  {23, 2},
                                         {51, 2}, {52, 3},  {80, 3},  {81, 4},  {104, 4},
                                         {105, 5}, {127, 5}, {128, 5}, {1000, 5}};
    for (const auto& [level, chapter] : cases)
        EXPECT_EQ(BZCommonFunction::getChapterForLevel(level), chapter) << "level " << level;
}

TEST(BZCommonFunction, LabelsCarryTheLevelAndStayWithin99Characters) {
    progresstest::GameDataStage stage;
    // Level 0 means the player's current level, which is 0 until a record is loaded. After eleven
    // passed levels it is 12. Other values are used as given, even a negative one.
    EXPECT_EQ(BZCommonFunction::appendLevelToLabel("Option_Panel", 0), "0_Option_Panel");
    stage.data()->synchronizeGameData(
        progresstest::playerRecord("u1", "", std::vector<int>(11, 1)).c_str());
    EXPECT_EQ(BZCommonFunction::appendLevelToLabel("Option_Panel", 0), "12_Option_Panel");
    EXPECT_EQ(BZCommonFunction::appendLevelToLabel("Btn_Play", 7), "7_Btn_Play");
    EXPECT_EQ(BZCommonFunction::appendLevelToLabel("", -3), "-3_");
    const std::string cut = BZCommonFunction::appendLevelToLabel(std::string(200, 'x'), 0);
    // The limit of 99 includes the prefix: "12_" takes three characters and leaves 96 for the
    // label.
    EXPECT_EQ(cut, "12_" + std::string(96, 'x'));
    // Exactly 96 characters still fit whole, so this is the longest label that isn't cut here.
    EXPECT_EQ(BZCommonFunction::appendLevelToLabel(std::string(96, 'y'), 0).size(), 99u);
}

TEST(BZCommonFunction, CategoryFollowsTheFacebookLogin) {
    progresstest::GameDataStage stage;
    EXPECT_EQ(BZCommonFunction::getUserIntegratedCategoryName(), "Anonymous");
    stage.facebook->authenticated = true;
    EXPECT_EQ(BZCommonFunction::getUserIntegratedCategoryName(), "FB_Integrated");
}

TEST(BZCommonFunction, DeviceAndTemplatePredicates) {
    // Both settings are static and shared with the other tests, so they are kept here and restored
    // after the loop.
    const int deviceType = CommonConstant::targetDeviceType;
    const int templateType = CommonConstant::templateType;
    engine::testing::HeadlessDriver driver;  // a 320 x 568 window: ratio 1.775
    // 0 and 6 lie just outside the values that match, so every predicate must be false for them.
    for (int type = 0; type <= 6; ++type) {
        SCOPED_TRACE(type);
        CommonConstant::targetDeviceType = type;
        CommonConstant::templateType = type;
        EXPECT_EQ(BZCommonFunction::isIpad(), type == 3 || type == 5);
        EXPECT_EQ(BZCommonFunction::isIphone(), type == 1 || type == 2 || type == 4);
        EXPECT_EQ(BZCommonFunction::isIphone4(), type == 1 || type == 2);
        EXPECT_EQ(BZCommonFunction::isIphone5(), type == 4);
        EXPECT_EQ(BZCommonFunction::iIpadTemplate(), type == 3 || type == 4);
        // False for each type only because of this tall window. The template predicates for phones
        // also look at the window's ratio, and the next test shows type 2 switching over at 1.5.
        EXPECT_FALSE(BZCommonFunction::isIphoneTemplate());
        EXPECT_EQ(BZCommonFunction::isIphone5Template(), type == 1 || type == 2);
        EXPECT_EQ(BZCommonFunction::isSmallAndroidTemplate(), type == 1 || type == 5);
    }
    CommonConstant::targetDeviceType = deviceType;
    CommonConstant::templateType = templateType;
}

TEST(BZCommonFunction, ShorterWindowsUseThePhoneTemplate) {
    const int templateType = CommonConstant::templateType;
    engine::testing::HeadlessDriver driver({640, 960}, {320, 480});  // ratio 1.5
    CommonConstant::templateType = 2;
    EXPECT_TRUE(BZCommonFunction::isIphoneTemplate());
    EXPECT_FALSE(BZCommonFunction::isIphone5Template());
    CommonConstant::templateType = templateType;
}

TEST(BZCommonFunction, TheKeptLoginIsStoredWhenItChanges) {
    progresstest::GameDataStage stage;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const std::string file = stage.folder.at("UserDefault.json");
    store->setFilePath(file);
    ASSERT_TRUE(CommonConstant::keepMeLoginFacebook);

    BZCommonFunction::setIsKeepFacebookLogin(true);  // unchanged: nothing written
    // The missing file is the proof that an unchanged value causes no write.
    EXPECT_FALSE(std::filesystem::exists(file));
    BZCommonFunction::setIsKeepFacebookLogin(false);
    EXPECT_FALSE(CommonConstant::keepMeLoginFacebook);
    store->setFilePath(file);  // reads the file again
    // The default is the opposite of the expected value, so a key that was never stored fails the
    // check. The same holds for the false default further down.
    EXPECT_FALSE(store->getBoolForKey("keepFbLogin", true));

    // Through the frame's SagaProgress as the base layer calls it.
    Buzzaria::installSagaProgress();
    SagaProgress::get()->setIsKeepFacebookLogin(true);
    Buzzaria::uninstallSagaProgress();
    EXPECT_TRUE(CommonConstant::keepMeLoginFacebook);
    store->setFilePath(file);
    EXPECT_TRUE(store->getBoolForKey("keepFbLogin", false));
    // Drops the store that still points into this stage's folder, so a later test starts with a
    // fresh one. The login flag is already back at true, as it was at the start.
    engine::UserDefault::destroyInstance();
}

TEST(BZCommonFunction, BannerSwitchAsksForALayoutOnceABannerCame) {
    progresstest::GameDataStage stage;
    const bool received = GlobalConstant::isReceivedBanner;
    GlobalConstant::isReceivedBanner = false;
    BZCommonFunction::setVisibilityAds(true);
    // Before a banner has come the switch still reaches the host but sends no layout event. That
    // is why three calls leave three host entries and only two events.
    EXPECT_TRUE(stage.events.empty());
    GlobalConstant::isReceivedBanner = true;
    BZCommonFunction::setVisibilityAds(true);
    BZCommonFunction::setVisibilityAds(false);
    EXPECT_EQ(stage.hostCalls(),
              (std::vector<std::string>{"setShowAdsBanner(true)", "setShowAdsBanner(true)",
                                        "setShowAdsBanner(false)"}));
    EXPECT_EQ(stage.events, (progresstest::Events{{EVENT_SUCCESS_RECEIVED_ADS, "1"},
                                                  {EVENT_FAIL_RECEIVED_ADS, "1"}}));
    GlobalConstant::isReceivedBanner = received;
}

}  // namespace
