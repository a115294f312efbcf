#pragma once
// Settings of the host's remote configuration. Until they arrive the base layer holds a
// record read from an empty object, that is the defaults below.
#include <string>

#include "frame/storage/json_serializer.h"

class GameSettings : public IJsonSerializable {
public:
    // The defaults; the fan page is the settings file's default page.
    GameSettings();

    // Writes nothing: the record only travels from the host.
    void Serialize(Json::Value& root) override;
    void Deserialize(Json::Value& root) override;

    int getInterstitialAdCounter() const { return interstitialAdCounter; }
    float getShowPromotionAppRatio() const { return showPromotionAppRatio; }
    int getMaxProAppsOnPage() const { return maxProAppOnPage; }
    const std::string& getFanpageId() const { return fanPageId; }
    int getMaxInstalledFriends() const { return maxInstalledFriends; }
    int getMaxInvitableFriends() const { return maxInvitableFriends; }
    int getInsectWatchReward() const { return insectWatchReward; }

    static constexpr int DEFAULT_INTERSTITIAL_AD_COUNTER = 2;
    static constexpr float DEFAULT_SHOW_PROMOTION_APP_RATIO = 1.5f;
    static constexpr int DEFAULT_MAX_PRO_APP_ON_PAGE = 3;
    static constexpr int DEFAULT_MAX_INSTALLED_FRIENDS = 100;
    static constexpr int DEFAULT_MAX_INVITABLE_FRIENDS = 50;
    static constexpr int DEFAULT_INSECT_WATCH_REWARD = 3;

private:
    int interstitialAdCounter;
    float showPromotionAppRatio;
    int maxProAppOnPage;
    std::string fanPageId;
    int maxInstalledFriends;
    int maxInvitableFriends;
    int insectWatchReward;
};
