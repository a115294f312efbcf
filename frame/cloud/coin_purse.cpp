/*
 * Keeps coin arithmetic within 0..INT_MAX and holds the pointer to the one installed purse, which
 * it never deletes.
 */
#include "frame/cloud/coin_purse.h"

#include <climits>

namespace frame::cloud {
namespace {

ClassicCoinPurse*& installedPurse() {
    static ClassicCoinPurse* purse = nullptr;
    return purse;
}

}  // namespace

int clampAmount(std::int64_t amount) {
    if (amount <= 0) return 0;
    return amount >= INT_MAX ? INT_MAX : static_cast<int>(amount);
}

int clampAmount(std::uint64_t amount) {
    return amount >= static_cast<std::uint64_t>(INT_MAX) ? INT_MAX : static_cast<int>(amount);
}

int addCoinsSaturating(int balance, std::int64_t amount) {
    const int added = clampAmount(amount);
    // Compared by subtraction because the sum itself could overflow; added is never negative, so
    // the subtraction cannot. A balance of INT_MAX - 5 plus 10 gives INT_MAX.
    if (balance > INT_MAX - added) return INT_MAX;
    return balance + added;
}

void setClassicCoinPurse(ClassicCoinPurse* purse) {
    installedPurse() = purse;
}

ClassicCoinPurse* classicCoinPurse() {
    return installedPurse();
}

}  // namespace frame::cloud
