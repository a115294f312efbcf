/*
 * Ties a video's reward to the popup that asked for it: show opens the wait, onReward stores the
 * amount, and onClose or onFail ends it, so a repeated answer is ignored.
 */
#include "saga/progress/rewarded_video_wait.h"

#include <algorithm>
#include <climits>

#include "frame/platform/native_helper.h"
#include "frame/ui/game_utils.h"

namespace Buzzaria {

void RewardedVideoWait::show() {
    // Asked again while waiting (a host that never answered), the pending reward stays.
    if (!_waiting) _reward = 0;
    _waiting = true;
    NativeHelper::showRewardedVideo();
}

void RewardedVideoWait::onReward(const char* text) {
    if (!_waiting) return;
    // Null text is read as empty, and the cap at INT_MAX keeps the cast from turning negative.
    const unsigned int amount = GameUtils::convertStringToUInt(text ? text : "");
    _reward = amount < 1 ? 0 : static_cast<int>(std::min<unsigned int>(amount, INT_MAX));
}

bool RewardedVideoWait::onClose(int& reward) {
    if (!_waiting) return false;
    _waiting = false;
    reward = _reward;
    _reward = 0;
    return true;
}

bool RewardedVideoWait::onFail() {
    if (!_waiting) return false;
    _waiting = false;
    _reward = 0;
    return true;
}

}  // namespace Buzzaria
