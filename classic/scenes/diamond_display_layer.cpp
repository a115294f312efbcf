/*
 * Puts the gem board on screen and steers a game from the first drop to its ending. init builds
 * the board, its effects and a disabled touch listener; startGame drops the gems, and
 * finishIniting opens touches. Scores, coins and most scene changes go on to `_scene`, which may
 * be null. In classic mode the no-more-moves banner leads to `_scene`; in speed mode both end
 * banners start the board's last destruction of special gems, and speedModeGameOver opens the
 * result scene. One-shot flags stop an ending from running twice.
 */
#include "classic/scenes/diamond_display_layer.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "classic/board/common_constant.h"
#include "classic/board/cx_common_function.h"
#include "classic/board/gray_layer.h"
#include "classic/scenes/classic_pictures.h"
#include "classic/scenes/node_placement.h"
#include "classic/scenes/speed_game_over_scene.h"
#include "engine/actions/delay_time.h"
#include "engine/actions/ease_actions.h"
#include "engine/actions/fade_to.h"
#include "engine/actions/instant_actions.h"
#include "engine/actions/move_by.h"
#include "engine/actions/move_to.h"
#include "engine/actions/scale_to.h"
#include "engine/actions/sequence.h"
#include "engine/actions/spawn.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/events/event_dispatcher.h"
#include "engine/events/event_listener_touch_one_by_one.h"
#include "engine/events/touch.h"
#include "engine/graphics/sprite.h"
#include "engine/graphics/sprite_frame_cache.h"
#include "engine/scene/director.h"
#include "engine/text/label.h"
#include "frame/ui/game_utils.h"

namespace Corundex {

namespace {

// Orders among this layer's own children: the go banner lies below the dimming layer at 9, the
// cheer above the flying scores at 12.
constexpr int GO_Z_ORDER = 3;
constexpr int CHEER_Z_ORDER = 13;

// low + r mod (high - low) from the cosmetic source: the flying score's jitter never shifts
// gameplay draws.
int cosmeticNumber(int low, int high) {
    // Also keeps the modulo below from dividing by zero. `high` itself is not drawn: 50 and 70
    // give 50 to 69.
    if (high <= low) return low;
    return low + engine::RandomSource::cosmetic().next() % (high - low);
}

}  // namespace

DiamondDisplayLayer* DiamondDisplayLayer::create(PlaySceneDelegate* scene, PLAY_MODE mode) {
    return engine::createAutoreleased<DiamondDisplayLayer>(scene, mode);
}

bool DiamondDisplayLayer::init(PlaySceneDelegate* scene, PLAY_MODE mode) {
    if (!engine::Layer::init()) return false;
    _scene = scene;
    _playMode = mode;
    _board = DiamondBatch::create(this, mode);
    if (!_board) {
        engine::log("DiamondDisplayLayer::init no board: the gem sheet is not loaded");
        return false;
    }
    _effects = std::make_unique<DiamondEffects>(this, _board, this);

    // When the board picture loads, its size replaces the board's own as the base for the banner
    // centre and the touch area.
    engine::Size boardSize = _board->getContentSize();
    if (engine::Sprite* picture = createPicture(BOARD_PICTURE))
        boardSize = picture->getContentSize();
    _centre = {boardSize.width / 2, boardSize.height / 2};
    _touchArea = engine::Rect(0, 0, boardSize.width, boardSize.height);
    addChild(_board);

    _touchListener = engine::EventListenerTouchOneByOne::create();
    // A touch that begins outside the area is refused, so it is not swallowed; an accepted one
    // reaches the board in board coordinates, followed by its moves.
    _touchListener->setSwallowTouches(true);
    _touchListener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        engine::Vec2 point = _board->convertToNodeSpace(touch->getLocation());
        if (!_touchArea.containsPoint(point)) return false;
        _board->startTouch(point);
        return true;
    };
    _touchListener->onTouchMoved = [this](engine::Touch* touch, engine::Event*) {
        _board->moveTouch(_board->convertToNodeSpace(touch->getLocation()));
    };
    // Input stays off until finishIniting, so touches made during the start do not reach the
    // board.
    _touchListener->setEnabled(false);
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        _touchListener, this);
    _board->setAutoShowHint(CommonConstant::isAutoHint);
    return true;
}

DiamondDisplayLayer::~DiamondDisplayLayer() = default;

void DiamondDisplayLayer::onEnter() {
    engine::Layer::onEnter();
    // The layer can be entered again after another scene has covered it, when the hint setting may
    // have changed. It is re-read only during play, so hints are not switched back on after a
    // level-up or an ending.
    if (_isFinishIniting && !_isLevelUp && !isGameOver()) updateAutoHint();
}

void DiamondDisplayLayer::updateAutoHint() {
    _board->setAutoShowHint(CommonConstant::isAutoHint);
}

void DiamondDisplayLayer::setTouchEnabled(bool enabled) {
    _touchListener->setEnabled(enabled);
}

bool DiamondDisplayLayer::isTouchEnabled() const {
    return _touchListener->isEnabled();
}

// ---- Operations ----

void DiamondDisplayLayer::startGame(const std::vector<DiamondData*>& list) {
    GameUtils::playSoundEffect(SOUND_EFFECT_GET_READY);
    _board->startDropDiamonds(list);
}

void DiamondDisplayLayer::startGame(const std::vector<DiamondData>& list) {
    GameUtils::playSoundEffect(SOUND_EFFECT_GET_READY);
    _board->startDropDiamonds(list);
}

void DiamondDisplayLayer::saveClassicData() {
    _board->saveData();
}

void DiamondDisplayLayer::finalDestroySpecialDiamond() {
    _board->finalDestroySpecialDiamondsOnMap();
}

void DiamondDisplayLayer::gotoLevelUpScene() {
    if (_scene) _scene->goToLevelUpScene();
}

void DiamondDisplayLayer::gotoGameOverScene() {
    // Classic mode leaves the ending to `_scene`; otherwise the running scene is replaced here, or
    // stays if the result scene cannot be made.
    if (_playMode == CLASSIC_MODE) {
        if (_scene) _scene->classicNoMoreMove();
        return;
    }
    if (engine::Scene* result = SpeedGameOverScene::createScene())
        engine::Director::getInstance()->replaceScene(result, 0.5f);
}

void DiamondDisplayLayer::removeChildWhenFinish(engine::Node* node) {
    if (node) node->removeFromParent();
}

// ---- Banners ----

void DiamondDisplayLayer::finishIniting() {
    _isFinishIniting = true;
    GameUtils::playSoundEffect(SOUND_EFFECT_GO);
    if (engine::Sprite* go = localizedPicture("IMG_GO_TEXT", "Go!.png")) {
        go->setPosition(_centre);
        go->setOpacity(0);
        go->setScale(0);
        addChild(go, GO_Z_ORDER);
        // The fade and the scaling run side by side, each for 0.5 + 0.25 + 0.5 = 1.25 seconds, and
        // then the picture removes itself.
        go->runAction(engine::Sequence::create({
            engine::Spawn::create({
                engine::Sequence::create({engine::FadeIn::create(0.5f),
                                          engine::DelayTime::create(0.25f),
                                          engine::FadeOut::create(0.5f)}),
                engine::Sequence::create({engine::ScaleTo::create(0.5f, 1.5f),
                                          engine::DelayTime::create(0.25f),
                                          engine::ScaleTo::create(0.5f, 0)}),
            }),
            engine::RemoveSelf::create(),
        }));
    }
    // Touches open at once, without waiting for the banner and even when its picture is missing.
    setTouchEnabled(true);
}

// Calls `then` once at the end, by one of two paths of equal length: 1 + 1 seconds plus `hold`, so
// a hold of 1 gives 3 seconds with or without the picture. The callers' endings continue only
// through `then`, so it has to run even when nothing can be drawn.
void DiamondDisplayLayer::runEndBanner(const char* key, const char* picture, float hold,
                                       std::function<void()> then) {
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::EaseOut::create(engine::ScaleTo::create(1, 1.5f), 8),
        engine::EaseIn::create(engine::ScaleTo::create(1, 1), 4),
    };
    if (hold > 0) steps.push_back(engine::DelayTime::create(hold));
    engine::Sprite* banner = localizedPicture(key, picture);
    if (!banner) {
        // The game goes on without the picture, on the banner's clock.
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(2 + hold), engine::CallFunc::create(std::move(then))}));
        return;
    }
    banner->setPosition(_centre);
    _board->addChild(banner, BANNER_Z_ORDER);
    // `then` is moved into the action because it runs after this method has returned. The banner
    // is removed first, so it is gone when the ending continues.
    steps.push_back(engine::CallFuncN::create([this, then = std::move(then)](engine::Node* node) {
        removeChildWhenFinish(node);
        then();
    }));
    banner->runAction(engine::Sequence::createWithVector(steps));
}

void DiamondDisplayLayer::levelUp() {
    _isLevelUp = true;
    _board->setLevelUp();
    setTouchEnabled(false);
}

void DiamondDisplayLayer::showLevelUpEffect() {
    // A second run would raise the level again and start another scene change.
    if (_isLevelUpShown) return;
    _isLevelUpShown = true;
    GameUtils::playSoundEffect(SOUND_EFFECT_LEVEL_COMPLETE);
    engine::Sprite* banner = localizedPicture("IMG_LEVEL_UP_TEXT", "LevelUP.png");
    auto then = engine::CallFunc::create([this] { gotoLevelUpScene(); });
    auto* grow = engine::Sequence::create({
        engine::EaseOut::create(engine::ScaleTo::create(1, 1.5f), 8),
        engine::EaseIn::create(engine::ScaleTo::create(1, 1), 4),
        then,
    });
    if (banner) {
        banner->setPosition(_centre);
        _board->addChild(banner, BANNER_Z_ORDER);
        banner->runAction(grow);
    } else {
        runAction(grow);
    }
    // The level is raised before saveData is called, and both happen now, about two seconds before
    // gotoLevelUpScene.
    ++CommonConstant::classicLevel;
    _board->saveData();
}

void DiamondDisplayLayer::noMoreMove() {
    if (_playMode != CLASSIC_MODE && _playMode != SPEED_MODE) return;
    // A repeated call would credit the coins and show the banner again. resetAllMap clears the
    // flag, so a reset board can reach this ending once more.
    if (_isGameOver) return;
    _isGameOver = true;
    CXCommonFunction::creditCoinsEarnedInGame();
    if (_playMode == CLASSIC_MODE) CXCommonFunction::clearSavedClassicData();
    setTouchEnabled(false);
    GameUtils::playSoundEffect(SOUND_EFFECT_NO_MORE_MOVES);
    if (_playMode == CLASSIC_MODE) {
        runEndBanner("IMG_NO_MORE_MOVE_TEXT", "NOMOREMOVE.png", 1, [this] { gotoGameOverScene(); });
    } else {
        runEndBanner("IMG_NO_MORE_MOVE_TEXT", "NOMOREMOVE.png", 1,
                     [this] { finalDestroySpecialDiamond(); });
        // The scene hears of the ending at once, while the board's last destruction waits for the
        // banner to finish, 1 + 1 + 1 seconds later.
        if (_scene) _scene->speedNoMoreMove();
    }
}

void DiamondDisplayLayer::timeUp() {
    // `_isTimeUp` is kept apart from `_isGameOver`, so resetAllMap does not clear it.
    if (_playMode != SPEED_MODE || _isTimeUp) return;
    _isTimeUp = true;
    setTouchEnabled(false);
    GameUtils::playSoundEffect(SOUND_EFFECT_TIME_UP);
    runEndBanner("IMG_TIME_UP_TEXT", "TimeUp.png", 0, [this] { finalDestroySpecialDiamond(); });
}

void DiamondDisplayLayer::speedModeGameOver() {
    // Lets one call through: a second would credit the coins again and queue another scene change.
    if (_isSpeedGameOver) return;
    _isSpeedGameOver = true;
    CXCommonFunction::creditCoinsEarnedInGame();
    runAction(
        engine::Sequence::create({engine::DelayTime::create(0.5f),
                                  engine::CallFunc::create([this] { gotoGameOverScene(); })}));
}

void DiamondDisplayLayer::resetAllMap() {
    // Within this class only finishIniting turns touches back on after a reset.
    setTouchEnabled(false);
    _isGameOver = false;
    _board->resetAllMap();
}

// A small cheer is a sound alone, a big one adds the picture, and other types do nothing. The
// fades take 0.25 + 0.75 seconds, matching the one-second rise.
void DiamondDisplayLayer::showCheerEffect(CHEER_TEXT_TYPE type) {
    if (type == CHEER_SMALL) {
        GameUtils::playSoundEffect(SOUND_EFFECT_GOOD);
        return;
    }
    if (type != CHEER_BIG) return;
    GameUtils::playSoundEffect(SOUND_EFFECT_EXCELLENT);
    engine::Sprite* cheer = localizedPicture("IMG_EXCELLENT_TEXT", "Excellent.png");
    if (!cheer) return;
    cheer->setPosition(_centre);
    cheer->setOpacity(0);
    addChild(cheer, CHEER_Z_ORDER);
    cheer->runAction(engine::Sequence::create({
        engine::Spawn::create({
            engine::Sequence::create(
                {engine::FadeIn::create(0.25f), engine::FadeOut::create(0.75f)}),
            engine::MoveBy::create(1, {0, 0.75f * CommonConstant::CELL_WIDTH}),
        }),
        engine::RemoveSelf::create(),
    }));
}

// ---- Flying score ----

float DiamondDisplayLayer::scoreScale(int value) {
    // The cap keeps a large total from growing further on screen. For 10,000 the result is (0.5 +
    // 1) / 2.5 = 0.6.
    return (static_cast<float>(std::min(value, 30000)) / 20000 + 1) / 2.5f;
}

engine::Vec2 DiamondDisplayLayer::getValidScorePosition(engine::Vec2 position, engine::Size size) {
    // One edge length bounds both x and y. `position` is taken as the label's centre, so half its
    // size must fit on either side: a label 40 wide at x 10 moves to x 20.
    float edge = DiamondBatch::COLUMNS * CommonConstant::CELL_WIDTH;
    float w = size.width, h = size.height;
    if (position.x - w / 2 < 0) {
        position.x = w / 2;
    } else if (position.x + w / 2 > edge) {
        position.x = edge - w / 2;
    }
    if (position.y - h / 2 < 0) {
        position.y = h / 2;
    } else if (position.y + h / 2 > edge) {
        position.y = edge - h / 2;
    }
    return position;
}

// Flies one label through the running sums. With scores {100, 50} it starts at 100, still reads
// 100 after the first hop, reads 150 after the second and then fades for a second. An empty list
// passes on the coins and draws nothing.
void DiamondDisplayLayer::displayScore(engine::Vec2 position, int colour, std::vector<int> scores,
                                       int coins, float delay) {
    if (scores.empty()) {
        if (_scene) _scene->addCoin(coins);
        return;
    }
    std::string font = GameUtils::format("score_texts_%i.fnt", colour);
    engine::Label* label = engine::Label::createWithBMFont(font, std::to_string(scores[0]));
    // Summed in 64 bits and cut to the int range when passed on: two scores of 2,000,000,000 reach
    // addScore as 2,147,483,647 instead of overflowing.
    long long total = 0;
    for (int score : scores) total += score;
    if (label) {
        label->setScale(scoreScale(scores[0]));
        label->setPosition(getValidScorePosition(position, label->getBoundingBox().size));
        addChild(label, SCORE_Z_ORDER);
        std::vector<engine::FiniteTimeAction*> steps;
        if (delay > 0) steps.push_back(engine::DelayTime::create(delay));
        long long running = 0;
        float w = CommonConstant::CELL_WIDTH;
        for (int score : scores) {
            running += score;
            float duration = static_cast<float>(cosmeticNumber(50, 70)) / 100;
            float rise = static_cast<float>(
                cosmeticNumber(static_cast<int>(0.25f * w), static_cast<int>(0.75f * w)));
            // Each target is measured from the starting `position`, not from the previous target,
            // so the rises do not add up over several scores.
            engine::Vec2 target = getValidScorePosition(position + engine::Vec2(0, rise),
                                                        label->getBoundingBox().size);
            steps.push_back(engine::MoveTo::create(duration, target));
            int shown = static_cast<int>(std::min<long long>(running, INT32_MAX));
            // The raw label pointer holds because the label itself runs these steps. The scale
            // follows the sum shown, so the number grows with it.
            steps.push_back(engine::CallFunc::create([label, shown] {
                label->setString(std::to_string(shown));
                label->setScale(scoreScale(shown));
            }));
        }
        steps.push_back(engine::FadeOut::create(1));
        steps.push_back(engine::RemoveSelf::create());
        label->runAction(engine::Sequence::createWithVector(steps));
    }
    // The scene is told at once, without waiting for the flight, and also when the font gave no
    // label.
    if (_scene) {
        _scene->addCoin(coins);
        _scene->addScore(static_cast<int>(std::min<long long>(total, INT32_MAX)));
    }
}

// ---- Relayed to the board and the effects ----

bool DiamondDisplayLayer::allItemIsNormalState() {
    return _board->allItemIsNormalState();
}

bool DiamondDisplayLayer::isBoostBreakNoMoreMove() {
    return _scene && _scene->isBoostBreakNoMoreMove();
}

DiamondSprite* DiamondDisplayLayer::checkForDragBoost(engine::Vec2 point, BOOST_TYPE type) {
    return _board->checkForDragBoost(point, type);
}

void DiamondDisplayLayer::showHint() {
    _board->showHint();
}

void DiamondDisplayLayer::exploreFiringCircle(engine::Vec2 position, float time) {
    _effects->exploreFiringCircle(position, time);
}
void DiamondDisplayLayer::setFlameGemEffect(DiamondSprite* gem) {
    _effects->setFlameGemEffect(gem);
}
void DiamondDisplayLayer::playFlameGemDestroyEffect(DiamondSprite* gem) {
    _effects->playFlameGemDestroyEffect(gem);
}
void DiamondDisplayLayer::playStarGemEffect(DiamondSprite* gem) {
    _effects->playStarGemEffect(gem);
}
void DiamondDisplayLayer::playStarGemDestroyEffect(DiamondSprite* gem) {
    _effects->playStarGemDestroyEffect(gem);
}
void DiamondDisplayLayer::playDiamondBrokenEffect(engine::Vec2 position) {
    _effects->playDiamondBrokenEffect(position);
}
void DiamondDisplayLayer::playExploreRing(engine::Vec2 position) {
    _effects->playExploreRing(position);
}
void DiamondDisplayLayer::playHyperCupEffect(DiamondSprite* gem) {
    _effects->playHyperCupEffect(gem);
}
void DiamondDisplayLayer::playHyperCupDestroyEffect(DiamondSprite* cube,
                                                    const std::vector<DiamondSprite*>& victims) {
    _effects->playHyperCupDestroyEffect(cube, victims);
}
void DiamondDisplayLayer::playSuperNovaEffect(DiamondSprite* gem) {
    _effects->playSuperNovaEffect(gem);
}
void DiamondDisplayLayer::playSuperNovaDestroyEffect(DiamondSprite* gem) {
    _effects->playSuperNovaDestroyEffect(gem);
}
void DiamondDisplayLayer::playFinishSuperNovaDestroyEffect(engine::Node* marker) {
    _effects->playFinishSuperNovaDestroyEffect(marker);
}

// ---- Dimming ----

void DiamondDisplayLayer::showGrayLayer() {
    // Calls are counted so that overlapping effects share one dimming layer. A count below zero is
    // first set to zero, so surplus hides do not cancel this call.
    if (_grayCounter <= 0) {
        _grayCounter = 0;
        if (_grayLayer) _grayLayer->removeFromParent();
        _grayLayer = GrayLayer::create();
        addChild(_grayLayer, GRAY_LAYER_Z_ORDER);
        alignWithWorld(_grayLayer);  // the whole screen, however the board is placed
    }
    ++_grayCounter;
}

// An unforced call undoes one showGrayLayer: after two shows, the first hide leaves the count at 1
// and the screen dim, and the second removes the layer. `force` drops all pending shows at once.
void DiamondDisplayLayer::hiddenGrayLayer(bool force) {
    if (force) {
        _grayCounter = 0;
    } else {
        --_grayCounter;
    }
    if (_grayCounter < 1 && _grayLayer) {
        _grayLayer->removeFromParent();
        _grayLayer = nullptr;
    }
}

}  // namespace Corundex
