#pragma once
// What the base layer hands to the promotion rows and the store packages: the promotion list,
// picture arrivals for the rows, the package lists, the store's prices and purchases. The
// promotion and package code installs itself here. Until it does, this default keeps no list,
// shows no row and credits nothing; each answer it drops leaves one log line.
#include <memory>
#include <string>

class GameBaseLayer;

class ShopAndPromotions {
public:
    virtual ~ShopAndPromotions();

    // Installs the process-wide handler; null brings back the default. Main thread.
    static void install(std::unique_ptr<ShopAndPromotions> shop);
    // The installed handler, or the default; never null.
    static ShopAndPromotions* get();

    // The promotion list (JSON) for `layer`'s rows.
    virtual void onReceivedPromotionApps(GameBaseLayer* layer, const char* json);
    // The picture `url` arrived or failed: the first of `layer`'s rows showing it is told.
    virtual void onPromotionImageLoaded(GameBaseLayer* layer, const char* url);
    virtual void onPromotionImageFailed(GameBaseLayer* layer, const char* url);
    // Packages with status 1, and their names as the store query's JSON.
    virtual int getTotalAvailableItem(GameBaseLayer* layer);
    virtual std::string getJsonListAvailablePackages(GameBaseLayer* layer);
    // The package list, the store's prices, and a purchase reported to the current layer.
    virtual void onReceivedShoppingInfo(GameBaseLayer* layer, const char* json);
    virtual void onSuccessGetInAppInfo(GameBaseLayer* layer, const char* json);
    virtual void onSuccessBuyInApp(GameBaseLayer* layer, const char* packageName);
};
