#pragma once
// The popup of a tapped level on the map: the level's number, the stars and best score the
// player has on it, the play button, and the friends' leaderboard for the level (or a Facebook
// login button). Play makes the play scene first and takes a life only when it was made;
// without a life the popup hides and the map opens the add-life popup.
#include <memory>

#include "engine/ui/table_view.h"
#include "saga/play/friend_score_list.h"
#include "saga/progress/bz_game_base_layer.h"

class AnimationSprite;
class ButtonPress;

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace Buzzaria {

class LevelInfoLayer : public BZGameBaseLayer,
                       public engine::TableViewDataSource,
                       public engine::TableViewDelegate {
public:
    static constexpr int TAG = 1001;
    static constexpr int Z_ORDER = 1;
    static constexpr float PLAY_FADE_SECONDS = 0.2f;
    static constexpr const char* PANEL_TEXTURE = "bg_level_info.png";
    static constexpr const char* CLOSE_FRAME = "btn_close.png";
    static constexpr const char* PLAY_FRAME = "main_menu_button_play.png";
    static constexpr const char* FACEBOOK_FRAME = "main_menu_button_facebook.png";
    static constexpr const char* STAR_ON_FRAME = "star_yellow.png";
    static constexpr const char* STAR_OFF_FRAME = "star_gray.png";
    static constexpr const char* SCORE_BOX_FRAME = "info_count.png";
    static constexpr const char* ROW_FRAME = "table_row.png";
    static constexpr const char* AVATAR_FRAME = "avatar_bg_2.png";

    static LevelInfoLayer* create(int level);
    using BZGameBaseLayer::init;
    bool init(int level);
    ~LevelInfoLayer() override;

    // Scales and centres the panel for the visible area.
    void updateGuiLayout();

    engine::Size cellSizeForTable(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

    void onReceivedFriendScores(FacebookUserInfo* info) override;
    void onFacebookAuthenticated() override;
    void onFacebookLogOut() override;
    void onFacebookFailToLogIn() override;
    void onFacebookUserCancel() override;

    void buttonCloseClicked();
    void buttonPlayClicked();
    void buttonFacebookClicked();

    int getLevel() const { return _level; }
    engine::Sprite* getPanel() const { return _panel; }
    engine::Sprite* getStar(int index) const { return _stars[index]; }
    engine::Label* getScoreLabel() const { return _scoreLabel; }
    AnimationSprite* getCloseButton() const { return _closeButton; }
    AnimationSprite* getPlayButton() const { return _playButton; }
    AnimationSprite* getFacebookButton() const { return _facebookButton; }
    engine::TableView* getTable() const { return _table; }
    const FriendScoreList& getFriends() const { return _friends; }

private:
    void updateBannerState();
    void requestFriendScores();
    void showFacebookState(bool authenticated);
    void onReleased(engine::Node* button);

    int _level = 0;
    FriendScoreList _friends;
    engine::Size _cellSize;
    engine::Sprite* _panel = nullptr;  // children from here on
    engine::Sprite* _stars[3] = {};
    engine::Label* _scoreLabel = nullptr;
    AnimationSprite* _closeButton = nullptr;
    AnimationSprite* _playButton = nullptr;
    AnimationSprite* _facebookButton = nullptr;
    engine::TableView* _table = nullptr;
    std::unique_ptr<ButtonPress> _press;
    bool _isPlaying = false;
};

}  // namespace Buzzaria
