/*
 * Decides when a daily-bonus check is due, credits the reply to the purse, and confirms the push
 * token to the native side. The due test and the crediting share the last check time in
 * GlobalConstant.
 */
#include "frame/cloud/daily_bonus.h"

#include "app/global_constant.h"
#include "engine/base/clock.h"
#include "frame/platform/native_helper.h"
#include "frame/storage/json_access.h"
#include "frame/ui/game_utils.h"

namespace frame::cloud {

bool isDailyBonusCheckDue(std::int64_t now) {
    return now - GlobalConstant::lastCheckDailyBonus >= GlobalConstant::SCHEDULE_CHECK_DAILY_BONUS;
}

DailyBonusOutcome creditDailyBonus(const std::string& data, ClassicCoinPurse& purse) {
    // Noted before the data is looked at, so a reply with no reward also postpones the next check.
    GlobalConstant::lastCheckDailyBonus = engine::Clocks::wall().nowSeconds();
    DailyBonusOutcome outcome;
    if (data.empty()) return outcome;
    Json::Value root;
    frame::json::parse(data, root);
    const int reward = frame::json::getInt(root, "reward", 0);
    if (reward <= 0) return outcome;
    purse.setTotalCoin(addCoinsSaturating(purse.getTotalCoin(), reward));
    purse.saveTotalCoin();
    outcome.reward = reward;
    outcome.text = frame::json::getString(root, "message");
    // The service's own message wins; this text fills in when it is missing or empty.
    if (outcome.text.empty()) outcome.text = GameUtils::format(DAILY_BONUS_DEFAULT_TEXT, reward);
    return outcome;
}

void confirmRemoteToken() {
    NativeHelper::saveRemoteToken();
}

}  // namespace frame::cloud
