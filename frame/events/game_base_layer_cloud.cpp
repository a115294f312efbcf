// GameBaseLayer: the cloud-function requests and their replies, the promotion list and the
// store packages.
#include <optional>
#include <string>
#include <utility>

#include "engine/base/log.h"
#include "frame/cloud/cloud_request.h"
#include "frame/cloud/cloud_sender.h"
#include "frame/cloud/coin_purse.h"
#include "frame/cloud/daily_bonus.h"
#include "frame/cloud/friend_scores.h"
#include "frame/cloud/level_score_cache.h"
#include "frame/cloud/shop_catalogue.h"
#include "frame/events/device_info.h"
#include "frame/events/facebook_account_state.h"
#include "frame/events/game_base_layer.h"
#include "frame/events/saga_progress.h"
#include "frame/platform/facebook_friend_levels.h"
#include "frame/platform/native_helper.h"
#include "frame/ui/game_utils.h"

namespace {

// Null becomes an empty text here, because building a std::string from a null pointer is undefined
// behaviour.
const char* textOrEmpty(const char* text) {
    return text ? text : "";
}

// The device id of the installed record, when the device-bound requests may go out.
const DeviceInfo* knownDevice() {
    // The pointer is borrowed from deviceInfo, so callers read it at once and do not keep it. Null
    // covers both a missing record and an id that canSendDeviceRequest refuses; callers then
    // return without a log line, and their callback does not run.
    const DeviceInfo* info = GameBaseLayer::deviceInfo.get();
    if (!info || !frame::cloud::canSendDeviceRequest(info->getDeviceId())) return nullptr;
    return info;
}

void send(const frame::cloud::CloudRequest& request, GameBaseLayer* target,
          GameBaseLayer::HttpReplyHandler callback) {
    // The reply is a member function called on the target, so with either one missing the request
    // is dropped. The tag in the log line tells which request it was.
    if (!target || !callback) {
        engine::log("GameBaseLayer: %s not sent: no target for its reply", request.tag.c_str());
        return;
    }
    frame::cloud::sendCloudRequest(request, target, callback);
}

// Stands in for the classic purse while none is installed: every credit it is given is logged
// and dropped.
class NoCoinPurse : public frame::cloud::ClassicCoinPurse {
public:
    // With a balance of 0, a credit made by reading the total, adding to it and setting it logs
    // the credit alone: 0 + 500 reports 500 coins.
    int getTotalCoin() const override { return 0; }
    void setTotalCoin(int coins) override {
        engine::log("GameBaseLayer: no classic coin purse installed; %d coins not credited", coins);
    }
    void saveTotalCoin() override {}
};

}  // namespace

// ---- Replies -----------------------------------------------------------------------------

void GameBaseLayer::onHttpRequestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    frame::cloud::handleCloudReply(response, *this);
}

void GameBaseLayer::showCloudMessage(const char* title, const char* text) {
    showPopUpMessage(title, text);
}

// ---- Daily bonus and push token ----------------------------------------------------------

void GameBaseLayer::requestCheckDailyBonus(GameBaseLayer* target, HttpReplyHandler callback) {
    const DeviceInfo* info = knownDevice();
    if (!info) return;
    frame::cloud::DailyBonusDevice device;
    device.deviceId = info->getDeviceId();
    device.platform = info->getPlatform();
    device.appVersion = info->getAppVersion();
    device.buildVersion = info->getBuildVersion();
    device.osName = info->getOsName();
    device.deviceName = info->getDeviceName();
    device.jailBroken = info->isJailBroken();
    device.language = info->getLanguage();
    device.country = info->getCountry();
    device.timeZone = info->getTimeZone();
    send(frame::cloud::checkDailyBonusRequest(device), target, callback);
}

void GameBaseLayer::onSuccessGetDailyBonus(std::string data) {
    frame::cloud::ClassicCoinPurse* purse = frame::cloud::classicCoinPurse();
    // Without a purse this stops before the reply is read, so the player is not told of coins that
    // were not added. onSuccessBuyInApp goes on with NoCoinPurse instead, because it has a
    // purchase to end.
    if (!purse) {
        engine::log("GameBaseLayer: no classic coin purse installed; daily bonus not credited");
        return;
    }
    const frame::cloud::DailyBonusOutcome bonus = frame::cloud::creditDailyBonus(data, *purse);
    if (!bonus.credited()) return;
    GameUtils::playSoundEffect(SOUND_EFFECT_BONUS);
    showPopUpMessage(frame::cloud::DAILY_BONUS_TITLE, bonus.text.c_str());
}

void GameBaseLayer::onReceivedRemoteToken(const char* text) {
    requestUpdateToken(this, &GameBaseLayer::onHttpRequestCompleted, text);
}

void GameBaseLayer::requestUpdateToken(GameBaseLayer* target, HttpReplyHandler callback,
                                       const char* token) {
    const DeviceInfo* info = knownDevice();
    // A null token is dropped rather than turned into an empty text, as null ids are in the friend
    // requests, so a missing token is not reported as an empty one.
    if (!info || !token) return;
    send(frame::cloud::updateRemoteTokenRequest(info->getDeviceId(), token), target, callback);
}

void GameBaseLayer::onSuccessUpdateRemoteToken() {
    frame::cloud::confirmRemoteToken();
}

// ---- Friends -----------------------------------------------------------------------------

void GameBaseLayer::onFinishGetInstalledFBFriends() {
    SagaProgress::get()->checkForUpdateInstalledFriends();
    const std::string me = FacebookAccountState::get()->getMyFacebookId();
    // Asks for the first page only; onSuccessGetFacebookFriendScores asks for the later ones, so
    // pages are fetched one after another.
    requestGetFBFriendScores(this, &GameBaseLayer::onHttpRequestCompleted, me.c_str(), 0,
                             frame::cloud::FRIEND_SCORES_PAGE_SIZE);
}

void GameBaseLayer::requestGetFBFriendScores(GameBaseLayer* target, HttpReplyHandler callback,
                                             const char* facebookId, int start, int limit) {
    send(frame::cloud::friendScoresRequest(textOrEmpty(facebookId), start, limit), target,
         callback);
}

// Applies one page of friends' levels to the Facebook account, then asks for the next page if the
// outcome names one. Reply and request form a loop across calls that stops at the first outcome
// without a nextPage; the position travels in the page itself, so the layer keeps no paging state.
void GameBaseLayer::onSuccessGetFacebookFriendScores(const char* text) {
    const frame::cloud::FriendLevelsOutcome outcome = frame::cloud::applyFriendLevels(
        text, FacebookFriendLevels::shared(), getGameSettings().getMaxInstalledFriends());
    if (!outcome.nextPage) return;
    const frame::cloud::FriendScoresPage& page = *outcome.nextPage;
    requestGetFBFriendScores(this, &GameBaseLayer::onHttpRequestCompleted, page.facebookId.c_str(),
                             page.start, page.limit);
}

// Looks at what is already held before using the network: my own record from SagaProgress and the
// shared score cache feed a plan, which says what to announce now and whether to send a request.
void GameBaseLayer::requestGetFriendScoresForLevel(GameBaseLayer* target, HttpReplyHandler callback,
                                                   const char* facebookId, int level) {
    const std::string id = textOrEmpty(facebookId);
    const frame::cloud::FriendScoresForLevelPlan plan =
        frame::cloud::planFriendScoresForLevel(SagaProgress::get()->getMyScoreInfoForLevel(level),
                                               id, level, *frame::cloud::levelScoreCache());
    // Announced whether or not a request follows, and before it, so known scores need not wait for
    // the reply.
    frame::cloud::announceFriendScores(plan.announcements);
    if (plan.sendRequest)
        send(frame::cloud::friendScoresForLevelRequest(id, level), target, callback);
}

// Works on the same cache that requestGetFriendScoresForLevel plans from, and announces through
// the same call.
void GameBaseLayer::onReceivedFriendScoresForLevel(const char* text) {
    frame::cloud::announceFriendScores(
        frame::cloud::receiveFriendScoresForLevel(text, *frame::cloud::levelScoreCache()));
}

void GameBaseLayer::requestSendGameRequestInfo(GameBaseLayer* target, HttpReplyHandler callback,
                                               const char* facebookId, const char* requestId,
                                               const std::vector<std::string>& recipients) {
    send(frame::cloud::friendRequestsRequest(textOrEmpty(facebookId), textOrEmpty(requestId),
                                             recipients),
         target, callback);
}

// ---- Promotion list and store packages ---------------------------------------------------

void GameBaseLayer::onReceivedPromotionApps(const char* text) {
    // Stays empty without a device record, and the list then gets null instead of an audience with
    // invented values. The pointer passed below is to this local, so it is valid only during that
    // call.
    std::optional<frame::cloud::PromotionAudience> audience;
    if (deviceInfo)
        audience = frame::cloud::PromotionAudience{deviceInfo->isVietNamese(),
                                                   deviceInfo->liveInVietNam()};
    // The list stamps the configuration time even when it does not parse, so it is not asked
    // for again before its time.
    if (frame::cloud::ShopCatalogue::shared().onReceivedPromotionApps(
            text, audience ? &*audience : nullptr)) {
        // The row and this layer's copy belong to the list just replaced, so both go together.
        dropPromotionRow();
        _promoApps.clear();
    }
}

int GameBaseLayer::getTotalAvailableItem() {
    return frame::cloud::ShopCatalogue::shared().getTotalAvailableItem();
}

std::string GameBaseLayer::getJsonListAvailablePackages() {
    return frame::cloud::ShopCatalogue::shared().getJsonListAvailablePackages();
}

void GameBaseLayer::onReceivedShoppingInfo(const char* text) {
    frame::cloud::ShopCatalogue::shared().onReceivedShoppingInfo(text);
}

// The two flags of the answer are acted on separately: the error box can appear while the loading
// indicator stays, and an answer without an error closes the time-out message even if the
// indicator is left open.
void GameBaseLayer::onSuccessGetInAppInfo(const char* text) {
    const frame::cloud::StoreAnswer answer =
        frame::cloud::ShopCatalogue::shared().onSuccessGetInAppInfo(text);
    if (answer.showErrorBox) {
        showPopUpMessage(frame::cloud::STORE_ERROR_TITLE, frame::cloud::STORE_ERROR_TEXT);
    } else {
        closeTimeOutMessage();
    }
    if (answer.closeLoadingIndicator) closeLoadingIndicator();
}

void GameBaseLayer::onSuccessBuyInApp(const char* text) {
    // The catalogue takes the purse by reference, so this local fills in when none is installed.
    // The reply is still read, and its result can still report saga gold.
    NoCoinPurse none;
    frame::cloud::ClassicCoinPurse* purse = frame::cloud::classicCoinPurse();
    const frame::cloud::PurchaseCredit credit =
        frame::cloud::ShopCatalogue::shared().onSuccessBuyInApp(text, purse ? *purse : none);
    // Cleared whatever the reply credited, so one that credits nothing also ends the purchase
    // begun in buyInAppPackage.
    _isBuying = false;
    if (credit.closeLoadingIndicator) closeLoadingIndicator();
    // The player paid: after the time-out's network error, the purchase is said to have worked.
    const bool credited = credit.classicCoins > 0 || credit.sagaGold > 0;
    // std::exchange runs only when something was credited, so an uncredited reply leaves the
    // overdue flag as it was. With classicCoins 0, sagaGold 50 and the flag true, the message
    // appears and the flag turns false; a second such reply shows nothing.
    if (credited && std::exchange(_isPurchaseOverdue, false)) showPurchaseSucceeded();
}

void GameBaseLayer::buyInAppPackage(const char* package) {
    // The indicator and _isBuying are set before the host is called: an answer delivered during
    // that call clears them, and setting them afterwards would leave them on.
    showLoadingIndicator();
    _isBuying = true;
    NativeHelper::buyInAppPackage(package);
}
