/*
 * Adapts the classic game's global coin total to the cloud module's purse interface, keeping no
 * balance of its own.
 */
#include "classic/board/classic_coin_purse.h"

#include "classic/board/common_constant.h"
#include "classic/board/cx_common_function.h"

namespace Corundex {

ClassicCoinPurse& ClassicCoinPurse::shared() {
    static ClassicCoinPurse purse;
    return purse;
}

void ClassicCoinPurse::install() {
    // The module receives a pointer to a function-local static, so nobody may delete it.
    frame::cloud::setClassicCoinPurse(&shared());
}

int ClassicCoinPurse::getTotalCoin() const {
    return CommonConstant::totalCoin;
}

void ClassicCoinPurse::setTotalCoin(int coins) {
    // Changes only the global; saving is the separate saveTotalCoin call.
    CommonConstant::totalCoin = coins;
}

void ClassicCoinPurse::saveTotalCoin() {
    CXCommonFunction::saveTotalCoin();
}

}  // namespace Corundex
