#include "classic/board/classic_coin_record.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "classic/board/common_constant.h"
#include "classic/board/cx_common_function.h"
#include "engine/base/log.h"
#include "engine/platform/user_default.h"
#include "frame/events/device_record_wait.h"
#include "frame/events/player_notice.h"
#include "frame/platform/native_helper.h"
#include "frame/storage/stored_text_excerpt.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/localized_string.h"

namespace Corundex {

bool ClassicCoinRecord::_isRequested = false;
bool ClassicCoinRecord::_isRead = false;
bool ClassicCoinRecord::_isSaveHeld = false;
bool ClassicCoinRecord::_hasGivenWelcomeCoins = false;
int ClassicCoinRecord::_welcomeCoinsOffered = 0;
int ClassicCoinRecord::_balanceAtRequest = 0;

void ClassicCoinRecord::request() {
    if (_isRequested) return;
    _isRequested = true;
    _balanceAtRequest = CommonConstant::totalCoin;
    // The record is bound to the device id: without it the answer could not be read.
    frame::runWhenDeviceIdKnown([] {
        if (_isRequested)
            CXCommonFunction::requestEncryptedJsonValue(CommonConstant::STR_KEY_TOTAL_COIN,
                                                        readAnswer);
    });
}

void ClassicCoinRecord::giveWelcomeCoins(int coins) {
    CommonConstant::totalCoin = coins;
    _isRead = true;
    _hasGivenWelcomeCoins = true;
}

void ClassicCoinRecord::offerWelcomeCoins(int coins) {
    _welcomeCoinsOffered = coins;
}

void ClassicCoinRecord::readAnswer(const char* text) {
    if (!_isRequested) return;
    _isRequested = false;
    engine::log("settingValue : %s", frame::storedTextExcerpt(text).c_str());
    std::vector<std::string> record = CXCommonFunction::getDecryptedJsonValue(text ? text : "");
    const std::int64_t change =
        static_cast<std::int64_t>(CommonConstant::totalCoin) - _balanceAtRequest;
    const bool readable = record.size() == 2 && record[0] == CommonConstant::STR_KEY_TOTAL_COIN;
    const bool neverStored = text && !*text;
    const int welcome = std::exchange(_welcomeCoinsOffered, 0);
    if (readable) {
        const std::int64_t stored = GameUtils::convertStringToUInt(record[1]);
        CommonConstant::totalCoin =
            static_cast<int>(std::clamp<std::int64_t>(stored + change, 0, INT_MAX));
    } else if (neverStored && welcome > 0) {
        giveWelcomeCoins(
            static_cast<int>(std::clamp<std::int64_t>(welcome + change, 0, INT_MAX)));
        _isSaveHeld = true;
    } else if (!neverStored) {
        setAsideUnreadableRecord();
    }
    _isRead = true;
    if (welcome > 0) {
        engine::UserDefault* settings = engine::UserDefault::getInstance();
        settings->setBoolForKey(CommonConstant::STR_IS_FIRST_TIME, false);
        settings->flush();
    }
    if (std::exchange(_isSaveHeld, false) || (readable && change != 0)) {
        engine::log("ClassicCoinRecord: the total with the %lld coins changed meanwhile is saved",
                    static_cast<long long>(change));
        CXCommonFunction::saveTotalCoin();
    }
}

void ClassicCoinRecord::setAsideUnreadableRecord() {
    engine::log("ClassicCoinRecord: the coin record cannot be read; it is set aside");
    NativeHelper::setAsideGameData(CommonConstant::STR_KEY_TOTAL_COIN);
    frame::tellPlayerOnNextScreen(LocalizedString::localizedString(
        "MSG_COINS_NOT_READ",
        "Your saved coins could not be read. The damaged file is kept aside, and play goes on "
        "without them."));
}

void ClassicCoinRecord::holdSave() {
    if (!_isSaveHeld)
        engine::log("ClassicCoinRecord: the coin record is not read yet; the total is saved then");
    _isSaveHeld = true;
}

void ClassicCoinRecord::reset(bool read) {
    _isRequested = false;
    _isRead = read;
    _isSaveHeld = false;
    _hasGivenWelcomeCoins = false;
    _welcomeCoinsOffered = 0;
    _balanceAtRequest = 0;
}

}  // namespace Corundex
