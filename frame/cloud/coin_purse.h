#pragma once
// The classic coin balance as the cloud replies and purchases credit it. The classic game's
// holder (its running total and saveTotalCoin) stands behind this.
#include <cstdint>

namespace frame::cloud {

class ClassicCoinPurse {
public:
    virtual ~ClassicCoinPurse() = default;
    virtual int getTotalCoin() const = 0;
    virtual void setTotalCoin(int coins) = 0;
    // Stores the balance (the device-bound "totalCoin" record).
    virtual void saveTotalCoin() = 0;
};

// `amount` clamped to 0..INT_MAX.
int clampAmount(std::int64_t amount);
int clampAmount(std::uint64_t amount);
// balance + amount (amount clamped to 0..INT_MAX), saturating at INT_MAX.
int addCoinsSaturating(int balance, std::int64_t amount);

// The purse the cloud replies and purchases credit: the classic game installs its own at start
// (not owned; null takes it away again). Null while none is installed; the crediting code then
// logs one line and credits nothing. Main thread.
void setClassicCoinPurse(ClassicCoinPurse* purse);
ClassicCoinPurse* classicCoinPurse();

}  // namespace frame::cloud
