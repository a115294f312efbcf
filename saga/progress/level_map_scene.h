#pragma once
// The saga's home screen: the scrolling level map under a bar of lives, gold, settings and
// invite buttons, with the Facebook button (logged out) or the inbox button (logged in) in the
// lower-left corner. A tapped reachable level opens its info popup; the popups of the bar come
// and go as children at their tags. On entering, Facebook is refreshed at most every
// FACEBOOK_REFRESH_SECONDS (never on the entry right after a level-up).
#include <cstdint>
#include <string>

#include "saga/map/map_path_delegate.h"
#include "saga/progress/bz_game_base_layer.h"

class AnimationSprite;

namespace engine {
class Layer;
class Scene;
class Touch;
class Event;
}  // namespace engine

namespace Buzzaria {

class FacebookSprite;
class GemSprite;
class InboxSprite;
class LiveSprite;
class MapPathLayer;
class ScrollViewEx;

class LevelMapScene : public BZGameBaseLayer, public MapPathDelegate {
public:
    static constexpr int TAG_SETTING = 1000;
    static constexpr int TAG_LEVEL_INFO = 1001;
    static constexpr int TAG_ADD_LIFE = 1003;
    static constexpr int TAG_ADD_GOLD = 1004;
    static constexpr int TAG_ASK_FOR_ENERGY = 1008;
    static constexpr int TAG_INBOX = 1009;
    static constexpr int TAG_INVITE = 1010;
    static constexpr int Z_ORDER_SETTING = 2;
    static constexpr int Z_ORDER_LEVEL_INFO = 1;
    static constexpr int Z_ORDER_ADD_LIFE = 2;
    static constexpr int Z_ORDER_ADD_GOLD = 3;
    static constexpr int Z_ORDER_SOCIAL = 10;
    static constexpr float BUTTON_SWAP_SECONDS = 1;
    static constexpr std::int64_t FACEBOOK_REFRESH_SECONDS = 1800;
    // A banner taller than this share of the window is not made room for.
    static constexpr float MAX_BANNER_RATIO = 0.25f;
    static constexpr const char* MUSIC_FILE = "menu_bg.mp3";
    static constexpr const char* SETTING_FRAME = "menu_btn_setting.png";
    static constexpr const char* INVITE_FRAME = "menu_btn_invite.png";

    // The map in a new scene; the two integers select nothing (callers pass -1 and 0).
    static engine::Scene* createScene(bool levelUp, int = -1, int = 0);
    static LevelMapScene* create(bool levelUp);
    using BZGameBaseLayer::init;
    bool init(bool levelUp);

    // The process-wide time of the last Facebook refresh; 0 before the first entry (tests).
    static void resetFacebookRefreshTime() { _lastFacebookRefresh = 0; }

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    void focusOnLevel(int level);
    ScrollViewEx* getScrollView() const { return _scrollView; }
    engine::ScrollView* getMapScrollView() override;
    // Opens the level's info popup (an earlier one goes first).
    void showSelectedLevel(int level) override;
    // The add-life popup, as the lives button opens it, without the click sound.
    void showAddEnergyDialog();
    void updateGuiLayout();
    void checkForShowAdsBanner();

    void buttonLiveClicked();
    void buttonGoldClicked();
    void buttonSettingClicked();
    void buttonFacebookClicked();
    void buttonInboxClicked();
    void buttonInvitableFriendsClicked();
    void buttonBuyEnergyClicked(engine::Node* popup);
    void buttonAskFriendsForEnergyClicked(engine::Node* popup);

    void onFacebookAuthenticated() override;
    void onFacebookLogOut() override;
    void onFacebookFailToLogIn() override;
    void onFacebookUserCancel() override;
    void onAddInboxMessage(MessageInfo* message) override;
    void onReloadInboxMessage() override;
    void onAcceptToReceiveALife(int lives) override;
    void onPurchaseSucceed() override;
    void onSuccessSendGameRequest(const char* text) override;
    void onSuccessReceivedAds() override;
    void onFailReceivedAds() override;

    MapPathLayer* getMapPathLayer() const { return _mapPathLayer; }
    engine::Layer* getTopBar() const { return _topBar; }
    LiveSprite* getLiveButton() const { return _liveButton; }
    GemSprite* getGemButton() const { return _gemButton; }
    AnimationSprite* getSettingButton() const { return _settingButton; }
    AnimationSprite* getInviteButton() const { return _inviteButton; }
    FacebookSprite* getFacebookButton() const { return _facebookButton; }
    InboxSprite* getInboxButton() const { return _inboxButton; }
    // Where the Facebook button stands while shown (the inbox button while logged in).
    engine::Vec2 getCornerPosition() const { return _corner; }
    bool isLevelUp() const { return _levelUp; }

private:
    bool createPurchaseButtonGui();
    bool createTouchListener();
    void refreshFacebookIfDue();
    // Moves the Facebook button out and the inbox button in (`authenticated`), or back.
    void swapCornerButtons(bool authenticated, float seconds);
    engine::Node* hitButton(const engine::Vec2& point) const;
    void runButton(engine::Node* button);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    void releasePressed();
    void addPopup(engine::Node* popup, int zOrder, int tag);
    void sendAnalytics(const char* label) const;

    static std::int64_t _lastFacebookRefresh;

    bool _levelUp = false;
    bool _isFirstEnter = true;
    // The player tapped the Facebook button and its login has not answered yet.
    bool _isFacebookLoginAsked = false;
    engine::Vec2 _corner;
    engine::Node* _pressedButton = nullptr;
    MapPathLayer* _mapPathLayer = nullptr;  // children from here on
    ScrollViewEx* _scrollView = nullptr;
    engine::Layer* _topBar = nullptr;
    LiveSprite* _liveButton = nullptr;
    GemSprite* _gemButton = nullptr;
    AnimationSprite* _settingButton = nullptr;
    AnimationSprite* _inviteButton = nullptr;
    FacebookSprite* _facebookButton = nullptr;
    InboxSprite* _inboxButton = nullptr;
};

}  // namespace Buzzaria
