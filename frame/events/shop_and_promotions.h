#pragma once
// What the base layer hands to a layer's promotion row: a new promotion list replaced the one
// the row shows, and a picture of the row arrived or failed. The lists themselves (promotion
// apps and store packages) are frame::cloud::ShopCatalogue's. The promotion row installs itself
// here; until it does, this default shows no row.
#include <memory>

class GameBaseLayer;

class ShopAndPromotions {
public:
    virtual ~ShopAndPromotions();

    // Installs the process-wide handler; null brings back the default. Main thread.
    static void install(std::unique_ptr<ShopAndPromotions> shop);
    // The installed handler, or the default; never null.
    static ShopAndPromotions* get();

    // The shared promotion list was replaced: `layer` drops its shuffled copy and its row.
    virtual void onPromotionAppsReplaced(GameBaseLayer* layer);
    // The picture `url` arrived or failed: the first of `layer`'s row buttons showing it is told.
    virtual void onPromotionImageLoaded(GameBaseLayer* layer, const char* url);
    virtual void onPromotionImageFailed(GameBaseLayer* layer, const char* url);
};
