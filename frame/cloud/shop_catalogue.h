#pragma once
// The lists every layer shares: promotion apps, the classic packages and the saga packages,
// with the store query, the store's answer and the crediting of a purchase.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/cloud/app_info.h"
#include "frame/cloud/coin_purse.h"
#include "frame/cloud/in_app_item.h"

namespace frame::cloud {

// Which promotion apps this device is shown.
struct PromotionAudience {
    bool vietnameseLanguage = false;  // DeviceInfo::isVietNamese()
    bool livesInVietnam = false;      // DeviceInfo::liveInVietNam()
};

// A Vietnamese app is shown only to a known device whose language or country is Vietnamese;
// any other app to everyone. `audience` is null while no device information exists.
bool shouldShowPromotionApp(const AppInfo& app, const PromotionAudience* audience);

inline constexpr const char* STORE_ERROR_TITLE = "Error";
inline constexpr const char* STORE_ERROR_TEXT = "Information";

// The member of the remote settings (event 5) that lists the saga's store packages, as
// package records.
inline constexpr const char* SAGA_PACKAGES_MEMBER = "sagaPackages";

struct StoreAnswer {
    bool showErrorBox = false;  // "Error" / "Information"
    bool closeLoadingIndicator = false;
    int available = 0;  // packages of the answered list now at status 1
    bool wasList = false;  // the answer was a list of prices
};

struct PurchaseCredit {
    int classicCoins = 0;  // added to the classic balance (saved once)
    int sagaGold = 0;      // passed to ParseManager::purchaseSuccess
    bool closeLoadingIndicator = true;
};

class ShopCatalogue {
public:
    // The process-wide lists (the base layer's static lists).
    static ShopCatalogue& shared();

    std::vector<std::shared_ptr<AppInfo>> listAppInfos;
    std::vector<std::shared_ptr<InAppItem>> listInAppItems;    // classic
    std::vector<std::shared_ptr<InAppItem>> listBZInAppItems;  // saga

    // Event 4. Notes the time in GlobalConstant::lastSuccessGetRemoteConfig whatever the text.
    // A parsed text with a "listApps" array replaces listAppInfos with its apps that
    // shouldShowPromotionApp lets through; true then (each layer drops its shuffled copy and
    // its promotion row).
    bool onReceivedPromotionApps(const char* json, const PromotionAudience* audience);

    // Event 30: a parsed array replaces listInAppItems; anything else changes nothing.
    bool onReceivedShoppingInfo(const char* json);

    // Classic packages with status 1.
    int getTotalAvailableItem() const;
    // Styled {"listPackages": [names of the classic packages with status 1, in list order]}.
    std::string getJsonListAvailablePackages() const;

    // Event 31: [{"packageName", "price"}]. Every classic package drops to status 0; each
    // listed name sets the price and status 1 of the first package of that name.
    StoreAnswer onSuccessGetInAppInfo(const char* json);

    // Event 5: the remote settings' optional SAGA_PACKAGES_MEMBER array replaces
    // listBZInAppItems (true then) unless it is the one already applied; without it the saga
    // list stays as it is (empty at start: the saga shop has only its free-video row).
    bool onReceivedGameSettings(const char* json);
    // Saga packages with status 1, and the store query for them (as the classic ones).
    int getTotalAvailableSagaItem() const;
    std::string getJsonListAvailableSagaPackages() const;
    // Event 31 on a saga screen. A parsed array: every saga package drops to status 0, then each
    // listed name sets the price and status 1 of the first saga package of that name, the
    // indicator closes and isSuccessGetInAppInfo is set. Anything else: the error box, and
    // every saga package is unavailable.
    StoreAnswer onSuccessGetSagaInAppInfo(const char* json);
    // The saga's store prices arrived once in this run (only an answer that was a list sets it;
    // a new saga list clears it).
    bool isSuccessGetInAppInfo = false;

    // Event 34. The first classic package of that name adds its amount (clamped to 0..INT_MAX,
    // saturating) to the purse, which is saved once; the first saga package of that name asks
    // the cloud account to add its gold. A name listed twice is credited once; a name in
    // neither list credits nothing.
    PurchaseCredit onSuccessBuyInApp(const char* packageName, ClassicCoinPurse& purse);

private:
    std::string _appliedSagaPackages;  // compact text of the saga list last applied
};

}  // namespace frame::cloud
