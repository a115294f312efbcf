/*
 * Builds the screen of one level and keeps its parts placed. init stores the level data, works out
 * the cell size, then creates header, footer, board, option layer and the hidden pass popup, and
 * only then lays them out and counts the play. Sizes come from the picture frames and the visible
 * area, and some results go to shared values in CommonConstant and PlaySceneValues. Later, ad
 * callbacks move the header and board to make room for a banner, and touches on the footer
 * boosters either use a booster or open its refill.
 */
#include "saga/play/play_scene.h"

#include <algorithm>

#include "app/global_constant.h"
#include "engine/base/log.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/platform/user_default.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "frame/events/device_info.h"
#include "engine/events/touch.h"
#include "frame/platform/native_helper.h"
#include "saga/progress/bz_common_function.h"
#include "saga/progress/game_data.h"
#include "saga/board/common_constant.h"
#include "saga/board/level_data.h"
#include "saga/board/level_info.h"
#include "saga/board/play_board_layer.h"
#include "saga/play/footer_boosters.h"
#include "saga/play/level_meter_layer.h"
#include "saga/play/level_pass_layer.h"
#include "saga/play/play_scene_stand_ins.h"
#include "saga/play/play_scene_values.h"
#include "saga/play/support_sprite.h"
#include "saga/play/target_sprite.h"
#include "saga/social/option_layer.h"

namespace Buzzaria {

namespace {
constexpr const char* HEADER_FILE = "bg_play_header.png";
constexpr const char* FOOTER_FILE = "bg_play_bottom.png";
constexpr const char* METER_FRAME = "move.png";
constexpr const char* BOOSTER_FRAME = "booster_background.png";
constexpr const char* OPTION_FRAME = "button_option.png";
constexpr const char* TARGET_FRAME = "button_target.png";
constexpr float TARGET_TOP_GAP = 10;
constexpr int HEADER_ICON_SLOTS = 5;

// Gives a zero size for a frame that is not in the cache, so the layout then runs as if that
// picture took no room. The frames must be loaded before the scene is built.
engine::Size frameSize(const char* name) {
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    return frame ? frame->getRect().size : engine::Size::ZERO;
}
}  // namespace

engine::Scene* PlayScene::createScene(int level, bool lifeTaken) {
    // Checked before the level data is created, so a number out of range yields null and a log
    // line. With 120 levels, 0 and 121 are both refused.
    if (level < 1 || level > LevelData::totalMap()) {
        engine::log("PlayScene::createScene level %d is not one of 1..%d", level,
                    LevelData::totalMap());
        return nullptr;
    }
    return createScene(LevelInfo::create(level), lifeTaken);
}

engine::Scene* PlayScene::createScene(LevelInfo* info, bool lifeTaken) {
    // The layer comes first, so a failed init returns null and no empty scene is made.
    PlayScene* layer = create(info, lifeTaken);
    if (!layer) return nullptr;
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

PlayScene* PlayScene::create(int level, bool lifeTaken) {
    return engine::createAutoreleased<PlayScene>(level, lifeTaken);
}

PlayScene* PlayScene::create(LevelInfo* info, bool lifeTaken) {
    return engine::createAutoreleased<PlayScene>(info, lifeTaken);
}

PlayScene::~PlayScene() {
    // Balances the retain in init; the pointer is null when init stopped before reaching it.
    if (_levelInfo) _levelInfo->release();
}

// Each limit is the last level of its band: 22 still has the first picture and 23 has the second.
// Levels above 107 go back to the first.
const char* PlayScene::backgroundFor(int level) {
    if (level <= 22) return "background_1.jpg";
    if (level <= 53) return "background_2.jpg";
    if (level <= 83) return "background_3.jpg";
    if (level <= 107) return "background_4.jpg";
    return "background_1.jpg";
}

// A negative stored value counts as 0, so -5 becomes 1. At INT_MAX the counter stays put, because
// adding 1 would overflow.
int PlayScene::nextPlayCounter(int stored) {
    const int from = std::max(stored, 0);
    return from == INT_MAX ? INT_MAX : from + 1;
}

bool PlayScene::init(int level, bool lifeTaken) {
    return init(LevelInfo::create(level), lifeTaken);
}

bool PlayScene::init(LevelInfo* info, bool lifeTaken) {
    if (!info || !BZGameBaseLayer::init()) return false;
    setLayerKind(LayerKind::SagaPlayScene);
    _level = info->getLevel();
    _lifeTaken = lifeTaken;
    _score = 0;
    _boughtMoves = _videoMoves = false;

    // Stored before the header and footer are built, since both read it. The retain keeps the data
    // alive for as long as the scene.
    _levelInfo = info;
    _levelInfo->retain();
    // Must come before initPlayBoard, so the shared cell size already fits this screen when the
    // board is created.
    calculateDiamondSize();
    _background = engine::Sprite::create(backgroundFor(_level));
    if (_background) addChild(_background, 0);

    createHeaderGui();
    createFooterGui();
    initPlayBoard(_levelInfo);
    // These four are required. A missing background or booster button is tolerated.
    if (!_header || !_levelMeter || !_footer || !_board) return false;

    _optionLayer = OptionLayer::create(true, true);
    if (!_optionLayer) return false;
    _optionLayer->setQuitAction([this] { buttonOptionQuitLevelClicked(); });
    _optionLayer->setResumeAction([this] { buttonOptionBackToGameClicked(); });
    addChild(_optionLayer, OVERLAY_Z_ORDER);

    PlaySceneStandIns::createSupportLayer(this);

    // Created now but invisible; it waits for its show call, and until then its touch handling is
    // off.
    _passLayer = LevelPassLayer::create(_level);
    if (!_passLayer) return false;
    _passLayer->setPosition(engine::Vec2::ZERO);
    _passLayer->setAnchorPoint(engine::Vec2::ZERO);
    addChild(_passLayer, RESULT_POPUP_Z_ORDER, PASS_POPUP_TAG);

    createTouchListener();
    // Runs after all parts exist, because it places the boosters, the background and the option
    // layer, and may move the header and board for a banner.
    updateGuiLayout();
    checkForShowTutorial();
    // Last on purpose: an init that failed earlier is not counted as a play.
    countPlay();
    return true;
}

void PlayScene::onEnterTransitionDidFinish() {
    BZGameBaseLayer::onEnterTransitionDidFinish();
    NativeHelper::updateTrackingScreenViewName("BZ_PlayScene");
}

void PlayScene::countPlay() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setIntegerForKey(PLAY_COUNTER_KEY,
                            nextPlayCounter(store->getIntegerForKey(PLAY_COUNTER_KEY, 0)));
    store->flush();
}

// Fits eight cells into both the height left between meter and boosters and the shorter screen
// side, and takes the smaller result. On a 640 by 1136 screen with a margin of 24, a scaled meter
// of 160 and boosters of 120, the height allows (1136 - 160 - 120 - 48) / 8 = 101 and the width
// (640 - 48) / 8 = 74, so cells are 74.
void PlayScene::calculateDiamondSize() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float margin = CommonConstant::IMAGE_SCALE_RATIO * 24;
    PlaySceneValues::MARGIN_WIDTH_SPACE = PlaySceneValues::MARGIN_HEIGH_SPACE = margin;
    const float meter = frameSize(METER_FRAME).height;
    const float booster = frameSize(BOOSTER_FRAME).height;
    const float byHeight =
        (visible.height - meter * LEVEL_METER_SCALE_RATIO - booster - 2 * margin) / 8;
    const float byWidth = (std::min(visible.width, visible.height) - 2 * margin) / 8;
    CommonConstant::CELL_WIDTH = CommonConstant::CELL_HEIGHT = std::min(byHeight, byWidth);
}

void PlayScene::initPlayBoard(LevelInfo* info) {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    const float meter = frameSize(METER_FRAME).height;
    const float booster = frameSize(BOOSTER_FRAME).height;
    // The board gets the full width and the height without meter and boosters.
    // calculateDiamondSize subtracts the same two heights, so a change to one must be made in the
    // other.
    _board = PlayBoardLayer::createPlayBoard(
        info, this,
        engine::Size(visible.width, visible.height - meter * LEVEL_METER_SCALE_RATIO - booster));
    if (!_board) return;
    _board->setPosition(engine::Director::getInstance()->getVisibleOrigin() +
                        engine::Vec2(0, booster));
    addChild(_board, BOARD_Z_ORDER);
}

// The header is anchored at its top centre, so drop is the distance from the top of the visible
// area to its upper edge. The moves label travels with it, hence the refresh of its stored
// position.
void PlayScene::placeHeader(float drop) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    _header->setPosition(origin.x + visible.width / 2, origin.y + visible.height - drop);
    updateLabelStepsPos();
}

void PlayScene::updateLabelStepsPos() {
    if (!_levelMeter) return;
    // Kept in world space for use outside this layer, so it goes stale whenever the header moves
    // without this call.
    PlaySceneValues::LABEL_STEPS_POS =
        _levelMeter->convertToWorldSpace(_levelMeter->getLabelStepCounterPos());
}

void PlayScene::createHeaderGui() {
    _header = engine::Sprite::create(HEADER_FILE);
    if (!_header) return;
    _header->setAnchorPoint(engine::Vec2(0.5f, 1));
    addChild(_header, 0);
    const engine::Size headerSize = _header->getContentSize();

    _levelMeter = LevelMeterLayer::create(_levelInfo);
    if (!_levelMeter) return;
    _levelMeter->setAnchorPoint(engine::Vec2(0, 1));
    _levelMeter->setScale(LEVEL_METER_SCALE_RATIO);
    _levelMeter->setPosition(0, headerSize.height);
    _header->addChild(_levelMeter);
    // Needs the meter attached to the header, because the label's world position is recorded here.
    placeHeader(0);

    // The position in the list decides the kind of target, counted from 1. Counts of 0, 12 and 5
    // create targets 2 and 3 only.
    const std::vector<int> targets = _levelInfo->getListTarget();
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (targets[i] < 1) continue;
        TargetSprite* target = TargetSprite::create(static_cast<int>(i) + 1, targets[i]);
        if (!target) continue;
        _targets.pushBack(target);
        _header->addChild(target);
    }
    // The layout below reads the first icon's width, so it needs at least one target.
    if (_targets.empty()) return;

    // Laid out in the header's space, whose width is the visible width's share of the picture.
    const float width = engine::Director::getInstance()->getVisibleSize().width;
    // The visible area's left edge in the header's own coordinates: a header 1000 wide on a 640
    // wide screen gives 180.
    const float left = headerSize.width / 2 - width / 2;
    const float meterWidth = _levelMeter->getBoundingBox().size.width;
    const float iconWidth = _targets.at(0)->getContentSize().width;
    // The room beside the meter is divided as if five icons stood there with six equal gaps, so
    // spacing stays the same for fewer targets. With a width of 640, a meter of 220 and icons of
    // 60, the gap is (640 - 220 - 300) / 6 = 20.
    const float gap = (width - meterWidth - HEADER_ICON_SLOTS * iconWidth) / 6;
    const float centre = left + (width + meterWidth) / 2;
    const int count = static_cast<int>(_targets.size());
    const float step = gap + iconWidth;
    // Centres the row beside the meter. With a centre of 610 and a step of 80, three icons stand
    // at 530, 610 and 690, and two at 570 and 650.
    const float start = count % 2 ? centre - static_cast<float>(count / 2) * step
                                  : centre - static_cast<float>(count - 1) / 2 * step;
    for (int j = 0; j < count; ++j) {
        TargetSprite* target = _targets.at(static_cast<std::size_t>(j));
        target->setAnchorPoint(engine::Vec2(0.5f, 1));
        target->setPosition(start + static_cast<float>(j) * step,
                            headerSize.height - TARGET_TOP_GAP);
    }
}

void PlayScene::createFooterGui() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    _footer = engine::Sprite::create(FOOTER_FILE);
    if (!_footer) return;
    _footer->setAnchorPoint(engine::Vec2(0.5f, 0));
    _footer->setPosition(origin.x + visible.width / 2, origin.y);
    addChild(_footer, 0);

    const std::vector<int> energies = _levelInfo->getListSupportItemEnergy();
    GameData* data = GameData::getInstance();
    for (int type : unlockFooterBoosters(*_levelInfo, *data)) {
        // A booster type past the end of the level's energy list gets a maximum of 0 and causes no
        // read beyond it.
        const int max = type < static_cast<int>(energies.size()) ? energies[type] : 0;
        if (SupportSprite* button =
                SupportSprite::create(type, true, data->getBoosterEnergy(type), max)) {
            _supports.pushBack(button);
            addChild(button, 0);
        }
    }
    // Fills the remaining slots with disabled placeholders, which onTouchBegan skips. The break
    // prevents an endless loop when a placeholder cannot be created.
    while (_supports.size() < FOOTER_SLOTS) {
        SupportSprite* empty = SupportSprite::create(-1, false, 0, 0);
        if (!empty) break;
        _supports.pushBack(empty);
        addChild(empty, 0);
    }
}

void PlayScene::updateGuiLayout() {
    checkAndUpdateGuiForShowAdsBanner();
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    if (_background) {
        const engine::Size size = _background->getContentSize();
        // Guards the divisions below. Width and height are scaled separately, so the picture fills
        // the area even if its proportions change.
        if (size.width > 0 && size.height > 0) {
            _background->setScaleX(visible.width / size.width);
            _background->setScaleY(visible.height / size.height);
        }
        _background->setPosition(origin + engine::Vec2(visible.width / 2, visible.height / 2));
    }
    updateFooterLayout(FOOTER_MARGIN);
    if (_optionLayer) _optionLayer->updateGuiLayout();
}

void PlayScene::updateFooterLayout(float margin) {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size visible = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    // A tall screen gets the boosters in a row along the bottom; a wide or square one gets them in
    // a column at the right edge.
    if (visible.height > visible.width) {
        const engine::Size option = frameSize(OPTION_FRAME);
        // Centred on the option button's row, raised when the buttons are the taller ones.
        const float rowHeight = std::max(option.height, frameSize(BOOSTER_FRAME).height);
        const float left = origin.x + 10 + option.width;
        // The width right of the option button is shared equally and each booster sits in the
        // middle of its slot: slots of 100 put the first three at 50, 150 and 250 from the row's
        // start.
        const float slot = (visible.width - left - 2 * margin) / FOOTER_SLOTS;
        for (std::size_t i = 0; i < _supports.size(); ++i)
            _supports.at(i)->setPosition(left + margin + static_cast<float>(2 * i + 1) * slot / 2,
                                         origin.y + rowHeight / 2);
        return;
    }
    const engine::Size target = frameSize(TARGET_FRAME);
    const float x = origin.x + visible.width - margin - target.width / 2;
    const float middle = origin.y + visible.height / 2;
    // The column starts two steps above the middle and goes down. With a step of 90, the offsets
    // are 180, 90, 0, -90 and -180.
    for (std::size_t i = 0; i < _supports.size(); ++i)
        _supports.at(i)->setPosition(x, middle + 2 * (margin + target.height) -
                                            static_cast<float>(i) * (margin + target.height));
}

void PlayScene::setVisibleHeader(bool visible) {
    if (_levelMeter) _levelMeter->setVisible(visible);
    if (_header) _header->setVisible(visible);
    for (TargetSprite* target : _targets) target->setVisible(visible);
}

// The board has the last word, given the banner's height in the scene's units. Without device info
// that height is 0.
bool PlayScene::checkCanShowAdsBannerOnPlayScene() {
    if (!GlobalConstant::isShowAdsBanner || !_board) return false;
    const float ratio = deviceInfo ? deviceInfo->getBannerRatio() : 0;
    return _board->checkCanShowAdsBanner(ratio *
                                         engine::Director::getInstance()->getVisibleSize().height);
}

void PlayScene::checkAndUpdateGuiForShowAdsBanner() {
    const bool can = checkCanShowAdsBannerOnPlayScene();
    if (can) {
        const float ratio = deviceInfo ? deviceInfo->getBannerRatio() : 0;
        const float h = ratio * engine::Director::getInstance()->getVisibleSize().height;
        // The header moves down by the whole banner height and the board by half, which keeps the
        // board centred in the reduced space: a banner of 100 lowers them by 100 and 50. Both
        // positions are computed from scratch, so repeated calls do not add up.
        placeHeader(h);
        _board->setPosition(engine::Director::getInstance()->getVisibleOrigin() +
                            engine::Vec2(0, frameSize(BOOSTER_FRAME).height - h / 2));
    }
    // Told in both cases, so the native side also learns when no banner may show.
    NativeHelper::setShowAdsBanner(can);
}

void PlayScene::onSuccessReceivedAds() {
    // On this device a banner must not disturb a result popup: with the failed popup up nothing
    // changes, and with the pass popup visible the ads are hidden again.
    if (BZCommonFunction::isIphone4()) {
        if (!checkCanShowAdsBannerOnPlayScene() || getChildByTag(FAILED_POPUP_TAG)) return;
        if (_passLayer && _passLayer->isVisible()) {
            BZCommonFunction::setVisibilityAds(false);
            return;
        }
    }
    checkAndUpdateGuiForShowAdsBanner();
}

void PlayScene::onFailReceivedAds() {
    if (!checkCanShowAdsBannerOnPlayScene() || !BZCommonFunction::isIphone4() ||
        !isShowingResultDialog())
        return;
    // Puts header and board back where they stand without a banner. The board exists here, because
    // the check above is false without one.
    placeHeader(0);
    _board->setPosition(engine::Director::getInstance()->getVisibleOrigin() +
                        engine::Vec2(0, frameSize(BOOSTER_FRAME).height));
}

void PlayScene::createTouchListener() {
    _touchListener = engine::EventListenerTouchOneByOne::create();
    // Swallowing takes effect only for touches that onTouchBegan claims, and it returns true on
    // every path.
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onTouchBegan(touch, event);
    };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _touchListener, this);
}

bool PlayScene::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // While the board takes no input, the touch is still claimed but does nothing.
    if (!_board || !_board->getIsCanTouch()) return true;
    const engine::Vec2 point = touch->getLocation();
    // The bounding box is in the parent's coordinates, so the touch point is converted to that
    // space before the test. A booster with full energy is selected and used; any other enabled
    // one hides the header, opens its refill and ends the search.
    for (SupportSprite* button : _supports) {
        if (!button->getIsSupportItemEnable() ||
            !button->getBoundingBox().containsPoint(button->getParent()->convertToNodeSpace(point)))
            continue;
        if (button->isFullEnergy()) {
            button->setIsSelecting(true);
            PlaySceneStandIns::useSupport(this, button);
            continue;
        }
        setVisibleHeader(false);
        PlaySceneStandIns::openRefillBooster(this, button);
        break;
    }
    return true;
}

}  // namespace Buzzaria
