/*
 * Builds the popup that shows a level's stars, best score and friends' scores, and starts the
 * level from it. All visible parts hang on one panel, which alone is scaled and centred for the
 * screen. A Facebook login button and the score table take the same area, and the account events
 * switch between them. Received scores are merged into the friends list, which then feeds the
 * table through the data source methods. Starting a level costs one energy, taken once the play
 * scene exists.
 */
#include "saga/play/level_info_layer.h"

#include "app/global_constant.h"
#include "engine/base/log.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/texture_cache.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/text/label.h"
#include "engine/ui/table_view_cell.h"
#include "frame/events/facebook_account_state.h"
#include "frame/platform/facebook_manager.h"
#include "frame/platform/native_helper.h"
#include "frame/ui/animation_sprite.h"
#include "frame/ui/button_press.h"
#include "frame/ui/game_utils.h"
#include "frame/ui/gray_sprite.h"
#include "frame/ui/localized_string.h"
#include "saga/board/common_constant.h"
#include "saga/play/play_scene_factory.h"
#include "saga/progress/bz_common_function.h"
#include "saga/progress/bz_menu_label.h"
#include "saga/progress/game_data.h"
#include "saga/progress/level_map_scene.h"

namespace Buzzaria {

namespace {

constexpr unsigned char SHADE_OPACITY = 150;
// Where a label's visual centre sits in its box.
constexpr float TEXT_CENTER_ADJUST = 0.5f;

bool isFacebookAuthenticated() {
    return FacebookAccountState::get()->isAuthenticated();
}

engine::Sprite* frameSprite(const char* name) {
    return engine::Sprite::createWithSpriteFrameName(name);
}

}  // namespace

LevelInfoLayer* LevelInfoLayer::create(int level) {
    return engine::createAutoreleased<LevelInfoLayer>(level);
}

LevelInfoLayer::~LevelInfoLayer() = default;

bool LevelInfoLayer::init(int level) {
    if (!BZGameBaseLayer::init()) return false;
    _level = level;
    const float m = CommonConstant::MESSAGE_SCALE_RATIO;
    // Two scales are used on the panel: m for font sizes and text distances, b for frame sprites
    // and buttons.
    const float b = m / CommonConstant::FONT_MENU_SCALE_RATIO;
    if (!GraySprite::addScreenDimmer(this, SHADE_OPACITY)) return false;
    engine::Texture2D* texture =
        engine::Director::getInstance()->getTextureCache()->addImage(PANEL_TEXTURE);
    _panel = texture ? engine::Sprite::createWithTexture(texture) : nullptr;
    if (!_panel) {
        engine::log("LevelInfoLayer: the panel \"%s\" is missing", PANEL_TEXTURE);
        return false;
    }
    addChild(_panel);
    updateGuiLayout();
    // Content size ignores the panel's scale, so the fractions of w and h below hold for either
    // screen orientation.
    const float w = _panel->getContentSize().width, h = _panel->getContentSize().height;

    _closeButton = createSagaButton(CLOSE_FRAME, b);
    if (!_closeButton) return false;
    const engine::Size close = _closeButton->getBoundingBox().size;
    // With a centred anchor the button's right edge lands 10 design units beyond the panel and its
    // top edge 5 units above it.
    _closeButton->setPosition(w - close.width / 2 + 10 * CommonConstant::IMAGE_SCALE_RATIO,
                              h - close.height / 2 + 5 * CommonConstant::IMAGE_SCALE_RATIO);
    _panel->addChild(_closeButton);

    engine::Label* title = createMenuLabel(
        GameUtils::format(LocalizedString::localizedString("STR_LEVEL_I", "LEVEL %i").c_str(),
                          level),
        26 * m);
    title->setPosition(0.5f * w, h - title->getContentSize().height / 2 - 20 * m);
    _panel->addChild(title);

    const int stars = GameData::getInstance()->getLevelStar(level);
    const struct {
        float x, y, rotation;
    } places[3] = {{0.22f, 0.77f, -25}, {0.5f, 0.82f, 0}, {0.78f, 0.77f, 25}};
    for (int i = 0; i < 3; ++i) {
        // Star i is lit when the level has more than i stars: with 2 stars, places 0 and 1 are lit
        // and the right one stays off.
        _stars[i] = frameSprite(stars > i ? STAR_ON_FRAME : STAR_OFF_FRAME);
        if (!_stars[i]) return false;
        _stars[i]->setScale(b);
        _stars[i]->setRotation(places[i].rotation);
        _stars[i]->setPosition(places[i].x * w, places[i].y * h);
        _panel->addChild(_stars[i]);
    }

    engine::Sprite* scoreBox = frameSprite(SCORE_BOX_FRAME);
    if (!scoreBox) return false;
    scoreBox->setScale(b);
    scoreBox->setAnchorPoint({0, 0});
    // Anchored at its lower left corner, the box starts at the panel's middle; the title ends 5 *
    // m to the left of it, so the two share the row without touching.
    scoreBox->setPosition(0.5f * w, 0.62f * h);
    _panel->addChild(scoreBox);
    const engine::Size box = scoreBox->getContentSize();
    // The label sits inside a box scaled by b, so the font size is divided by b; on the panel it
    // comes out as 24 * m, the same as the title beside it.
    _scoreLabel = engine::Label::createWithTTF(
        GameUtils::format("%i", GameData::getInstance()->getLevelScore(level)),
        CommonConstant::FILE_FONT_NAME, 24 * m / b);
    _scoreLabel->setAnchorPoint({0.5f, 0.5f});
    _scoreLabel->setPosition(box.width / 2, 0.4f * box.height);
    fitLabel(_scoreLabel, 0.9f * box.width, box.height);
    scoreBox->addChild(_scoreLabel);
    engine::Label* scoreTitle =
        createMenuLabel(LocalizedString::localizedString("STR_SCORE", "SCORE:"), 24 * m);
    scoreTitle->setAnchorPoint({1, 0});
    // With TEXT_CENTER_ADJUST at 0.5 the second term is 0 and the title's bottom lines up with the
    // box at 0.62 of the height; a value of 0.6 would raise it by a tenth of the box.
    scoreTitle->setPosition(0.5f * w - 5 * m,
                            0.62f * h + (TEXT_CENTER_ADJUST - 0.5f) * box.height * b);
    fitLabel(scoreTitle, 0.45f * w);
    _panel->addChild(scoreTitle);

    _playButton = createSagaButton(PLAY_FRAME, b);
    if (!_playButton) return false;
    limitButtonWidth(_playButton, 0.5f * w);
    _playButton->setPosition(0.5f * w, 0.55f * h);
    _playButton->playRepeatAnimation();
    _panel->addChild(_playButton);

    engine::Label* leaderboard = createMenuLabel(
        LocalizedString::localizedString("STR_FRIENDS_LEADERBOARD", "FRIENDS LEADERBOARD"),
        24 * m);
    leaderboard->setPosition(0.5f * w, 0.415f * h);
    fitLabel(leaderboard, 0.9f * w);
    _panel->addChild(leaderboard);

    _facebookButton = createSagaButton(FACEBOOK_FRAME, b);
    if (!_facebookButton) return false;
    limitButtonWidth(_facebookButton, 0.6f * w);
    _facebookButton->setPosition(0.5f * w, 0.3f * h);
    _panel->addChild(_facebookButton);

    engine::Sprite* row = frameSprite(ROW_FRAME);
    // Without the row picture a row still gets a height, 0.8 * 0.08 = 0.064 of the panel, so the
    // table never works with an empty cell size.
    _cellSize = engine::Size(0.9f * w, 0.8f * (row ? row->getContentSize().height : 0.08f * h));
    _table = engine::TableView::create(this, engine::Size(0.9f * w, 0.34f * h));
    _table->setDirection(engine::ScrollView::Direction::VERTICAL);
    _table->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
    _table->setDelegate(this);
    _table->setPosition(0.05f * w, 0.04f * h);
    _panel->addChild(_table);
    // Has to follow the creation of both the login button and the table, since it sets the
    // visibility of each.
    showFacebookState(isFacebookAuthenticated());

    // Created last, when the buttons it watches exist. The lambda holds a plain `this`, which is
    // fine as the layer owns the object.
    _press = std::make_unique<ButtonPress>(
        this, _panel, [this](engine::Node* button) { onReleased(button); },
        ButtonPress::Look::Scale);
    _press->setButtons({_closeButton, _playButton, _facebookButton});
    // A delay of 0 puts the call off to a scheduler update, so the score request starts after init
    // has returned.
    scheduleOnce([this](float) { updateBannerState(); }, 0, "LevelInfoLayer::updateBannerState");
    return true;
}

void LevelInfoLayer::updateGuiLayout() {
    if (!_panel) return;
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // In portrait the global content scale applies. Otherwise the scale is height over width: a
    // 800 x 600 screen gives 0.75, and a square one gives 1.
    _panel->setScale(visible.height > visible.width ? GlobalConstant::ABSOLUTE_CONTENT_SCALE
                                                    : visible.height / visible.width);
    _panel->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
}

// Keeps exactly one of the two visible. It uses both pointers unchecked, so it may be called only
// after init has made them.
void LevelInfoLayer::showFacebookState(bool authenticated) {
    _facebookButton->setVisible(!authenticated);
    _table->setVisible(authenticated);
}

// Besides hiding the ads on the small screen, it makes the first request for friends' scores.
void LevelInfoLayer::updateBannerState() {
    if (BZCommonFunction::isIphone4()) BZCommonFunction::setVisibilityAds(false);
    requestFriendScores();
}

void LevelInfoLayer::requestFriendScores() {
    if (!isFacebookAuthenticated()) return;
    // The id is held in a local string so that the pointer from c_str stays valid during the
    // request call.
    const std::string me = FacebookAccountState::get()->getMyFacebookId();
    requestGetFriendScoresForLevel(this, &GameBaseLayer::onHttpRequestCompleted, me.c_str(),
                                   _level);
}

engine::Size LevelInfoLayer::cellSizeForTable(engine::TableView*) {
    return _cellSize;
}

ssize_t LevelInfoLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(_friends.size());
}

engine::TableViewCell* LevelInfoLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    engine::TableViewCell* cell = table->dequeueCell();
    if (!cell) cell = engine::TableViewCell::create();
    // A recycled cell still carries the children of the row it showed before; without the removal
    // the old name and score would lie under the new ones.
    cell->removeAllChildren();
    FacebookUserInfo* user = _friends.at(static_cast<std::size_t>(idx));
    const float m = CommonConstant::MESSAGE_SCALE_RATIO;
    const float cw = _cellSize.width, ch = _cellSize.height;
    if (engine::Sprite* row = frameSprite(ROW_FRAME)) {
        row->setScale(cw / row->getContentSize().width, ch / row->getContentSize().height);
        row->setPosition(cw / 2, ch / 2);
        cell->addChild(row);
    }
    // The name starts right of the avatar, or at this margin when the avatar frame is missing.
    float nameX = 0.05f * cw;
    if (engine::Sprite* avatar = frameSprite(AVATAR_FRAME)) {
        avatar->setScale(0.85f * ch / avatar->getContentSize().height);
        avatar->setPosition(0.04f * cw + avatar->getBoundingBox().size.width / 2, ch / 2);
        cell->addChild(avatar);
        nameX = avatar->getBoundingBox().getMaxX() + 0.03f * cw;
    }
    engine::Label* name = createMenuLabel(user->getUserName(), 20 * m);
    name->setAnchorPoint({0, 0.5f});
    name->setPosition(nameX, ch / 2);
    // The name may reach up to 0.55 of the row. The score ends at 0.95 and is at most 0.35 wide,
    // so it starts at 0.60 or later and a gap of 0.05 remains between them.
    fitLabel(name, 0.55f * cw - nameX, ch);
    cell->addChild(name);
    engine::Label* score = createMenuLabel(GameUtils::format("%i", user->getScore()), 20 * m);
    score->setAnchorPoint({1, 0.5f});
    score->setPosition(0.95f * cw, ch / 2);
    fitLabel(score, 0.35f * cw, ch);
    cell->addChild(score);
    return cell;
}

// A new score can replace an entry or change the order of the rows, so the whole table is reloaded
// and not just one cell.
void LevelInfoLayer::onReceivedFriendScores(FacebookUserInfo* info) {
    _friends.add(info);
    _table->reloadData();
}

void LevelInfoLayer::onFacebookAuthenticated() {
    showFacebookState(true);
    requestFriendScores();
}

void LevelInfoLayer::onFacebookLogOut() {
    showFacebookState(false);
}

// Brings back the button that buttonFacebookClicked hid, so the player can try again; a cancelled
// login does the same.
void LevelInfoLayer::onFacebookFailToLogIn() {
    _facebookButton->setVisible(true);
}

void LevelInfoLayer::onFacebookUserCancel() {
    _facebookButton->setVisible(true);
}

void LevelInfoLayer::onReleased(engine::Node* button) {
    GameUtils::playSoundEffect(SOUND_EFFECT_BZ_CLICK);
    if (button == _closeButton) {
        buttonCloseClicked();
    } else if (button == _playButton) {
        buttonPlayClicked();
    } else if (button == _facebookButton && _facebookButton->isVisible()) {
        buttonFacebookClicked();
    }
}

void LevelInfoLayer::buttonCloseClicked() {
    closeLayer(false);
    // Undoes the hiding done in updateBannerState, under the same device test.
    if (BZCommonFunction::isIphone4()) BZCommonFunction::setVisibilityAds(true);
}

void LevelInfoLayer::buttonPlayClicked() {
    if (_isPlaying) return;
    // Input stops before anything else, so a quick second tap cannot reach the energy check or
    // build a second scene.
    _press->getListener()->setEnabled(false);
    GameData* data = GameData::getInstance();
    if (data->getEnergy() <= 0) {
        // With no energy left the popup hides and no play scene is built; the dialog opens when
        // the parent is the level map.
        setVisible(false);
        if (auto* map = dynamic_cast<LevelMapScene*>(getParent())) map->showAddEnergyDialog();
        return;
    }
    // Built before the energy is taken, because creation can fail and return null.
    engine::Scene* play = createPlayScene(_level);
    if (!play) {
        // Nothing was started, so nothing is taken; the popup stays usable.
        engine::log("LevelInfoLayer: level %i could not be opened", _level);
        _press->getListener()->setEnabled(true);
        return;
    }
    // Set before the change of scene and not reset, so that a further direct call during the fade
    // cannot take another energy.
    _isPlaying = true;
    data->consumeAnEnergy();
    engine::Director::getInstance()->replaceScene(play, PLAY_FADE_SECONDS);
}

void LevelInfoLayer::buttonFacebookClicked() {
    // Hidden before the login starts. A failure or a cancel shows it again, while a success leaves
    // it hidden and brings in the table.
    _facebookButton->setVisible(false);
    FacebookManager::getInstance()->loginToFacebook();
    NativeHelper::sendGoogleAnalyticsEvent(
        BZCommonFunction::getUserIntegratedCategoryName().c_str(),
        BZCommonFunction::appendLevelToLabel("LevelInfo_Dialog", 0).c_str(), "Btn_FacebookLogin",
        1);
}

}  // namespace Buzzaria
