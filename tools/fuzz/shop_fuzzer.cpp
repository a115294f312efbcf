// libFuzzer target for the shop lists: the promotion list (event 4), the package list (30),
// the store's prices (31) and purchases (34), applied in the input's order to the process-wide
// lists, which start empty. Coins change only by a listed package's amount.
#include <climits>
#include <string>

#include "frame/cloud/shop_catalogue.h"
#include "tools/fuzz/fuzz_support.h"
#include "tools/fuzz/memory_purse.h"

namespace {

// A step without a payload gives a null pointer, so the catalogue calls meet null as well as empty
// text. The pointer is into the step's own string and is good only while that step lives.
const char* textOf(const fuzz::Step& step) {
    return step.payload ? step.payload->c_str() : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::silenceLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    frame::cloud::ShopCatalogue& shop = frame::cloud::ShopCatalogue::shared();
    // The catalogue outlives the input; without clearing, a result would depend on the inputs run
    // before it.
    shop.listAppInfos.clear();
    shop.listInAppItems.clear();
    shop.listBZInAppItems.clear();
    fuzz::MemoryPurse purse;
    purse.coins = 250000;
    for (const fuzz::Step& step : fuzz::readSteps(data, size)) {
        switch (step.op % 4) {
            case 0: {
                // The low two bits chose this case, so the options sit in the bits above: op 20
                // (16 + 4) passes the audience {true, false}, while op 4 passes a null audience.
                frame::cloud::PromotionAudience audience{(step.op & 4) != 0, (step.op & 8) != 0};
                shop.onReceivedPromotionApps(textOf(step), (step.op & 16) ? &audience : nullptr);
                break;
            }
            case 1:
                shop.onReceivedShoppingInfo(textOf(step));
                break;
            case 2: {
                frame::cloud::StoreAnswer answer = shop.onSuccessGetInAppInfo(textOf(step));
                if (answer.closeLoadingIndicator)
                    fuzz::check(answer.available == shop.getTotalAvailableItem());
                shop.getJsonListAvailablePackages();
                break;
            }
            default: {
                const int before = purse.coins;
                // -1 stands for no listed package, which keeps a listed amount of 0 distinct from
                // it.
                std::int64_t listed = -1;
                // Looked up before the purchase call, so the expected amount comes from the list
                // as it stood then. The first item with the name counts, and null items are
                // skipped.
                for (const auto& item : shop.listInAppItems)
                    if (item && step.payload && item->getPackageName() == textOf(step)) {
                        // Coins are an int, so a listed amount of 3000000000 is expected as
                        // 2147483647.
                        listed = static_cast<std::int64_t>(std::min<std::uint64_t>(item->getAmount(), INT_MAX));
                        break;
                    }
                frame::cloud::PurchaseCredit credit = shop.onSuccessBuyInApp(textOf(step), purse);
                if (listed < 0) {
                    fuzz::check(purse.coins == before && credit.classicCoins == 0);
                } else {
                    fuzz::check(credit.classicCoins == listed);
                    fuzz::check(purse.coins == frame::cloud::addCoinsSaturating(before, listed));
                }
                break;
            }
        }
    }
    return 0;
}
