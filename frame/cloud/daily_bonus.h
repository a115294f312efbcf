#pragma once
// The daily-bonus reply and the push-token confirmation.
#include <cstdint>
#include <string>

#include "frame/cloud/coin_purse.h"

namespace frame::cloud {

inline constexpr const char* DAILY_BONUS_TITLE = "Daily Bonus";
inline constexpr const char* DAILY_BONUS_DEFAULT_TEXT =
    "Congratuations, You have got +%i Skyfang coin!";

// A check is due when SCHEDULE_CHECK_DAILY_BONUS seconds have passed since the last
// successful one (GlobalConstant::lastCheckDailyBonus).
bool isDailyBonusCheckDue(std::int64_t now);

struct DailyBonusOutcome {
    int reward = 0;    // coins credited; 0 when nothing was
    std::string text;  // the box text when credited (title DAILY_BONUS_TITLE)
    bool credited() const { return reward > 0; }
};

// onSuccessGetDailyBonus: notes the check time (the wall clock) in
// GlobalConstant::lastCheckDailyBonus; a positive "reward" in `data` is added to the purse
// (saturating) and saved. The caller then plays SOUND_EFFECT_BONUS and shows the box.
DailyBonusOutcome creditDailyBonus(const std::string& data, ClassicCoinPurse& purse);

// onSuccessUpdateRemoteToken: the host stops announcing the token.
void confirmRemoteToken();

}  // namespace frame::cloud
