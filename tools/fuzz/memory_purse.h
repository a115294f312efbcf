#pragma once
// A coin purse held in memory, for targets that credit coins.
#include "frame/cloud/coin_purse.h"

namespace fuzz {

class MemoryPurse : public frame::cloud::ClassicCoinPurse {
public:
    int getTotalCoin() const override { return coins; }
    void setTotalCoin(int value) override { coins = value; }
    void saveTotalCoin() override {}
    int coins = 0;
};

}  // namespace fuzz
