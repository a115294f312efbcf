#pragma once
// The player's classic coins as the cloud replies and store purchases credit them.
#include "frame/cloud/coin_purse.h"

namespace Corundex {

class ClassicCoinPurse : public frame::cloud::ClassicCoinPurse {
public:
    // The one purse, installed for the cloud module by install().
    static ClassicCoinPurse& shared();
    static void install();

    int getTotalCoin() const override;
    void setTotalCoin(int coins) override;
    void saveTotalCoin() override;
};

}  // namespace Corundex
