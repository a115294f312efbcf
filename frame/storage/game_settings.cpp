/*
 * Holds the host's remote configuration, with a default for each value. The constructor and
 * Deserialize use the same defaults, so a new setting has to be added to both.
 */
#include "frame/storage/game_settings.h"

#include "frame/storage/app_settings.h"
#include "frame/storage/json_access.h"

// The fan page is taken from the settings in force at this moment; a later AppSettings::install
// does not change an existing record.
GameSettings::GameSettings()
    : interstitialAdCounter(DEFAULT_INTERSTITIAL_AD_COUNTER),
      showPromotionAppRatio(DEFAULT_SHOW_PROMOTION_APP_RATIO),
      maxProAppOnPage(DEFAULT_MAX_PRO_APP_ON_PAGE),
      fanPageId(AppSettings::current().getDefaultFanPageId()),
      maxInstalledFriends(DEFAULT_MAX_INSTALLED_FRIENDS),
      maxInvitableFriends(DEFAULT_MAX_INVITABLE_FRIENDS),
      insectWatchReward(DEFAULT_INSECT_WATCH_REWARD) {}

void GameSettings::Serialize(Json::Value&) {}

void GameSettings::Deserialize(Json::Value& root) {
    using namespace frame::json;
    // A missing member goes back to its default instead of keeping its present value, so a partial
    // object resets the rest.
    interstitialAdCounter = getInt(root, "interstitialAdCounter", DEFAULT_INTERSTITIAL_AD_COUNTER);
    showPromotionAppRatio =
        getFloat(root, "showPromotionAppRatio", DEFAULT_SHOW_PROMOTION_APP_RATIO);
    maxProAppOnPage = getInt(root, "maxProAppOnPage", DEFAULT_MAX_PRO_APP_ON_PAGE);
    fanPageId = getString(root, "fanPageId", AppSettings::current().getDefaultFanPageId());
    maxInstalledFriends = getInt(root, "maxInstalledFriends", DEFAULT_MAX_INSTALLED_FRIENDS);
    maxInvitableFriends = getInt(root, "maxInvitableFriends", DEFAULT_MAX_INVITABLE_FRIENDS);
    insectWatchReward = getInt(root, "insectWatchReward", DEFAULT_INSECT_WATCH_REWARD);
}
