/*
 * Merges the stored coin balance with coins gained or spent while the answer was on its way.
 * request notes the current total, readAnswer adds the difference since then to the stored amount,
 * and saves wait until that has happened. The flags are plain statics shared with
 * CXCommonFunction::saveTotalCoin, which calls holdSave while isRead is false.
 */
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
#include "frame/events/device_record_wait.h"
#include "frame/storage/stored_text_excerpt.h"
#include "frame/ui/game_utils.h"

namespace Corundex {

bool ClassicCoinRecord::_isRequested = false;
bool ClassicCoinRecord::_isRead = false;
bool ClassicCoinRecord::_isSaveHeld = false;
bool ClassicCoinRecord::_hasGivenWelcomeCoins = false;
int ClassicCoinRecord::_balanceAtRequest = 0;

void ClassicCoinRecord::request() {
    if (_isRequested) return;
    _isRequested = true;
    _balanceAtRequest = CommonConstant::totalCoin;
    // The record is bound to the device id: without it the answer could not be read.
    frame::runWhenDeviceIdKnown([] {
        // Checked again because reset may have withdrawn the request while it waited for the
        // device id.
        if (_isRequested)
            CXCommonFunction::requestEncryptedJsonValue(CommonConstant::STR_KEY_TOTAL_COIN,
                                                        readAnswer);
    });
}

// Nothing is written here; marking the balance as read lets the next saveTotalCoin go through.
void ClassicCoinRecord::giveWelcomeCoins(int coins) {
    CommonConstant::totalCoin = coins;
    _isRead = true;
    _hasGivenWelcomeCoins = true;
}

void ClassicCoinRecord::readAnswer(const char* text) {
    // An answer with no open request is dropped, so a repeated one cannot add the change twice.
    if (!_isRequested) return;
    _isRequested = false;
    engine::log("settingValue : %s", frame::storedTextExcerpt(text).c_str());
    std::vector<std::string> record = CXCommonFunction::getDecryptedJsonValue(text ? text : "");
    // With 0 at the request, 100 gained since and 5000 stored, the total becomes 5100. Widening to
    // 64 bits keeps the subtraction and the sum from overflowing before the clamp.
    const std::int64_t change =
        static_cast<std::int64_t>(CommonConstant::totalCoin) - _balanceAtRequest;
    const bool readable = record.size() == 2 && record[0] == CommonConstant::STR_KEY_TOTAL_COIN;
    if (readable) {
        const std::int64_t stored = GameUtils::convertStringToUInt(record[1]);
        CommonConstant::totalCoin =
            static_cast<int>(std::clamp<std::int64_t>(stored + change, 0, INT_MAX));
    }
    // Set before the save below, which would otherwise be held again. An unreadable or absent
    // record also counts as read and leaves the total as it is.
    _isRead = true;
    // The exchange stands first so the held flag is cleared whatever the second condition gives.
    if (std::exchange(_isSaveHeld, false) || (readable && change != 0)) {
        engine::log("ClassicCoinRecord: the total with the %lld coins changed meanwhile is saved",
                    static_cast<long long>(change));
        CXCommonFunction::saveTotalCoin();
    }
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
    _balanceAtRequest = 0;
}

}  // namespace Corundex
