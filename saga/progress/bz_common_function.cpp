/*
 * Answers questions about device, template, login and chapter from global state and the CHAPTERS
 * table. The device and template predicates test type numbers kept in CommonConstant, and two of
 * them also need the window's shape. The chapter functions walk CHAPTERS in ascending order and
 * rely on its level ranges following each other without gaps. Besides these queries, there are two
 * setters, which switch the ad banner and store the Facebook login flag.
 */
#include "saga/progress/bz_common_function.h"

#include <cstdio>
#include <numeric>

#include "app/global_constant.h"
#include "engine/base/log.h"
#include "engine/platform/user_default.h"
#include "engine/scene/director.h"
#include "frame/events/common_function.h"
#include "frame/events/facebook_account_state.h"
#include "frame/platform/native_helper.h"
#include "saga/board/common_constant.h"
#include "saga/board/level_data.h"
#include "saga/progress/game_data.h"

namespace Buzzaria {
namespace {

constexpr const char* KEEP_FACEBOOK_LOGIN_KEY = "keepFbLogin";

// The predicates built on this may overlap: types 1 and 2 satisfy both isIphone and isIphone4, and
// type 4 both isIphone and isIphone5.
bool deviceTypeIs(std::initializer_list<int> types) {
    for (int type : types)
        if (CommonConstant::targetDeviceType == type) return true;
    return false;
}

bool templateTypeIs(std::initializer_list<int> types) {
    for (int type : types)
        if (CommonConstant::templateType == type) return true;
    return false;
}

}  // namespace

bool BZCommonFunction::isIpad() {
    return deviceTypeIs({3, 5});
}

bool BZCommonFunction::isIphone() {
    return deviceTypeIs({1, 2, 4});
}

bool BZCommonFunction::isIphone4() {
    return deviceTypeIs({1, 2});
}

bool BZCommonFunction::isIphone5() {
    return deviceTypeIs({4});
}

bool BZCommonFunction::iIpadTemplate() {
    return templateTypeIs({3, 4});
}

// Together with isIphone5Template this splits templates 1 and 2 by shape, so exactly one of the
// two holds: 960 by 640 gives 1.5 and lands here, 1136 by 640 gives 1.775 and lands there.
bool BZCommonFunction::isIphoneTemplate() {
    return templateTypeIs({1, 2}) && windowRatio() < TALL_SCREEN_RATIO;
}

bool BZCommonFunction::isIphone5Template() {
    return templateTypeIs({1, 2}) && windowRatio() >= TALL_SCREEN_RATIO;
}

bool BZCommonFunction::isSmallAndroidTemplate() {
    return templateTypeIs({1, 5});
}

float BZCommonFunction::windowRatio() {
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    // A window without width yields 0, which avoids the division and counts as the shorter shape.
    return size.width > 0 ? size.height / size.width : 0.0f;
}

void BZCommonFunction::setVisibilityAds(bool visible) {
    NativeHelper::setShowAdsBanner(visible);
    if (!GlobalConstant::isReceivedBanner) return;
    CommonFunction::SendBroadCastGameEvent(visible ? EVENT_SUCCESS_RECEIVED_ADS
                                                   : EVENT_FAIL_RECEIVED_ADS,
                                           "1");
}

std::string BZCommonFunction::appendLevelToLabel(const std::string& text, int level) {
    if (level == 0) level = GameData::getInstance()->getCurrentLevel();
    char label[MAX_LABEL_LENGTH + 1];
    // Longer text is cut by snprintf, which counts bytes and keeps the last place of the buffer
    // for the terminator.
    std::snprintf(label, sizeof label, "%i_%s", level, text.c_str());
    return label;
}

std::string BZCommonFunction::getUserIntegratedCategoryName() {
    return FacebookAccountState::get()->isAuthenticated() ? "FB_Integrated" : "Anonymous";
}

void BZCommonFunction::setIsKeepFacebookLogin(bool keep) {
    // An unchanged flag returns early and saves the write and flush of the store.
    if (keep == CommonConstant::keepMeLoginFacebook) return;
    CommonConstant::keepMeLoginFacebook = keep;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(KEEP_FACEBOOK_LOGIN_KEY, keep);
    store->flush();
}

// With 10 levels passed the next is 11, so chapter 1. With 22 passed the next level is outside row
// 1 and the gate decides: 49 stars stay in chapter 1, 50 give chapter 2. An empty list gives
// chapter 1.
int BZCommonFunction::getChapter(const std::vector<int>& stars) {
    const int passed = static_cast<int>(stars.size());
    for (const ChapterInfo& row : CHAPTERS) {
        if (passed + 1 >= row.firstLevel && passed + 1 <= row.lastLevel) return row.chapter;
        if (passed != row.lastLevel) continue;
        // Levels start at 1 and indexes at 0, so chapter 2 sums indexes 22 to 50. The list is long
        // enough because passed equals lastLevel here.
        const int held = std::accumulate(stars.begin() + (row.firstLevel - 1),
                                         stars.begin() + row.lastLevel, 0);
        return held < row.starsToOpenNext ? row.chapter : row.chapter + 1;
    }
    // Reached only with more than 127 entries.
    engine::log("need to check information");
    return 1;
}

int BZCommonFunction::getChapterForLevel(int level) {
    if (level > LevelData::totalMap()) return CHAPTERS.back().chapter;
    for (const ChapterInfo& row : CHAPTERS)
        if (level >= row.firstLevel && level <= row.lastLevel) return row.chapter;
    return 1;
}

}  // namespace Buzzaria
